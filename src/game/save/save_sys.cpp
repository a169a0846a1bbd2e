/*
 * Keeps the live state of a game and moves it to and from slot files. Saving gathers this state
 * and the parts held by MapSys, SkillSys and StorySys into one SaveDate, which is then written as
 * a document. Loading goes the other way: the file is read and checked, the systems are reset
 * through initGameState, the snapshot is copied over them, and the map is entered last. Equipment
 * changes run through the same state, moving item counts in the bag and bonuses in the hero's
 * stats together.
 */
#include "game/save/save_sys.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/core/windows.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/map/map_wnd.h"
#include "game/party/bag_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/notice.h"
#include "game/save/save_file.h"
#include "game/save/save_place.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

constexpr int kNewGameMoney = 500;
constexpr int kFirstHeroMonsterId = 64;  // BRI_64: hero index 0; 65 and 66 follow
constexpr int kStartingWeaponId = 89;
constexpr int kEquipSoundId = 128;

constexpr int kNoticeSaved = 1846;
constexpr int kNoticeLoaded = 1847;
constexpr int kNoticeEmptySlot = 1848;
constexpr int kNoticeNotLoadable = 1902;
constexpr int kNoticeNotSaved = 1903;

const ConfigTables& tables() {
  assert(ResSvc::Instance && "the tables load before the game state is used");
  return *ResSvc::Instance;
}

}  // namespace

// SaveSys::InitSys takes the heroes' starting stats from the tables, so ResSvc has to exist before
// this is called.
void initGameState() {
  SaveSys::Instance->InitSys();
  StorySys::Instance->InitSys();
  BagSys::Instance->InitSys();
  SkillSys::Instance->InitSys();
  MapSys::Instance->InitSys();
}

// m_saveType is not part of the reset: the save screen's mode outlives a new game or a load.
void SaveSys::InitSys() {
  publishInstance();
  m_saveWnd = windowOnRoot<SaveWnd>(object(), "SaveWnd");
  m_heroMoveDistance = 0;
  m_fri01 = 0;
  m_fri02 = 0;
  m_moneyNum = kNewGameMoney;
  m_adNum = 0;
  for (int i = 0; i < kHeroCount; ++i) {
    // Puts back the fields that initRoleDate does not set, such as m_mianYi.
    m_heroInfoArray[i] = HeroInfo{};
    initRoleDate(i);
  }
  m_BagDic.clear();
  m_GetHideObjList.clear();
}

void SaveSys::initRoleDate(int roleIndex) {
  const Cfg_Monster& row =
      tables().rowOrDefault<Cfg_Monster>(kFirstHeroMonsterId + roleIndex, engine()->log());
  HeroInfo& info = hero(roleIndex);
  info.m_Lv = row.lv;
  info.m_maxHp = row.hp;
  info.m_curHp = info.m_maxHp;
  info.m_maxMp = row.mp;
  info.m_curMp = info.m_maxMp;
  info.m_at = row.at;
  info.m_df = row.df;
  info.m_shenFa = row.shenFa;
  info.m_lingLi = row.lingLi;
  info.m_xingYun = row.xingYun;
  info.m_Exp = 0;
  info.m_equipId.fill(0);
  // Worn from the start with the bare stats of the row: its bonuses are never added.
  if (roleIndex == HeroIndex_01) info.m_equipId[EquipIndex_05] = kStartingWeaponId;
}

// An index outside the party counts as absent here, whereas hero() asserts on it.
bool SaveSys::isHeroPresent(int heroIndex) const {
  switch (heroIndex) {
    case HeroIndex_01:
      return true;
    case HeroIndex_02:
      return m_fri01 != 0;
    case HeroIndex_03:
      return m_fri02 != 0;
    default:
      return false;
  }
}

// Looks up without inserting, so asking about an item adds no entry; a missing item and one stored
// with count 0 both give 0.
int SaveSys::getBagObjNum(int objId) const {
  const int* count = m_BagDic.find(objId);
  return count ? *count : 0;
}

void SaveSys::setBagObjNum(int objId, int objNum) {
  m_BagDic.set(objId, objNum);
}

// Keeps the list free of repeats, so a second pickup of the same id changes nothing.
void SaveSys::hideObjPickup(int hideObjId) {
  if (!isHideObjPickup(hideObjId)) m_GetHideObjList.push_back(hideObjId);
}

bool SaveSys::isHideObjPickup(int hideObjId) const {
  return std::find(m_GetHideObjList.begin(), m_GetHideObjList.end(), hideObjId) != m_GetHideObjList.end();
}

