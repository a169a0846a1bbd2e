// The rows of the 27 data tables. Each table's fields are declared once, in its list below, and that list
// makes both the record struct and the field table that the loader, the content checker and the docs walk.
//
// A list names each field as FIELD(type, member) when the file's element has the member's name,
// RENAMED(type, member, element) when the element is named otherwise, and UNREAD(type, member) when no
// element fills it. Types: Int (32-bit signed), Float (32-bit), Text (a string; absent is not the same as
// empty).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

namespace field {
using Int = std::int32_t;
using Float = float;
using Text = std::optional<std::string>;
}  // namespace field

// The key every record has: the row's `id` attribute.
template <class Record>
struct BaseData {
  // The key stays out of the field lists, so no list declares it. It is 0 in a default record, and
  // ConfigTables::rowOrDefault hands out such a record for an unknown id; a caller that must tell
  // a missing row from a found one uses the GetCfg_ lookup and tests for null. The Record
  // parameter gives each table its own base type, so BaseData<Cfg_Map> and BaseData<Cfg_Battle>
  // are unrelated and cannot be mixed up.
  std::int32_t Id = 0;
};

// The tables in load order.
#define RPG_CONFIG_TABLES(X) \
  X(Story)                   \
  X(StoryGroup)              \
  X(StoryNpc)                \
  X(TiShi)                   \
  X(LanguageText)            \
  X(Map)                     \
  X(HideObj)                 \
  X(BagObj)                  \
  X(MapWarpPoint)            \
  X(Battle)                  \
  X(MapMonster)              \
  X(Monster)                 \
  X(Equipment)               \
  X(UseObject)               \
  X(Throw)                   \
  X(Skill)                   \
  X(Hero01Skills)            \
  X(Hero02Skills)            \
  X(Hero03Skills)            \
  X(HeJi)                    \
  X(Level)                   \
  X(MapStory)                \
  X(MapNpc)                  \
  X(MapLiveObj)              \
  X(MapSelect)               \
  X(Sound)                   \
  X(AdStore)

// ---- World and story

#define RPG_FIELDS_Story(FIELD, RENAMED, UNREAD) \
  FIELD(Int, speakerId)                          \
  FIELD(Int, type)                               \
  FIELD(Int, strWords)                           \
  FIELD(Text, midScreen)

// The file's `min` fills minStory and its `max` fills maxStory. Either member can be renamed
// freely while the third argument stays; a FIELD member doubles as the element name, so renaming
// one changes what is looked for in the file.
#define RPG_FIELDS_StoryGroup(FIELD, RENAMED, UNREAD) \
  RENAMED(Int, minStory, min)                         \
  RENAMED(Int, maxStory, max)                         \
  FIELD(Text, description)                            \
  FIELD(Int, battleId)                                \
  FIELD(Int, selectId)                                \
  FIELD(Text, note)                                   \
  FIELD(Int, tiShiId)

// Both fields are optional strings. Test them before dereferencing: `*row->headIcon` on a row
// without that element is undefined behaviour, not an empty string.
#define RPG_FIELDS_StoryNpc(FIELD, RENAMED, UNREAD) \
  FIELD(Text, name)                                 \
  FIELD(Text, headIcon)

// `content` is a number, so the row cannot hold the words themselves, unlike the Text fields of
// StoryNpc.
#define RPG_FIELDS_TiShi(FIELD, RENAMED, UNREAD) \
  FIELD(Int, content)                            \
  FIELD(Int, storyGroupId)                       \
  FIELD(Int, getObjId)                           \
  FIELD(Int, getObjNum)

// `name` is an Int here and in BagObj, UseObject, Throw and Skill, but a Text in StoryNpc, Monster
// and Equipment. A template that works on several records must not assume one type for it.
#define RPG_FIELDS_Map(FIELD, RENAMED, UNREAD) \
  FIELD(Text, res)                             \
  FIELD(Int, name)                             \
  FIELD(Float, heroPosX)                       \
  FIELD(Float, heroPosY)                       \
  FIELD(Int, soundId)

