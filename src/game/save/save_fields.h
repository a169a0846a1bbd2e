// The elements of a save file and the fields they hold, shared by its writer and its reader.
#pragma once

#include <iterator>
#include <vector>

#include "game/save/save_date.h"

namespace game::save_fields {

// Both the writer and the reader loop over tables of these, so a row added to one is written to
// new files and also demanded on load: a file without that element is refused.
struct IntField {
  const char* name;
  int SaveDate::*field;
};
struct FloatField {
  const char* name;
  float SaveDate::*field;
};
// Unlike the scalars, these are read back by position, not by name; the name only labels the
// written element.
struct HeroField {
  const char* name;
  int HeroInfo::*field;
};

// The writer keeps this order, while the reader looks each name up wherever it stands.
inline constexpr IntField kPartyFields[] = {{"m_fri01", &SaveDate::m_fri01},
                                            {"m_fri02", &SaveDate::m_fri02},
                                            {"m_moneyNum", &SaveDate::m_moneyNum},
                                            {"m_adNum", &SaveDate::m_adNum},
                                            {"m_curMapId", &SaveDate::m_curMapId}};
inline constexpr FloatField kPositionFields[] = {{"m_heroPosX", &SaveDate::m_heroPosX},
                                                 {"m_heroPosY", &SaveDate::m_heroPosY}};
inline constexpr IntField kTimeFields[] = {
    {"m_year", &SaveDate::m_year}, {"m_month", &SaveDate::m_month},   {"m_day", &SaveDate::m_day},
    {"m_hour", &SaveDate::m_hour}, {"m_minute", &SaveDate::m_minute}, {"m_second", &SaveDate::m_second}};
// A hero element's children 0 to 10; 11 and 12 hold the immunity and equipment arrays.
inline constexpr HeroField kHeroFields[] = {
    {"m_Lv", &HeroInfo::m_Lv},         {"m_Exp", &HeroInfo::m_Exp},        {"m_curHp", &HeroInfo::m_curHp},
    {"m_maxHp", &HeroInfo::m_maxHp},   {"m_curMp", &HeroInfo::m_curMp},    {"m_maxMp", &HeroInfo::m_maxMp},
    {"m_at", &HeroInfo::m_at},         {"m_df", &HeroInfo::m_df},          {"m_shenFa", &HeroInfo::m_shenFa},
    {"m_lingLi", &HeroInfo::m_lingLi}, {"m_xingYun", &HeroInfo::m_xingYun}};
// 11 numbers plus 2 arrays make 13. The reader refuses a hero with fewer children and takes the
// arrays from fixed places 11 and 12, so a new row above must move those too.
inline constexpr std::size_t kHeroChildCount = std::size(kHeroFields) + 2;

struct SkillList {
  const char* element;
  const char* child;
  std::vector<int> SaveDate::*list;
};
// Each id gets an element of its own, so ids 4 and 9 give two `_hero01SkillVec` elements. The
// reader finds them by the outer name and takes the first child whatever it is called.
inline constexpr SkillList kSkillLists[] = {{"_hero01SkillVec", "Hero01SkillId", &SaveDate::_hero01SkillVec},
                                            {"_hero02SkillVec", "Hero02SkillId", &SaveDate::_hero02SkillVec},
                                            {"_hero03SkillVec", "Hero03SkillId", &SaveDate::_hero03SkillVec}};

}  // namespace game::save_fields