int SaveSys::getRoleEquip(int roleIndex, int equipIndex) const {
  assert(equipIndex >= 0 && equipIndex < kEquipSlotCount);
  return hero(roleIndex).m_equipId[equipIndex];
}

void SaveSys::setRoleEquip(int roleIndex, int equipIndex, int equipId) {
  HeroInfo& info = hero(roleIndex);
  // Tested before the sound, the bag and the stats, so a refused slot leaves all of them as they
  // were.
  if (equipIndex < 0 || equipIndex >= kEquipSlotCount) {
    engine()->log().warning("content", "item " + std::to_string(equipId) + " not worn: slot " +
                                           std::to_string(equipIndex) + " is outside 0 to 7");
    return;
  }
  if (SoundSys::Instance) SoundSys::Instance->playSoundEffect(kEquipSoundId);
  const int old = info.m_equipId[equipIndex];
  info.m_equipId[equipIndex] = equipId;
  // The old item comes off completely before the new one is added, and applyEquipBonus caps
  // current HP and MP at each step. If taking the old item off lowers a hero at 120 of 120 HP to a
  // maximum of 100, current HP drops to 100; a new item adding 30 then leaves 100 of 130.
  if (old != 0) {
    setBagObjNum(old, satAdd(getBagObjNum(old), 1));
    applyEquipBonus(info, old, false);
  }
  if (equipId != 0) {
    setBagObjNum(equipId, satSub(getBagObjNum(equipId), 1));
    applyEquipBonus(info, equipId, true);
  }
}

void SaveSys::applyEquipBonus(HeroInfo& info, int equipId, bool wearing) {
  const Cfg_Equipment& row = tables().rowOrDefault<Cfg_Equipment>(equipId, engine()->log());
  applyStatBonus(statsOf(info), row, wearing ? Bonus::Add : Bonus::Remove);
  // Must follow the bonus change, because the cap is the new maximum.
  info.m_curHp = std::min(info.m_curHp, info.m_maxHp);
  info.m_curMp = std::min(info.m_curMp, info.m_maxMp);
}

// Worked out from the worn ids at each call, so there is no stored total to update when equipment
// changes.
int SaveSys::getMianYiNum(int roleIndex) const {
  return mianYiNumOf(hero(roleIndex).m_equipId, tables(), engine()->log());
}

void SaveSys::setRoleCurHp(int posIndex, int curHp) {
  HeroInfo& info = hero(posIndex);
  // With a maximum of 120, 150 becomes 120 and -5 becomes 0. The 0 is applied last, so it wins
  // even over a negative maximum.
  info.m_curHp = std::max(0, std::min(curHp, info.m_maxHp));
}

void SaveSys::setRoleCurMp(int posIndex, int curMp) {
  HeroInfo& info = hero(posIndex);
  info.m_curMp = std::max(0, std::min(curMp, info.m_maxMp));
}

// Fills the scalars only; SaveByXml adds the heroes, bag, lists, skills and story afterwards.
SaveDate SaveSys::CreateSaveDate(int curMapId, engine::Vec2 heroPos) const {
  SaveDate date;
  date.m_fri01 = m_fri01;
  date.m_fri02 = m_fri02;
  date.m_moneyNum = m_moneyNum;
  date.m_adNum = m_adNum;
  date.m_curMapId = curMapId;
  date.m_heroPosX = heroPos.x;
  date.m_heroPosY = heroPos.y;
  date.setSavedAt(engine()->service<engine::Platform>().localNow());
  return date;
}

std::filesystem::path SaveSys::saveFilePath(int saveIndex) {
  return engine()->service<engine::Platform>().dataFolder() / saveFileName(saveIndex);
}

bool SaveSys::SaveByXml(int saveIndex) {
  const MapSys& map = *MapSys::Instance;
  // The hero object's place while it lives; the place it was built at otherwise.
  engine::Vec2 heroPos = map.m_heroPos;
  // Either weak link may be empty, and then the position from MapSys stands.
  if (const MapWnd* wnd = map.m_mapWnd.get())
    if (const engine::Object* hero = wnd->m_hero.get()) heroPos = hero->localPosition();
  SaveDate date = CreateSaveDate(map.m_curMapId, heroPos);
  date.m_heroInfoArray = m_heroInfoArray;
  date.m_BagDic = m_BagDic;
  date.m_GetHideObjList = m_GetHideObjList;
  const SkillSys& skills = *SkillSys::Instance;
  date._hero01SkillVec = skills._hero01SkillVec;
  date._hero02SkillVec = skills._hero02SkillVec;
  date._hero03SkillVec = skills._hero03SkillVec;
  date._heroStoryDate = StorySys::Instance->_heroStoryDate;

  std::string error;
  if (!engine::writeFileAtomically(saveFilePath(saveIndex), writeSaveDocument(date), error)) {
    engine()->log().error("save", "slot " + std::to_string(saveIndex) + " not saved: " + error);
    showNotice(*engine(), kNoticeNotSaved);
    return false;
  }
  showNotice(*engine(), kNoticeSaved);
  return true;
}