// Spelling follows the file: this table has map_id where MapNpc and MapLiveObj have mapId. To
// unify only the C++ side, write RENAMED(Int, mapId, map_id); a plain FIELD(Int, mapId) would look
// for an element of that name.
#define RPG_FIELDS_HideObj(FIELD, RENAMED, UNREAD) \
  FIELD(Int, map_id)                               \
  FIELD(Int, tile_pos_x)                           \
  FIELD(Int, tile_pos_y)                           \
  FIELD(Int, object_id)                            \
  FIELD(Int, object_num)                           \
  FIELD(Text, desc)                                \
  FIELD(Int, switch_on)                            \
  FIELD(Int, switch_off)                           \
  FIELD(Int, isBox)

// The target position is a pair of Floats, so 2.5 is kept as it is, while the tile positions of
// HideObj are Ints. Converting from one to the other needs a deliberate choice of rounding, as a
// plain cast to int drops the fraction.
#define RPG_FIELDS_MapWarpPoint(FIELD, RENAMED, UNREAD) \
  FIELD(Int, cur_map_id)                                \
  FIELD(Int, tar_map_id)                                \
  FIELD(Float, tar_hero_pos_x)                          \
  FIELD(Float, tar_hero_pos_y)                          \
  FIELD(Int, tar_hero_dir)                              \
  FIELD(Int, switch_on)                                 \
  FIELD(Int, switch_off)

// `note` has no element: stored tables carry one, and it must stay unread.
#define RPG_FIELDS_MapStory(FIELD, RENAMED, UNREAD) \
  FIELD(Int, story_group_id)                        \
  FIELD(Int, switch_on)                             \
  FIELD(Int, switch_off)                            \
  UNREAD(Text, note)

// The order of a list is the order of the struct's members. With so many neighbouring Ints, moving
// an entry would still compile but would shift the values of any record initialised by position,
// so set members by name when building a row by hand.
#define RPG_FIELDS_MapNpc(FIELD, RENAMED, UNREAD) \
  FIELD(Int, mapId)                               \
  FIELD(Int, dir)                                 \
  FIELD(Int, isMove)                              \
  FIELD(Int, zeroPosX)                            \
  FIELD(Int, zeroPosY)                            \
  FIELD(Int, minPosX)                             \
  FIELD(Int, minPosY)                             \
  FIELD(Int, maxPosX)                             \
  FIELD(Int, maxPosY)                             \
  FIELD(Int, storyGroupId)                        \
  FIELD(Int, switch_on)                           \
  FIELD(Int, switch_off)                          \
  FIELD(Int, zero_id)                             \
  FIELD(Text, res)                                \
  FIELD(Text, note)

// `desc` is a Text here and in HideObj but an Int in Throw, Skill and AdStore, so code that shows
// a description has to know which table the row came from.
#define RPG_FIELDS_MapLiveObj(FIELD, RENAMED, UNREAD) \
  FIELD(Int, mapId)                                   \
  FIELD(Int, left_dow_posX)                           \
  FIELD(Int, left_dow_posY)                           \
  FIELD(Int, width)                                   \
  FIELD(Int, height)                                  \
  FIELD(Int, storyGroupId)                            \
  FIELD(Int, switch_on)                               \
  FIELD(Int, switch_off)                              \
  FIELD(Int, selectId)                                \
  FIELD(Text, res)                                    \
  FIELD(Int, type)                                    \
  FIELD(Text, desc)                                   \
  FIELD(Int, tiShiId)

// The numbered members are separate fields, not arrays, so code that starts from an index has to
// pick the member itself. A third option would need new entries here and a new case wherever these
// are read.
#define RPG_FIELDS_MapSelect(FIELD, RENAMED, UNREAD) \
  FIELD(Int, type)                                   \
  FIELD(Int, select_01)                              \
  FIELD(Int, select_02)                              \
  FIELD(Int, storyGroupId01)                         \
  FIELD(Int, storyGroupId02)

// `note` is a FIELD and is filled from its element, whereas the `note` of MapStory is UNREAD and
// stays without a value whatever the file carries.
#define RPG_FIELDS_Sound(FIELD, RENAMED, UNREAD) \
  FIELD(Text, res)                               \
  FIELD(Text, note)

