// What each table looks like, as data: its name, where its rows start and its fields (element, member name,
// type and the member itself), made from the field lists in config_records.h. The loader reads by it; the
// content checker and the docs can walk it.
#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "game/config/config_records.h"

namespace game {

enum class FieldType { Int, Float, Text };  // the order of Field::member's alternatives

template <class Record>
struct Field {
  std::string_view element;  // the element that fills it; empty when no element does
  std::string_view name;     // the member's name
  std::variant<field::Int Record::*, field::Float Record::*, field::Text Record::*> member;

  constexpr FieldType type() const { return static_cast<FieldType>(member.index()); }
};

template <class Record>
struct TableInfo;

#define RPG_FIELD_INFO(type, member) Field<Record>{#member, #member, &Record::member},
#define RPG_RENAMED_INFO(type, member, element) Field<Record>{#element, #member, &Record::member},
#define RPG_UNREAD_INFO(type, member) Field<Record>{"", #member, &Record::member},
#define RPG_TABLE_INFO(Name)                                                   \
  template <>                                                                  \
  struct TableInfo<Cfg_##Name> {                                               \
    using Record = Cfg_##Name;                                                 \
    static constexpr std::string_view name = #Name;                            \
    static constexpr std::array fields{                                        \
        RPG_FIELDS_##Name(RPG_FIELD_INFO, RPG_RENAMED_INFO, RPG_UNREAD_INFO)}; \
  };
RPG_CONFIG_TABLES(RPG_TABLE_INFO)
#undef RPG_TABLE_INFO
#undef RPG_UNREAD_INFO
#undef RPG_RENAMED_INFO
#undef RPG_FIELD_INFO

// The first child node of LanguageText's root is never read, whatever it is; stored tables rely on it.
template <class Record>
inline constexpr bool kSkipsFirstNode = false;
template <>
inline constexpr bool kSkipsFirstNode<Cfg_LanguageText> = true;

// The table names in load order.
#define RPG_TABLE_NAME(Name) TableInfo<Cfg_##Name>::name,
inline constexpr std::array kTableNames{RPG_CONFIG_TABLES(RPG_TABLE_NAME)};
#undef RPG_TABLE_NAME

}  // namespace game
