// A compact reader for tables written plainly, as the game's own files are: straight from the bytes into the
// rows, with no document tree in between. It takes a strict subset of what readTable accepts and reads it to
// the same rows; anything else, faults included, it leaves to readTable's general path, which says what is
// wrong and where.
#pragma once

#include <string_view>

#include "game/config/table.h"

namespace game {

// Reads `text` into the empty `table` when the text is plain: an optional XML declaration, comments and white
// space around <root>, rows whose attributes are plain (double or single quotes; no reference, tab, line
// break or '<' in a value), fields holding plain text (no reference, carriage return, CDATA, comment or
// element), every number readable and every id new; for LanguageText, a comment may stand as the first node.
// False otherwise, leaving `table` holding whatever was read: the caller empties it again.
template <class Record>
bool readPlainTable(std::string_view text, Table<Record>& table);

}  // namespace game