// ---- Localization

#define RPG_FIELDS_LanguageText(FIELD, RENAMED, UNREAD) \
  FIELD(Text, zh_cn)                                    \
  FIELD(Text, zh_tw)                                    \
  FIELD(Text, en)                                       \
  FIELD(Text, de)                                       \
  FIELD(Text, es)

// ---- Combat, items and growth

#define RPG_FIELDS_BagObj(FIELD, RENAMED, UNREAD) \
  FIELD(Int, name)                                \
  FIELD(Int, description)                         \
  FIELD(Int, type)                                \
  FIELD(Text, res)                                \
  FIELD(Int, buy_price)                           \
  FIELD(Int, sell_price)                          \
  FIELD(Int, connect_id)                          \
  FIELD(Int, page_equip)                          \
  FIELD(Int, page_throw)                          \
  FIELD(Int, page_use)                            \
  FIELD(Int, is_sell)                             \
  FIELD(Int, npc9)                                \
  FIELD(Int, npc19)                               \
  FIELD(Int, npc27)                               \
  FIELD(Int, npc60)                               \
  FIELD(Int, npc58)                               \
  FIELD(Int, npc57)                               \
  FIELD(Int, npc70)                               \
  FIELD(Int, npc77)                               \
  FIELD(Int, npc78)                               \
  FIELD(Int, npc96)                               \
  FIELD(Int, npc95)                               \
  FIELD(Int, npc105)                              \
  FIELD(Int, npc123)                              \
  FIELD(Int, npc125)                              \
  FIELD(Int, npc126)                              \
  FIELD(Int, npc138)                              \
  FIELD(Int, npc143)                              \
  FIELD(Int, npc144)                              \
  FIELD(Int, npc37)

// An Int has no absent state as a Text has: a monster_03 that nothing filled and one written as 0
// both read 0. Code that must tell the two apart cannot do so from the record.
#define RPG_FIELDS_Battle(FIELD, RENAMED, UNREAD) \
  FIELD(Int, monster_01)                          \
  FIELD(Int, monster_02)                          \
  FIELD(Int, monster_03)                          \
  FIELD(Int, is_escape)                           \
  FIELD(Int, switch_on)                           \
  FIELD(Int, switch_off)                          \
  FIELD(Int, map_id)                              \
  FIELD(Int, type)                                \
  FIELD(Int, object_01)                           \
  FIELD(Int, object_02)                           \
  FIELD(Int, object_03)                           \
  FIELD(Text, note)                               \
  FIELD(Int, storyGroupId)                        \
  FIELD(Int, soundId)

// The eight members follow one another but are no array, and stepping a pointer from monster_01 to
// monster_02 is undefined behaviour. A loop over them needs an explicit list, for example of
// member pointers such as &Cfg_MapMonster::monster_01.
#define RPG_FIELDS_MapMonster(FIELD, RENAMED, UNREAD) \
  FIELD(Int, monster_01)                              \
  FIELD(Int, monster_02)                              \
  FIELD(Int, monster_03)                              \
  FIELD(Int, monster_04)                              \
  FIELD(Int, monster_05)                              \
  FIELD(Int, monster_06)                              \
  FIELD(Int, monster_07)                              \
  FIELD(Int, monster_08)

