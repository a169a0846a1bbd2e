// The effects of the groups that end with no battle, choice or hint.
#include <algorithm>
#include <array>

#include "game/core/saturating.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// The map characters whose shop groups 250 to 264 open, in group order.
constexpr std::array<int, 15> kBuyNpcFrom250 = {57,  70,  96, 126, 138, 58,  78, 105,
                                                123, 143, 60, 77,  95,  125, 144};

}  // namespace

void StorySys::takeItem(int objId, int count) {
  SaveSys& save = *SaveSys::Instance;
  const int held = save.getBagObjNum(objId);
  // Takes what there is: with 1 held and a count of 2, 0 remain. Nothing is written when none is
  // held.
  if (held > 0) save.setBagObjNum(objId, std::max(0, held - count));
}

void StorySys::giveItem(int objId, int count) {
  // Id 0 means no item, so a caller can pass a row's item field without testing it.
  if (objId == 0) return;
  SaveSys& save = *SaveSys::Instance;
  save.setBagObjNum(objId, satAdd(save.getBagObjNum(objId), count));
}

// Ranges of groups are handled first, single groups in the switch. The result does not simply tell
// whether another group was started: 188 and 312 return true without playing one, and 247 plays
// group 22 but returns false.
bool StorySys::applyGroupEffect(int g) {
  SaveSys& save = *SaveSys::Instance;
  if (g >= 250 && g <= 264) {
    // The group number indexes the table: 250 gives 57, 253 gives 126 and 264 gives 144. The range
    // tested above must match the table's 15 entries.
    showBuyWnd(kBuyNpcFrom250[static_cast<std::size_t>(g - 250)]);
    return false;
  }
  if (g >= 282 && g <= 289) {
    // 282 leads to 290 and 289 to 297, so the next group is outside this range.
    setCurSoryGroupId(g + 8);
    return true;
  }
  if (g >= 195 && g <= 200) {
    setCurSoryGroupId(301);
    return true;
  }
  // Warps reload the map scene while the follow-on group shows: the window lives on the game root.
  auto warpAndPlay = [this](int mapId, engine::Vec2 pos, int next) {
    warpMap(mapId, pos);
    setCurSoryGroupId(next);
    return true;
  };
  auto play = [this](int next) {
    setCurSoryGroupId(next);
    return true;
  };
  switch (g) {
    case 15:
      save.setBagObjNum(214, 0);
      return false;
    case 19:
      showBuyWnd(9);
      return false;
    case 20:
      // Every slot, joined or not.
      for (int i = 0; i < kHeroCount; ++i)
        save.setRoleCurHp(i, save.m_heroInfoArray[static_cast<std::size_t>(i)].m_maxHp);
      return false;
    case 45:
      showBuyWnd(27);
      return false;
    case 58:
      addTiShi(2);
      return false;
    case 61:
      return warpAndPlay(32, {-1.46f, 7.02f}, 62);
    case 64:
      return warpAndPlay(31, {52.5f, -32.54f}, 65);
    case 92:
      takeItem(206, 1);
      return false;
    case 96:
    case 97:
      return play(322);
    case 115:
      showBuyWnd(19);
      return false;
    case 116:
      showSellWnd(69);
      return false;
    case 127:
      return warpAndPlay(97, {-0.49f, 3.04f}, 128);
    // One link of a chain through this switch: 129 plays 273, which leads to 130, then 131 and
    // 132.
    case 129:
      return warpAndPlay(97, {-0.49f, 3.04f}, 273);
    case 130:
      return warpAndPlay(95, {3.53f, 0}, 131);
    case 131:
      return play(132);
    case 135:
      return play(136);
    case 162:
      return warpAndPlay(103, {2.51f, -1.38f}, 163);
    case 180:
      // 180 and 182 test each other's entry, so 299 plays only once the other one reads 1; until
      // then nothing follows.
      return getStoryDate(182) == 1 && play(299);
    case 182:
      return getStoryDate(180) == 1 && play(299);
    case 188:
      // Two are needed: with 1 held none is taken and hint 9 shows, with 3 held 1 remains.
      if (save.getBagObjNum(187) < 2)
        addTiShi(9);
      else
        takeItem(187, 2);
      return true;
    case 217:
      save.m_fri02 = 0;
      return play(218);
    case 238:
      return play(308);
    case 241:
    case 242:
    case 244:
      return play(306);
    case 243:
      return play(307);
    case 247:
      enterMap(15, {-5, 1.95f});
      setCurSoryGroupId(22);
      return false;
    case 265:
      showSellWnd(104);
      return false;
    case 266:
      showSellWnd(139);
      return false;
    case 267:
      showSellWnd(155);
      return false;
    case 272:
      return play(127);
    case 273:
      return play(130);
    case 305:
      // The shop opens even if the item is not held, since takeItem then does nothing.
      takeItem(209, 1);
      showBuyWnd(37);
      return false;
    case 312:
      setStoryDate(111, 1);
      return true;
    case 318:
      // An item missing among these three is passed over and does not hold back the gifts and
      // skills below.
      for (int objId : {207, 208, 209}) takeItem(objId, 1);
      for (int objId : {33, 119, 218}) giveItem(objId, 1);
      learnSkill(0, 96);
      learnSkill(0, 11);
      addTiShi(43);
      return false;
    case 319:
      return play(320);
    default:
      return false;
  }
}

}  // namespace game
