/*
 * Sets the battle scene up and answers the small questions the later phases ask about it. awake
 * collects the actors, anchors, menus and buttons; start then links the window to the services,
 * closes the map's windows, resets the battle state, places the monsters and the heroes and hands
 * over to waitingOrder. One numbering runs through it all: positions 0 to 2 are heroes, 3 to 5
 * monsters, and the anchors, actors and role data share it. A part missing from the layout stays
 * null, and the helpers here check for that.
 */
#include "game/battle/battle_wnd.h"

#include "game/battle/battle_backdrop.h"
#include "game/battle/battle_bag_wnd.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_skill_wnd.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// Every window of the game root goes away when a battle begins, so nothing of the map can act under it;
// only the short notice keeps its own timer.
void hideMapWindows(engine::Engine& engine) {
  for (const auto& root : engine.persistentRoots())
    root->walk([](engine::Object& o) {
      // Only open windows that count as screens are closed; a layer such as BattlePropMenu, whose
      // isScreen is false, is passed over.
      for (const auto& c : o.components())
        if (auto* window = dynamic_cast<WindowRoot*>(c.get());
            window && window->isScreen() && o.activeSelf() && o.name() != "TiShiWnd")
          window->SetWndState(false);
    });
}

}  // namespace

void BattleWnd::awake() {
  // The monsters' array starts at position 3, so position 4 is _monsters[1].
  for (int p = 0; p < 6; ++p) {
    _roleTransVec[p] = part("_roleTransVec", p);
    engine::Object* actor = part("Role" + std::to_string(p));
    if (!actor) continue;
    if (p <= 2)
      _friends[p] = actor->getComponent<Friend>();
    else
      _monsters[p - 3] = actor->getComponent<Monster>();
  }
  for (int i = 0; i < 4; ++i) btn_Menu[i] = widget<engine::Button>("btn_Menu", i);
  btn_Escape = widget<engine::Button>("btn_Escape");
  Go_PropMenuLayer = part("Go_PropMenuLayer");
  _mofaLayer = part("_mofaLayer");
  _daoJuLayer = part("_daoJuLayer");
  if (_mofaLayer) m_battleSkillWnd = _mofaLayer->getComponent<BattleSkillWnd>();
  if (_daoJuLayer) m_battleBagWnd = _daoJuLayer->getComponent<BattleBagWnd>();
  WIRE_BUTTON(part("btn_Menu", 0), onBtnUpClicked);
  WIRE_BUTTON(part("btn_Menu", 1), onBtnLeftClicked);
  WIRE_BUTTON(part("btn_Menu", 2), onBtnDownClicked);
  WIRE_BUTTON(part("btn_Menu", 3), onBtnRightClicked);
  WIRE_BUTTON("Btn_01", onBtn01Clicked);
  WIRE_BUTTON("Btn_02", onBtn02Clicked);
  WIRE_BUTTON("Btn_03", onBtn03Clicked);
  WIRE_BUTTON("btn_Escape", onBtn04Clicked);
  // The close button shares the handler of the extra menu's button: that handler toggles, so a tap
  // while the menu is open closes it.
  WIRE_BUTTON("Btn_CloseMenu", onBtnDownClicked);
}

void BattleWnd::start() {
  BattleSys& battle = *BattleSys::Instance;
  m_curBattleId = battle.m_curBattleId;
  // A battle id without a row still starts: the music id falls back to 0 and escape is switched
  // off below.
  const Cfg_Battle* row = ResSvc::Instance->GetCfg_Battle(m_curBattleId);
  SoundSys::Instance->PlayMusic(row ? row->soundId : 0);
  hideMapWindows(*engine());
  battle._battleWnd = this;
  // The callback holds this window by plain pointer, so it must not be called once the window is
  // gone.
  battle.onRoleDateChange = [this](int posIndex) { onRoleDateChange(posIndex); };
  SkillSys::Instance->m_battleSkillWnd = m_battleSkillWnd;
  BattleBagWnd* bagWnd = m_battleBagWnd;
  BagSys::Instance->setSelectionList(BagList::BattleBagWnd, bagWnd,
                                     [bagWnd](int id) { bagWnd->setCurSelectBagObjId(id); });

  showPropMenu(false);
  showMofaLayer(false);
  showDaoJuLayer(false);
  setLabels();
  showBackground();
  // setMainButtons covers the four menu buttons and not this one, so the lock outlasts the command
  // phases that switch those back on.
  if (btn_Escape && (!row || row->is_escape == 0)) btn_Escape->interactable = false;
  // A missing anchor still adds an entry, which keeps the index equal to the position; the
  // combined attack later sends each hero home by that index.
  battle._rolePosVec.clear();
  for (engine::Object* anchor : _roleTransVec)
    battle._rolePosVec.push_back(anchor ? anchor->localPosition() : engine::Vec2{});
  _isBattleEnd = false;
  _isWeiGong = false;
  _bmState = BM_State_Normal;
  // Both sides must stand before waitingOrder, which looks at once for the first living monster
  // and hero.
  addMonster();
  addSelfTeam();
  waitingOrder();
}

