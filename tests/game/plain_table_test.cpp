/*
 * Checks two ways of reading XML game tables against each other: a plain reader that accepts a
 * simple subset, and the general path that takes the rest. Documents inside the subset must be
 * accepted by readPlainTable and give the same rows as readTableThoroughly. Documents outside it
 * must be refused, and readTable must then end with the result and rows of the general path,
 * whether that is a success or an error. Rows are compared as text built from TableInfo's field
 * list, so a record's fields are covered without being named here.
 */
#include "game/config/plain_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/table_loader.h"
#include "game/config/table_schema.h"

namespace game {
namespace {

using namespace std::string_literals;

// Six CJK characters (U+94C3), more than one step of the readers' sixteen-byte checks.
const std::string kBells = "\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83";

// A table's rows, field by field, so two readings compare whole.
template <class Record>
std::vector<std::string> rowsAsText(const Table<Record>& rows) {
  // Each row becomes one line, so a mismatch prints as readable text. Equal vectors also mean that
  // both tables iterate their rows in the same order.
  std::vector<std::string> lines;
  for (const Record& row : rows) {
    std::string line = std::to_string(row.Id);
    for (const Field<Record>& field : TableInfo<Record>::fields) {
      line += " | ";
      // The field's member is a variant of pointers to members. get_if returns a pointer to the
      // alternative held, so the first star yields the pointer to member and ".*" applies it to
      // the row.
      if (const auto* member = std::get_if<field::Int Record::*>(&field.member)) {
        line += std::to_string(row.**member);
      } else if (const auto* member = std::get_if<field::Float Record::*>(&field.member)) {
        // to_string prints six decimals, so floats that differ by less than that can compare as
        // equal.
        line += std::to_string(row.**member);
      } else {
        // What is neither Int nor Float must be Text: std::get throws on another alternative, so a
        // new kind of field needs its own branch above.
        const field::Text& text = row.*std::get<field::Text Record::*>(field.member);
        // The quotes keep an empty text, printed as a pair of quotes, apart from an absent one,
        // printed as none.
        line += text ? '"' + *text + '"' : "none";
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Reads `text` both ways: the plain reader must take it and read the rows the general path reads.
template <class Record>
void expectReadAlike(const std::string& text) {
  Table<Record> plain, general;
  EXPECT_TRUE(readPlainTable(text, plain));
  EXPECT_EQ(readTableThoroughly(text, general), std::nullopt);
  // Two empty tables would compare equal, so the general path must have read at least one row.
  EXPECT_FALSE(general.empty());
  EXPECT_EQ(rowsAsText(plain), rowsAsText(general));
}

TEST(PlainTable, ReadsWhatTheGeneralPathReads) {
  struct Case {
    const char* label;
    std::string text;
  };
  // In the last case both the Type field and the row with ID instead of id hold words where a
  // number would be read. Acceptance therefore shows that names match by exact case, and that a
  // row without an id is passed over without its fields being held against the document.
  const Case stories[] = {
      {"declaration, comments and blank lines around",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- story -->\n\n<root>\n"
       "  <row id=\"1\"><speakerId>4</speakerId><type>0</type><strWords>5001</strWords></row>\n"
       "</root>\n<!-- end -->\n"},
      {"attributes of every row and field kind",
       "<root a='1'><row\tkind='x' id=\"7\"  note=\"a > b\" ><type unit=\"s\">3</type></row>"
       "<line id='8'/><row id=\"9\" /></root>"},
      {"values: padded numbers, empty, blank and wide text, a later field winning",
       "<root><row id=\" -2 \"><speakerId> 42 </speakerId><midScreen></midScreen></row>\n"
       "<row id=\"3\"><midScreen> \t </midScreen><type>1</type><type>+5</type></row>\n"
       "<row id=\"4\"><midScreen>铃声 > 风</midScreen><midScreen/></row>\n"
       "<row id=\"5\"><midScreen>a\n  b</midScreen></row></root>"},
      {"characters beyond ASCII in text, attributes and comments, and DEL",
       "<?xml version=\"1.0\" note=\"\xC3\xA9\"?><!-- \xE9\x93\x83 --><root "
       "title='\xE9\x93\x83\xE5\xA3\xB0'>\n"
       "<row id=\"1\" name=\"caf\xC3\xA9 \xF0\x9F\x94\x94\"><midScreen>\xC3\xA9\xE9\x93\x83\xF0\x9F\x94\x94 "
       "a\x7F"
       "</midScreen></row>\n"
       "<row id=\"2\"><midScreen>long plain text that runs over several words\xE9\x93\x83</midScreen></row>\n"
       "<row id=\"3\"><midScreen>" +
           kBells + "bells" + kBells + kBells + "\xE0\xA4\x85\xEF\xBF\xBD" + kBells +
           "</midScreen></row></root>"},
      {"fields no record reads, rows without id, end tags with space",
       "<root><row id=\"1\"><extra>not a number</extra><Type>x</Type></row >\n"
       "<row ID=\"2\"><type>none</type></row><row id=\"3\"/></root >"},
  };
  for (const Case& c : stories) {
    SCOPED_TRACE(c.label);
    expectReadAlike<Cfg_Story>(c.text);
  }
  // These cases vary what stands first under root, an element or a comment. The second has two
  // rows, so the table is not empty even if the first one is passed over.
  const Case texts[] = {
      {"a comment first", "<root>\n<!-- id, five languages -->\n<row id=\"1\"><en>one</en></row></root>"},
      {"a row first", "<root><row id=\"0\"><en>never</en></row><row id=\"1\"><en>one</en></row></root>"},
  };
  for (const Case& c : texts) {
    SCOPED_TRACE(c.label);
    expectReadAlike<Cfg_LanguageText>(c.text);
  }
  // Covers numbers with a fraction and with an exponent; -2e1 is -20.
  expectReadAlike<Cfg_Map>(
      "<root><row id=\"1\"><heroPosX>7.5</heroPosX><heroPosY>-2e1</heroPosY></row></root>");
}

// A refusal by the plain reader is not an error in itself: some of these documents are well-formed
// XML that it does not handle, such as a CDATA section, and others are broken.
TEST(PlainTable, LeavesAllElseToTheGeneralPath) {
  struct Case {
    const char* label;
    std::string text;
  };
  // Some lengths matter. "twelve bytes" and one three-byte character fill 15 bytes, so the
  // surrogate after them starts on the sixteenth byte and runs into the next sixteen. The NUL case
  // needs its s suffix: as a plain literal the string would end at the NUL and lose its closing
  // tags.
  const Case cases[] = {
      {"a byte order mark", "\xEF\xBB\xBF<root><row id=\"1\"/></root>"},
      {"a reference in text", "<root><row id=\"1\"><midScreen>a &amp; b</midScreen></row></root>"},
      {"a reference in an attribute", "<root><row id=\"&#49;\"/></root>"},
      {"a CDATA section", "<root><row id=\"1\"><midScreen><![CDATA[x]]></midScreen></row></root>"},
      {"a comment in a row", "<root><row id=\"1\"><!-- x --></row></root>"},
      {"a comment among rows", "<root><row id=\"1\"/><!-- x --></root>"},
      {"a comment with a double hyphen", "<!-- a -- b --><root/>"},
      {"a carriage return", "<root>\r\n<row id=\"1\"/></root>"},
      {"an element inside a field", "<root><row id=\"1\"><midScreen>a<i>b</i></midScreen></row></root>"},
      {"text in a row", "<root><row id=\"1\">x<type>1</type></row></root>"},
      {"text under root", "<root>rows<row id=\"1\"/></root>"},
      {"a repeated attribute", "<root><row id=\"1\" id=\"2\"/></root>"},
      {"attributes not set apart", "<root><row id=\"1\"x=\"2\"/></root>"},
      {"a tab in an attribute", "<root><row id=\"1\" note=\"a\tb\"/></root>"},
      {"'<' in an attribute", "<root><row id=\"1\" note=\"<\"/></root>"},
      {"a number that does not read", "<root><row id=\"1\"><type>one</type></row></root>"},
      {"an empty number", "<root><row id=\"1\"><type/></row></root>"},
      {"an id that does not read", "<root><row id=\"x\"/></root>"},
      {"an id used twice", "<root><row id=\"1\"/><row id=\"1\"/></root>"},
      {"invalid UTF-8", "<root><row id=\"1\"><midScreen>\xFF</midScreen></row></root>"},
      {"an encoded surrogate in a long run of CJK",
       "<root><row id=\"1\"><midScreen>" + kBells + "\xED\xA0\x80" + kBells + "</midScreen></row></root>"},
      {"invalid UTF-8 after plain text",
       "<root><row id=\"1\"><midScreen>twelve bytes\xE9\x93\x83\xED\xA0\x80</midScreen></row></root>"},
      {"invalid UTF-8 in an attribute", "<root><row id=\"1\" note=\"\xC0\xAF\"/></root>"},
      {"invalid UTF-8 in a comment", "<!-- \xFF --><root/>"},
      {"invalid UTF-8 in the declaration", "<?xml version=\"1.0\" note=\"\xE9\x93\"?><root/>"},
      {"a character XML forbids", "<root><row id=\"1\"><midScreen>\xEF\xBF\xBE</midScreen></row></root>"},
      {"a control character", "<root><row id=\"1\"><midScreen>\x01</midScreen></row></root>"},
      {"a control character in long text",
       "<root><row id=\"1\"><midScreen>eight by\x1Ftes</midScreen></row></root>"},
      {"a control character in an attribute", "<root><row id=\"1\" note=\"\x01\"/></root>"},
      {"a NUL byte", "<root><row id=\"1\"><midScreen>a\0</midScreen></row></root>"s},
      {"a processing instruction", "<root><?tool x?><row id=\"1\"/></root>"},
      {"a DOCTYPE", "<!DOCTYPE root><root/>"},
      {"a declaration without attributes", "<?xml?><root/>"},
      {"a late declaration", "<!-- c --><?xml version=\"1.0\"?><root/>"},
      {"another document element", "<rows/>"},
      {"a mismatched end tag", "<root><row id=\"1\"></rows></root>"},
      {"an unclosed document", "<root><row id=\"1\"/>"},
      {"text after the document", "<root/>junk"},
      {"a second document element", "<root/><root/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Table<Cfg_Story> plain, whole, general;
    EXPECT_FALSE(readPlainTable(c.text, plain));
    // Both calls must agree on the error as well as on success, so a refusal by the plain reader
    // must not show in readTable's result.
    EXPECT_EQ(readTable(c.text, whole), readTableThoroughly(c.text, general));
    // Compared after errors too: rows the plain reader had taken before it gave up must not be
    // left in the table.
    EXPECT_EQ(rowsAsText(whole), rowsAsText(general));
  }
}

}  // namespace
}  // namespace game
