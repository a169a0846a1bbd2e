// The save file: the XML document one slot holds, written from a snapshot and parsed back into one. Every
// fault a file may hold is found here, so a load can refuse it before any live state changes.
#pragma once

#include <optional>
#include <string>

#include "game/save/save_date.h"

namespace game {

// "byXML<n>.txt": the file of slot n inside the data folder.
std::string saveFileName(int saveIndex);

// Fixed notation, at most 7 significant digits and 7 decimals, no trailing zeros, never an exponent; -0 and
// values that are not finite are written as 0.
std::string formatSaveFloat(float value);

// The whole document: the 13 scalars, the three heroes, then the bag, the hidden objects taken, the three
// skill lists and the switches, each in the snapshot's order. Tab indentation, LF line ends.
std::string writeSaveDocument(const SaveDate& date);

// Everything the file holds, checked completely: the one reader behind both a load and the slot summary, so
// a file either loads and summarises or is damaged for both. A hero's current HP and MP are held to 0 ..
// their maximum. None, with `error` saying why, when the file cannot be read.
std::optional<SaveDate> parseSaveDocument(std::string text, std::string& error);

// What the slot summary shows of a file: the party flags, the map and the date and time of saving.
SaveDate summaryOf(const SaveDate& date);

}  // namespace game