// Two members differ from their elements: `exp` fills Exp and `object` fills obj. Level keeps the
// lower-case `exp`, so the two records differ in case for the same element name. objectProb is the
// one Float in the list; the other numbers are Ints, whose division truncates, so an `at` of 7
// halved gives 3 unless it is converted first.
#define RPG_FIELDS_Monster(FIELD, RENAMED, UNREAD) \
  FIELD(Text, name)                                \
  FIELD(Text, res)                                 \
  FIELD(Int, lv)                                   \
  FIELD(Int, at)                                   \
  FIELD(Int, df)                                   \
  FIELD(Int, shenFa)                               \
  FIELD(Int, lingLi)                               \
  FIELD(Int, xingYun)                              \
  FIELD(Int, iq)                                   \
  FIELD(Int, money)                                \
  RENAMED(Int, Exp, exp)                           \
  FIELD(Int, hp)                                   \
  FIELD(Int, mp)                                   \
  RENAMED(Int, obj, object)                        \
  FIELD(Float, objectProb)                         \
  FIELD(Int, stealObject)                          \
  FIELD(Int, maxStealNum)                          \
  FIELD(Int, camp)                                 \
  FIELD(Int, mianYi)                               \
  FIELD(Int, puGongBuff)                           \
  FIELD(Int, buffKeep)                             \
  FIELD(Int, skill_01)                             \
  FIELD(Int, skill_02)                             \
  FIELD(Int, skill_03)                             \
  FIELD(Int, skill_04)                             \
  FIELD(Int, skill_05)                             \
  FIELD(Int, skill_06)                             \
  FIELD(Int, skill_07)                             \
  FIELD(Int, skill_08)                             \
  FIELD(Int, skill_09)                             \
  FIELD(Int, skill_10)                             \
  FIELD(Int, skill_11)

// `jiYun` is the name here and in UseObject, while Monster and Level have `xingYun`. A template
// that reads one of these names will not compile for a record that has the other.
#define RPG_FIELDS_Equipment(FIELD, RENAMED, UNREAD) \
  FIELD(Text, name)                                  \
  FIELD(Int, role01)                                 \
  FIELD(Int, role02)                                 \
  FIELD(Int, role03)                                 \
  FIELD(Int, mianYi)                                 \
  FIELD(Int, buff)                                   \
  FIELD(Int, buffKeep)                               \
  FIELD(Int, type)                                   \
  FIELD(Int, maxHp)                                  \
  FIELD(Int, maxMp)                                  \
  FIELD(Int, at)                                     \
  FIELD(Int, df)                                     \
  FIELD(Int, shenFa)                                 \
  FIELD(Int, lingLi)                                 \
  FIELD(Int, jiYun)                                  \
  FIELD(Int, isSingle)

// maxHp and hp are separate fields, as are maxMp and mp, and this is the one table with both
// kinds: Equipment and Level have only the max pair, Monster only hp and mp. Take care to read the
// intended one, since all four are Ints and a mix-up compiles.
#define RPG_FIELDS_UseObject(FIELD, RENAMED, UNREAD) \
  FIELD(Int, name)                                   \
  FIELD(Int, battleUseOnly)                          \
  FIELD(Int, type)                                   \
  FIELD(Int, maxHp)                                  \
  FIELD(Int, maxMp)                                  \
  FIELD(Int, at)                                     \
  FIELD(Int, df)                                     \
  FIELD(Int, shenFa)                                 \
  FIELD(Int, lingLi)                                 \
  FIELD(Int, jiYun)                                  \
  FIELD(Int, hp)                                     \
  FIELD(Int, mp)                                     \
  FIELD(Float, gongEff)                              \
  FIELD(Int, gongHuihe)                              \
  FIELD(Float, fangEff)                              \
  FIELD(Int, fangHuihe)                              \
  FIELD(Float, suEff)                                \
  FIELD(Int, suHuihe)                                \
  FIELD(Int, buffRemove)                             \
  FIELD(Text, note)

// Int is signed, so hpChange can hold a change in either direction. The record does not say which
// sign harms and which heals; that is up to the code that applies it.
#define RPG_FIELDS_Throw(FIELD, RENAMED, UNREAD) \
  FIELD(Int, name)                               \
  FIELD(Int, type)                               \
  FIELD(Int, hpChange)                           \
  FIELD(Int, buff)                               \
  FIELD(Int, buffKeep)                           \
  FIELD(Int, desc)

