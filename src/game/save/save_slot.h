// One slot's file in the data folder, read for a load and for the slot summary alike: nothing there, a file
// that cannot be read, or a checked snapshot.
#pragma once

#include <filesystem>
#include <string>

#include "game/save/save_date.h"

namespace game {

enum class SlotState { Empty, Damaged, Saved };

struct SlotFile {
  SlotState state = SlotState::Empty;
  SaveDate date;      // the whole file when Saved
  std::string error;  // why it cannot be read when Damaged
};

// Empty only when nothing at all stands at the path; a folder or any other thing that is not a readable
// save file there is damaged, so the slot does not look free while it can never be written.
SlotFile readSlotFile(const std::filesystem::path& file);

}  // namespace game
