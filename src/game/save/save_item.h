// SaveItem: one slot of the save screen, its summary and its tap.
#pragma once

#include <string>

#include "engine/object.h"
#include "game/save/save_date.h"

namespace game {

// The time of saving as the slot shows it: "yyyy/MM/dd  HH:mm:ss " (two spaces, one trailing).
std::string saveTimeText(const SaveDate& date);

class SaveItem : public engine::Component {
 public:
  void awake() override;
  // Sets the slot number and caption, then shows the slot's state.
  void setItemId(int itemId);
  // Shows the summary, or the empty or damaged text.
  void reflushItem();
  // Saves into the slot or loads it, by the save system's mode.
  void onItemClicked();

  int m_itemId = 0;

 private:
  engine::Object* part(const char* name) const;
  void setText(const char* name, const std::string& text) const;
};

}  // namespace game