// The Eff and Huihe members are those of UseObject with each pair swapped: gongHuihe comes before
// gongEff here and after it there. One is an Int and the other a Float, so values listed by
// position for one record do not fit the other.
#define RPG_FIELDS_Skill(FIELD, RENAMED, UNREAD) \
  FIELD(Int, name)                               \
  FIELD(Int, costMp)                             \
  FIELD(Int, type)                               \
  FIELD(Int, hpChange)                           \
  FIELD(Int, buff)                               \
  FIELD(Int, buffKeep)                           \
  FIELD(Int, buffRemove)                         \
  FIELD(Int, gongHuihe)                          \
  FIELD(Float, gongEff)                          \
  FIELD(Int, fangHuihe)                          \
  FIELD(Float, fangEff)                          \
  FIELD(Int, suHuihe)                            \
  FIELD(Float, suEff)                            \
  FIELD(Int, mapUse)                             \
  FIELD(Int, soundId)                            \
  FIELD(Int, desc)

// The three heroes' skill catalogues share one shape.
#define RPG_FIELDS_HeroSkills(FIELD, RENAMED, UNREAD) \
  FIELD(Int, skillId)                                 \
  FIELD(Int, lv_limit)                                \
  FIELD(Int, switch_id)
// The alias takes no parameters of its own: it expands to RPG_FIELDS_HeroSkills, which then picks
// up the argument list that follows in RPG_DECLARE_RECORD. The fields are written once, yet each
// hero still gets its own record type and table.
#define RPG_FIELDS_Hero01Skills RPG_FIELDS_HeroSkills
// A field added to the shared list reaches all three heroes. To give one of them a different
// shape, replace its alias with a list of its own.
#define RPG_FIELDS_Hero02Skills RPG_FIELDS_HeroSkills
// Equal fields do not make equal types: a Cfg_Hero03Skills does not convert to a Cfg_Hero01Skills,
// so a function for any hero's row has to be a template or take the field values.
#define RPG_FIELDS_Hero03Skills RPG_FIELDS_HeroSkills

// Even a table with one field needs a list under exactly this name, because RPG_DECLARE_RECORD
// builds it by pasting RPG_FIELDS_ and the table's name. An X(...) entry without a matching list
// does not compile.
#define RPG_FIELDS_HeJi(FIELD, RENAMED, UNREAD) FIELD(Int, skillId)

// The Ints end at 2147483647, and signed overflow is undefined behaviour, so code that adds up exp
// or the rewards over many rows should do it in a wider type.
#define RPG_FIELDS_Level(FIELD, RENAMED, UNREAD) \
  FIELD(Int, maxHp)                              \
  FIELD(Int, maxMp)                              \
  FIELD(Int, at)                                 \
  FIELD(Int, df)                                 \
  FIELD(Int, learnSkill)                         \
  FIELD(Int, shenFa)                             \
  FIELD(Int, lingLi)                             \
  FIELD(Int, xingYun)                            \
  FIELD(Int, exp)                                \
  FIELD(Int, reward_exp)                         \
  FIELD(Int, reward_gold)

// This table is last in load order, so a fault in any earlier table stops ConfigTables::load
// before it and leaves it empty.
#define RPG_FIELDS_AdStore(FIELD, RENAMED, UNREAD) \
  FIELD(Int, objId)                                \
  FIELD(Int, price)                                \
  FIELD(Int, desc)

// ---- The records

#define RPG_RECORD_MEMBER(type, member, ...) field::type member{};
// Makes one struct from one list; HeJi becomes `struct Cfg_HeJi : BaseData<Cfg_HeJi> { field::Int
// skillId{}; };`. The same member macro serves as FIELD, RENAMED and UNREAD, since the three
// differ only in how a file fills them, and its `...` swallows the element name that RENAMED adds.
// The `{}` starts numbers at 0 and texts without a value.
#define RPG_DECLARE_RECORD(Name)                                               \
  struct Cfg_##Name : BaseData<Cfg_##Name> {                                   \
    RPG_FIELDS_##Name(RPG_RECORD_MEMBER, RPG_RECORD_MEMBER, RPG_RECORD_MEMBER) \
  };
// This has to stand below all the field lists: a list macro not yet defined here would be left
// unexpanded and break the struct. There is no semicolon, as each struct brings its own.
RPG_CONFIG_TABLES(RPG_DECLARE_RECORD)
#undef RPG_DECLARE_RECORD
#undef RPG_RECORD_MEMBER

}  // namespace game