void BattleWnd::setLabels() {
  // Pairs of text object and language id; a name the layout does not have is skipped.
  static constexpr std::pair<const char*, int> kLabels[] = {
      {"Text_Hp", 12},          {"Text_Mp", 13},        {"Text_At", 14},        {"Text_Df", 15},
      {"Text_Spd", 16},         {"Text_UpAt", 1825},    {"Text_UpDf", 1826},    {"Text_UpSpd", 1827},
      {"Text_Du", 1828},        {"Text_Luan", 1829},    {"Text_Feng", 1830},    {"Text_Mian", 1831},
      {"Text_PropBtn01", 1823}, {"Text_PropBtn02", 31}, {"Text_PropBtn03", 15}, {"Text_PropBtn04", 1824}};
  LanguageSvc& texts = *LanguageSvc::Instance;
  for (const auto& [name, textId] : kLabels)
    if (auto* text = widget<engine::Text>(name)) texts.setLanguageText(*text, textId);
  // The captions of the attack and skill buttons; the other two show pictures.
  if (engine::Object* attack = part("btn_Menu", 0))
    if (engine::Object* caption = attack->findDescendant("Text_Caption"))
      if (auto* text = caption->getComponent<engine::Text>()) texts.setLanguageText(*text, 1825);
  // Both buttons name their caption Text_Caption, so the search starts from the button and not
  // from the window.
  if (engine::Object* skill = part("btn_Menu", 1))
    if (engine::Object* caption = skill->findDescendant("Text_Caption"))
      if (auto* text = caption->getComponent<engine::Text>()) texts.setLanguageText(*text, 34);
}

void BattleWnd::showBackground() {
  auto* image = widget<engine::Image>("Img_Bg");
  if (!image) return;
  const BattleBackdrop backdrop = battleBackdrop(MapSys::Instance->m_curMapId);
  // The backdrop's own color applies when it has no sprite; a picture gets the default Color
  // instead.
  image->color = backdrop.sprite.empty() ? backdrop.color : engine::Color{};
  image->setSprite(backdrop.sprite);
}

void BattleWnd::addMonster() {
  // The role data must be filled before the actors are placed, because placeActor reads each role
  // id from it.
  BattleSys::Instance->addMonsterRoles();
  for (int i = 0; i < 3; ++i) placeActor(_monsters[i], 3 + i);
}

void BattleWnd::addSelfTeam() {
  BattleSys::Instance->addFriendRoles();
  for (int i = 0; i < 3; ++i) placeActor(_friends[i], i);
}

void BattleWnd::placeActor(BattleRole* actor, int posIndex) {
  if (!actor) return;
  BattleSys& battle = *BattleSys::Instance;
  const int roleId = battle.getRoleInfo(posIndex)._roleId;
  // Role id 0 marks an empty slot: its actor is hidden and not entered in _battleRoleArray. In a
  // party of two, the third hero's actor ends up this way.
  actor->object().setActive(roleId != 0);
  if (roleId == 0) return;
  actor->setPosIndex(posIndex);
  actor->setRoleId(roleId);
  battle._battleRoleArray[posIndex] = actor;
}

// Out-of-range positions give null, including the -1 of a search that found nobody. An empty slot
// still gives its hidden actor, so callers also ask isLiving or activeSelf.
BattleRole* BattleWnd::actorAt(int posIndex) const {
  if (posIndex >= 0 && posIndex <= 2) return _friends[posIndex];
  if (posIndex >= 3 && posIndex <= 5) return _monsters[posIndex - 3];
  return nullptr;
}

bool BattleWnd::takesFocus() const {
  return !isMenuOpen() && !(Go_PropMenuLayer && Go_PropMenuLayer->activeSelf());
}

// Counts the skill and item menus; the extra menu is left to takesFocus, which checks it
// separately.
bool BattleWnd::isMenuOpen() const {
  return (_mofaLayer && _mofaLayer->activeSelf()) || (_daoJuLayer && _daoJuLayer->activeSelf());
}

void BattleWnd::setMainButtons(bool interactable) {
  for (engine::Button* button : btn_Menu)
    if (button) button->interactable = interactable;
}

void BattleWnd::showMofaLayer(bool isShow) {
  if (_mofaLayer) _mofaLayer->setActive(isShow);
}

void BattleWnd::showDaoJuLayer(bool isShow) {
  if (_daoJuLayer) _daoJuLayer->setActive(isShow);
}

void BattleWnd::showPropMenu(bool isShow) {
  if (Go_PropMenuLayer) Go_PropMenuLayer->setActive(isShow);
}

int BattleWnd::firstLivingMonster() const {
  // The game:: prefix is needed: the member of the same name hides the free function, and the call
  // would not compile without it.
  return game::firstLivingMonster(*BattleSys::Instance);
}

// The lowest position wins, and -1 means no hero is left standing.
int BattleWnd::firstLivingHero() const {
  for (int p = 0; p <= 2; ++p)
    if (actorAt(p) && actorAt(p)->isLiving()) return p;
  return -1;
}

int BattleWnd::livingHeroCount() const {
  int count = 0;
  // The && binds tighter than the ?:, so a missing or fallen hero adds 0: with heroes 0 and 2
  // alive the count is 2.
  for (int p = 0; p <= 2; ++p) count += actorAt(p) && actorAt(p)->isLiving() ? 1 : 0;
  return count;
}

int BattleWnd::livingMonsterCount() const {
  int count = 0;
  for (int p = 3; p <= 5; ++p) count += actorAt(p) && actorAt(p)->isLiving() ? 1 : 0;
  return count;
}

}  // namespace game
