// The end of a battle: after each action, whether a side has fallen, and the defeat or the victory.
#include "game/battle/battle_wnd.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"

namespace game {

namespace {
constexpr int kVictorySound = 136;
constexpr int kDefeatSound = 137;
}  // namespace

void BattleWnd::checkEnd() {
  // The heroes' side first: when both fall in one action the battle is lost, and nothing else runs.
  if (livingHeroCount() == 0) {
    onFailed();
    return;
  }
  if (livingMonsterCount() == 0) onSuccess();
}

void BattleWnd::onFailed() {
  _isBattleEnd = true;
  SoundSys::Instance->pauseSoundMusic();
  SoundSys::Instance->playSoundEffect(kDefeatSound);
  BattleSys::Instance->onFailedRecords();
  if (m_curBattleId == 119) {
    MapSys::Instance->EnterMap(MapSys::Instance->m_curMapId);
    MapUISys::Instance->addTiShi(6);
  }
  BattleSys::Instance->showDeadWnd(true);
}

void BattleWnd::onSuccess() {
  _isBattleEnd = true;
  SoundSys::Instance->pauseSoundMusic();
  SoundSys::Instance->playSoundEffect(kVictorySound);
  BattleSys::Instance->onSuccessRecovery();
  BattleSys::Instance->showSuccessWnd(true);
}

}  // namespace game
