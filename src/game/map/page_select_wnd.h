// PageSelectWnd: the menu's four tabs (equipment, bag, skills, settings), its title and close button.
#pragma once

#include <string>

#include "game/core/window_root.h"

namespace game {

// The title text of each page (equipment, bag, skills, settings); its tab carries it as a caption.
inline constexpr int kPageTitleTexts[4] = {9, 33, 34, 35};

class PageSelectWnd : public WindowRoot {
 public:
  void start() override;

  // Redraws the tab sprites with `pageIndex` highlighted; any other index leaves all four plain.
  void setCurPageIndex(int pageIndex);
  engine::Text* getTittleText() const { return widget<engine::Text>("text_Tittle"); }

  void onBt01Clicked();
  void onBtn02Clicked();
  void onBtn03Clicked();
  void onBtn04Clicked();
  void onBtnCloseClicked();

 private:
  void selectPage(int pageIndex);
};

}  // namespace game