bool SaveSys::LoadByXml(int saveIndex) {
  const std::filesystem::path file = saveFilePath(saveIndex);
  // Checked completely before anything changes, so a refused slot leaves the game as it was.
  SlotFile slot = readSlotFile(file);
  if (slot.state == SlotState::Empty) {
    showNotice(*engine(), kNoticeEmptySlot);
    return false;
  }
  if (slot.state == SlotState::Saved) {
    const SaveDate& date = slot.date;
    // A returned reason means the hero cannot be put there. The slot is then turned into a damaged
    // one, so both kinds of refusal share the log and notice below.
    if (auto why = whyNotPlaceable(*engine(), date.m_curMapId, {date.m_heroPosX, date.m_heroPosY}))
      slot = {SlotState::Damaged, {}, std::move(*why)};
  }
  if (slot.state == SlotState::Damaged) {
    engine()->log().error("save", file.filename().string() + " not loaded: " + slot.error);
    showNotice(*engine(), kNoticeNotLoadable);
    return false;
  }
  // Has to come before readSaveDate, or the new-game values would overwrite the loaded ones. It
  // also resets what a snapshot does not carry, such as m_heroMoveDistance.
  initGameState();
  readSaveDate(slot.date);
  // The map id passed here is the one readSaveDate has just stored.
  MapSys::Instance->EnterMap(MapSys::Instance->m_curMapId);
  showNotice(*engine(), kNoticeLoaded);
  return true;
}

void SaveSys::showSaveWnd(bool isShow) {
  SaveWnd* wnd = m_saveWnd.get();
  if (wnd && wnd->object().activeSelf() != isShow) wnd->object().setActive(isShow);
}

void SaveSys::setSaveType(SaveType saveType) {
  m_saveType = saveType;
  // The mode is stored even when the window is gone, so getSaveType still answers.
  if (SaveWnd* wnd = m_saveWnd.get()) wnd->setSaveType(saveType);
}

// Reads the whole file as a load does, but leaves out the whyNotPlaceable test and passes on only
// the fields summaryOf copies.
SlotSummary SaveSys::loadBaseInfo(int saveIndex) {
  const std::filesystem::path file = saveFilePath(saveIndex);
  const SlotFile slot = readSlotFile(file);
  if (slot.state == SlotState::Damaged)
    engine()->log().warning("save", file.filename().string() + " is damaged: " + slot.error);
  return {slot.state, summaryOf(slot.date)};
}

// Only copies values; entering the map is left to the caller.
void SaveSys::readSaveDate(const SaveDate& date) {
  MapSys& map = *MapSys::Instance;
  SkillSys& skills = *SkillSys::Instance;
  StorySys& story = *StorySys::Instance;
  map.m_heroPos = {date.m_heroPosX, date.m_heroPosY};
  map.m_curMapId = date.m_curMapId;
  m_fri01 = date.m_fri01;
  m_fri02 = date.m_fri02;
  m_moneyNum = date.m_moneyNum;
  m_adNum = date.m_adNum;
  // The saved stats already include the bonuses of worn items, so applyEquipBonus must not be run
  // again for them.
  m_heroInfoArray = date.m_heroInfoArray;
  m_BagDic = date.m_BagDic;
  m_GetHideObjList = date.m_GetHideObjList;
  skills._hero01SkillVec = date._hero01SkillVec;
  skills._hero02SkillVec = date._hero02SkillVec;
  skills._hero03SkillVec = date._hero03SkillVec;
  story._heroStoryDate = date._heroStoryDate;
}

// The range is checked by assert alone, so callers must pass 0 to kHeroCount - 1 themselves in
// builds without asserts.
HeroInfo& SaveSys::hero(int roleIndex) {
  assert(roleIndex >= 0 && roleIndex < kHeroCount);
  return m_heroInfoArray[roleIndex];
}

const HeroInfo& SaveSys::hero(int roleIndex) const {
  assert(roleIndex >= 0 && roleIndex < kHeroCount);
  return m_heroInfoArray[roleIndex];
}

}  // namespace game
