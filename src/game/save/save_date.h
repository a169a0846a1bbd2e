// The snapshot of one save, and the ordered int-to-int map that the bag and the story switches use.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "game/save/hero_info.h"

namespace game {

// A map from int to int that walks its entries in the order in which each key first entered. Entries are
// never removed one by one: a bag count that falls to 0 keeps its place in the list.
class IntDic {
 public:
  using Entry = std::pair<int, int>;

  // The value of the key, or null when it has no entry.
  const int* find(int key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  bool contains(int key) const { return index_.contains(key); }
  // Adds or replaces; a new key goes last.
  void set(int key, int value) {
    const auto [found, added] = index_.try_emplace(key, entries_.size());
    if (added)
      entries_.emplace_back(key, value);
    else
      entries_[found->second].second = value;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const IntDic& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<int, std::size_t> index_;  // key → its place in entries_
};

// What a save file holds beyond the lists it reads from their holders. A new snapshot is all zeros and empty.
struct SaveDate {
  int m_fri01 = 0;
  int m_fri02 = 0;
  int m_moneyNum = 0;
  int m_adNum = 0;
  int m_curMapId = 0;
  float m_heroPosX = 0;
  float m_heroPosY = 0;
  std::array<HeroInfo, kHeroCount> m_heroInfoArray{};
  IntDic m_BagDic;
  std::vector<int> m_GetHideObjList;
  std::vector<int> _hero01SkillVec;
  std::vector<int> _hero02SkillVec;
  std::vector<int> _hero03SkillVec;
  IntDic _heroStoryDate;
  int m_year = 0;
  int m_month = 0;
  int m_day = 0;
  int m_hour = 0;
  int m_minute = 0;
  int m_second = 0;

  // Writes the moment of saving into the six date fields.
  void setSavedAt(const engine::LocalTime& time) {
    m_year = time.year;
    m_month = time.month;
    m_day = time.day;
    m_hour = time.hour;
    m_minute = time.minute;
    m_second = time.second;
  }

  bool operator==(const SaveDate&) const = default;
};

}  // namespace game
