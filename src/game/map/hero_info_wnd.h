// HeroInfoWnd: the hero sheet — portrait, name, level, experience, HP, MP, attributes, immunities and money,
// with a head per hero to switch between them.
#pragma once

#include <string>

#include "game/core/window_root.h"

namespace game {

// The characters of the statuses an immunity code 1abcd wards off (poison, chaos, seal, sleep), in that
// order; empty when it wards off none.
std::string mianYiChars(int mianYiNum);

class HeroInfoWnd : public WindowRoot {
 public:
  void start() override;
  // Redraws the selected hero every frame the sheet is shown.
  void update(float dt) override;

  // Dims every head but the chosen one.
  void setSelectHeadIndex(int heroIndex);
  // Rebuilds the sheet from hero `heroIndex` of the game state.
  void reflushHeroInfo(int heroIndex);

  void onHead01Clicked();
  void onHead02Clicked();
  void onHead03Clicked();

 private:
  void selectHead(int heroIndex);
  void setValue(const char* name, const std::string& value) const;
};

}  // namespace game
