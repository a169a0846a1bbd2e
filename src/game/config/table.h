// One table in memory: its rows by id, and in the order they stand in the file (some rules walk that order).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

template <class Record>
class Table {
 public:
  // The row with this id, or null.
  const Record* find(int id) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t slot = home(id);; slot = (slot + 1) & (slots_.size() - 1)) {
      const Slot& entry = slots_[slot];
      if (entry.row == kFree) return nullptr;
      if (entry.id == id) return &rows_[entry.row];
    }
  }
  bool contains(int id) const { return find(id) != nullptr; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // The rows in file order.
  auto begin() const { return rows_.cbegin(); }
  auto end() const { return rows_.cend(); }

  // Makes room for this many rows in all.
  void reserve(std::size_t rows) {
    rows_.reserve(rows);
    if (rows * 2 > slots_.size()) rehash(rows * 2);
  }

  // Adds a row with this id at the end, every other field zero or absent, for the loader to fill in place;
  // null, changing nothing, when the id is taken. Only the loader adds rows, before anyone looks a row up, so
  // the addresses that find() gives stay valid.
  Record* addRow(std::int32_t id) {
    if (contains(id)) return nullptr;
    if ((rows_.size() + 1) * 2 > slots_.size()) rehash((rows_.size() + 1) * 2);
    place(id, std::uint32_t(rows_.size()));
    Record& row = rows_.emplace_back();
    row.Id = id;
    return &row;
  }
  // The same with the row read already; false when its id is taken.
  bool add(Record&& record) {
    Record* row = addRow(record.Id);
    if (row) *row = std::move(record);
    return row != nullptr;
  }

 private:
  // An open-addressing index from id to row: one allocation, no node per row.
  struct Slot {
    std::int32_t id;
    std::uint32_t row;
  };
  static constexpr std::uint32_t kFree = ~std::uint32_t{0};

  std::size_t home(int id) const {
    // Fibonacci hashing spreads consecutive ids, the usual case, over the whole index.
    return std::size_t((std::uint64_t(std::uint32_t(id)) * 0x9E3779B97F4A7C15u) >> shift_);
  }
  void place(std::int32_t id, std::uint32_t row) {
    std::size_t slot = home(id);
    while (slots_[slot].row != kFree) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = {id, row};
  }
  void rehash(std::size_t atLeast) {
    std::size_t size = 16;
    int bits = 4;
    for (; size < atLeast; size *= 2) ++bits;
    slots_.assign(size, Slot{0, kFree});
    shift_ = 64 - bits;
    for (std::uint32_t row = 0; row < rows_.size(); ++row) place(rows_[row].Id, row);
  }

  std::vector<Record> rows_;
  std::vector<Slot> slots_;  // a power of two in size, at most half full
  int shift_ = 64;
};

}  // namespace game
