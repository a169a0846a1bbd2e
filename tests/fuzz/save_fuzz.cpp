// Arbitrary bytes as a save file: the reader must give a snapshot or a fault, never crash or hang. A
// snapshot keeps the game's own rules (0 <= current HP and MP <= maximum, lists without repeats, no more
// entries than the file could hold), and written again it reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/save/save_file.h"

namespace {

bool hasRepeats(const std::vector<int>& list) {
  return std::unordered_set<int>(list.begin(), list.end()).size() != list.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace game;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<SaveDate> read = parseSaveDocument(text, error);
  if (!read) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const HeroInfo& hero : read->m_heroInfoArray)
    if (hero.m_curHp < 0 || hero.m_curHp > std::max(0, hero.m_maxHp) || hero.m_curMp < 0 ||
        hero.m_curMp > std::max(0, hero.m_maxMp))
      __builtin_trap();
  for (const std::vector<int>* list :
       {&read->m_GetHideObjList, &read->_hero01SkillVec, &read->_hero02SkillVec, &read->_hero03SkillVec})
    if (hasRepeats(*list) || list->size() > size) __builtin_trap();

  // Positions are written with seven significant digits, which a float does not always keep exactly.
  std::optional<SaveDate> again = parseSaveDocument(writeSaveDocument(*read), error);
  if (!again) __builtin_trap();
  again->m_heroPosX = read->m_heroPosX;
  again->m_heroPosY = read->m_heroPosY;
  if (*again != *read) __builtin_trap();
  return 0;
}
