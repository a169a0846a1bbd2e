/*
 * Shows a choice and carries out its outcome. setSelectId stores the row's number and writes both
 * captions; each button reads the row again, acts on it and closes the window. When the second
 * group is 0, applySecondRule decides by the choice's number, in some cases by what the bag holds.
 */
#include "game/story/select_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

const Cfg_MapSelect& selectRow(engine::Engine& engine, int selectId) {
  return ResSvc::Instance->rowOrDefault<Cfg_MapSelect>(selectId, engine.log());
}

void playGroup(int groupId) {
  StorySys::Instance->setCurSoryGroupId(groupId);
}

bool holds(int objId) {
  return SaveSys::Instance->getBagObjNum(objId) > 0;
}

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

}  // namespace

void SelectWnd::awake() {
  WIRE_BUTTON("SelectWnd", onBtnWndClicked);
  WIRE_BUTTON("Btn_Select01", onBtnSelect01Clicked);
  WIRE_BUTTON("Btn_Select02", onBtnSelect02Clicked);
}

void SelectWnd::setSelectId(int selectId) {
  m_selectId = selectId;
  const Cfg_MapSelect& row = selectRow(*engine(), selectId);
  const LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* caption = widget<engine::Text>("Text_Select01")) texts.setLanguageText(*caption, row.select_01);
  if (auto* caption = widget<engine::Text>("Text_Select02")) texts.setLanguageText(*caption, row.select_02);
}

void SelectWnd::onBtnSelect01Clicked() {
  playButtonSound();
  const int groupId = selectRow(*engine(), m_selectId).storyGroupId01;
  if (groupId != 0) playGroup(groupId);
  MapUISys::Instance->showSelectWnd(false);
}

void SelectWnd::onBtnSelect02Clicked() {
  playButtonSound();
  const int groupId = selectRow(*engine(), m_selectId).storyGroupId02;
  if (groupId != 0)
    playGroup(groupId);
  else
    applySecondRule();
  // Runs after the rule in every case, even when it only showed a hint or did nothing.
  MapUISys::Instance->showSelectWnd(false);
}

void SelectWnd::applySecondRule() {
  MapUISys& ui = *MapUISys::Instance;
  SaveSys& save = *SaveSys::Instance;
  // Choices 4 to 7 hand over item 204; the group that follows takes it.
  auto handOver204 = [&ui](int groupId) {
    // The item is only looked for here, not taken.
    if (holds(204))
      playGroup(groupId);
    else
      ui.addTiShi(24);
  };
  switch (m_selectId) {
    case 3:
      // The fare is item 206, paid when group 92 ends.
      if (!holds(206)) return ui.addTiShi(24);
      // Reached only with the item in the bag; the warp is asked for before the group is played.
      MapSys::Instance->WarpMap(64, {0.49f, -7.69f});
      return playGroup(92);
    case 4:
      return handOver204(268);
    case 5:
      return handOver204(269);
    case 6:
      return handOver204(270);
    case 7:
      return handOver204(193);
    case 10:
      // Group 305 takes one item 209 and opens a shop when it ends (StorySys::applyGroupEffect),
      // so it needs the item; 244 leads on to 306.
      return playGroup(holds(209) ? 305 : 244);
    case 11:
      return playGroup(holds(209) ? 245 : 246);
    case 13:
      // Choices 13 to 16 each clear one item completely, however many are held.
      return save.setBagObjNum(211, 0);
    case 14:
      return save.setBagObjNum(210, 0);
    case 15:
      return save.setBagObjNum(212, 0);
    case 16:
      return save.setBagObjNum(213, 0);
    default:
      return;
  }
}

}  // namespace game
