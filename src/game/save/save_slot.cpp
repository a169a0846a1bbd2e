/*
 * Sorts whatever stands at a slot's path into empty, damaged or saved. readSlotFile looks at the
 * kind of thing first, opens only a regular file, reads it whole and leaves the judgement of its
 * contents to parseSaveDocument, whose message becomes the slot's error.
 */
#include "game/save/save_slot.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "game/save/save_file.h"

namespace game {

namespace {

SlotFile damaged(std::string error) {
  return {SlotState::Damaged, {}, std::move(error)};
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit on `bytes`, not on `in`, so it comes back as an empty string
  // and the parser decides on it.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace

SlotFile readSlotFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Links are followed, so one to a regular file is read and one to nothing counts as empty.
  // Errors land in `ec` instead of being thrown.
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  switch (status.type()) {
    case std::filesystem::file_type::not_found:
      return {};
    case std::filesystem::file_type::regular:
      break;
    case std::filesystem::file_type::directory:
      return damaged("a folder stands where the file should be");
    case std::filesystem::file_type::none:
      return damaged("cannot be examined: " + ec.message());
    default:  // never opened: a pipe or a device could block the game or never end
      return damaged("is not a regular file");
  }
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return damaged("cannot be read");
  std::string error;
  std::optional<SaveDate> date = parseSaveDocument(std::move(*bytes), error);
  if (!date) return damaged(std::move(error));
  return {SlotState::Saved, std::move(*date), {}};
}

}  // namespace game
