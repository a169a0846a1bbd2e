// A booted game standing on a small map with the map menu open, over tables of items to use and to wear:
// the bag and equipment pages as the player reaches them. Heroes have 100 HP and 50 MP; hero 0 wears item 89
// in slot 4 (no bonuses, sells for 30).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/save/save_sys.h"
#include "map_fixture.h"

namespace testing_support {

// A BagObj row: its name text is 2000 + id.
inline std::string bagObjRow(int id, int type, int pageEquip, int buyPrice = 0, int sellPrice = 0) {
  // The name field is a text id and not the name itself: item 151 asks for text 2151 (Herb), item
  // 60 for text 2060 (Iron Ring).
  const std::string i = std::to_string(id);
  return "<row id=\"" + i + "\"><name>" + std::to_string(2000 + id) + "</name><type>" + std::to_string(type) +
         "</type><res>Img/Icon/Item/item_151</res><buy_price>" + std::to_string(buyPrice) +
         "</buy_price><sell_price>" + std::to_string(sellPrice) + "</sell_price><page_equip>" +
         std::to_string(pageEquip) + "</page_equip></row>\n";
}

inline TableTexts partyTables() {
  std::string texts = "<skipped/>\n";
  for (auto [id, en] : std::initializer_list<std::pair<int, const char*>>{{1, "Ash"},
                                                                          {2, "Lin"},
                                                                          {3, "Sela"},
                                                                          {25, "Ring"},
                                                                          {29, "Price"},
                                                                          {30, "Equip"},
                                                                          {31, "Items"},
                                                                          {32, "Use"},
                                                                          {1822, "Count"},
                                                                          {1833, "OK"},
                                                                          {1835, " wears it"},
                                                                          {1841, "Not for this hero"},
                                                                          {1842, "Used!"},
                                                                          {1878, "Not here"},
                                                                          {2151, "Herb"},
                                                                          {2060, "Iron Ring"}})
    texts += "<row id=\"" + std::to_string(id) + "\"><en>" + en + "</en></row>\n";
  std::string bag;
  // Each usable item needs a row here and one of the same id in UseObject further down. These are
  // bought for 20 and, with no sell price given, carry a sell price of 0.
  for (int id : {151, 152, 153, 154, 155, 156, 164, 181}) bag += bagObjRow(id, 18, 0, 20);
  // 157 and 216 have no UseObject or Equipment row: they can lie in the bag, but no table says
  // what using or wearing them does.
  bag += bagObjRow(157, 5, 0) + bagObjRow(216, 0, 0);
  for (int id : {60, 61, 62, 63, 64}) bag += bagObjRow(id, 10, 1, 100, 50);
  bag += bagObjRow(89, 10, 1, 60, 30);
  auto use = [](int id, const std::string& fields) {
    return "<row id=\"" + std::to_string(id) + "\">" + fields + "</row>\n";
  };
  auto wear = [](int id, int type, const std::string& fields) {
    return "<row id=\"" + std::to_string(id) + "\"><type>" + std::to_string(type) + "</type>" + fields +
           "</row>\n";
  };
  // The role fields count from 1 and the hero indexes from 0, so role02 stands for hero 1. A row
  // that leaves a role out is not for that hero: item 89, with role01 alone, suits hero 0 only.
  const std::string everyone = "<role01>1</role01><role02>1</role02><role03>1</role03>";
  return {
      {"LanguageText", table(texts)},
      {"Monster",
       table("<row id=\"64\"><hp>100</hp><mp>50</mp><at>10</at><df>5</df></row>\n"
             "<row id=\"65\"><hp>100</hp><mp>50</mp></row>\n<row id=\"66\"><hp>100</hp><mp>50</mp></row>\n")},
      {"BagObj", table(bag)},
      // 151 herb, 152 potion, 153 tonic (permanent), 154 bad brew, 155 party salve, 156 for battles only;
      // 181 and 164 restore a little by their fields but fill HP or MP by their own rule.
      {"UseObject",
       table(use(151, "<type>1</type><hp>50</hp>") + use(152, "<type>1</type><hp>30</hp><mp>4</mp>") +
             use(153, "<type>3</type><maxHp>10</maxHp><at>2</at>") + use(154, "<type>1</type><hp>-50</hp>") +
             use(155, "<type>2</type><hp>40</hp><mp>10</mp>") +
             use(156, "<battleUseOnly>1</battleUseOnly><type>1</type><hp>99</hp>") +
             use(181, "<type>1</type><hp>5</hp><mp>5</mp>") +
             use(164, "<type>1</type><hp>5</hp><mp>5</mp>"))},
      // 60 and 61 are rings (slot 0 or 1), 62 fits slot 1 only, 63 only hero 1 may wear, 64 names slot 9.
      {"Equipment", table(wear(60, 0, everyone + "<maxHp>20</maxHp><df>2</df>") +
                          wear(61, 0, everyone + "<maxHp>5</maxHp><at>1</at>") + wear(62, 1, everyone) +
                          wear(63, 4, "<role02>1</role02><at>9</at>") + wear(64, 9, everyone + "<at>3</at>") +
                          wear(89, 4, "<role01>1</role01>"))},
      {"Map", table("<row id=\"2\"><res>Prefabs/Map/Test</res></row>\n"
                    "<row id=\"109\"><res>Prefabs/Map/Test</res></row>\n"
                    "<row id=\"111\"><res>Prefabs/Map/Test</res></row>\n"
                    "<row id=\"119\"><res>Prefabs/Map/Test</res></row>\n"
                    "<row id=\"121\"><res>Prefabs/Map/Test</res></row>\n")},
  };
}

class PartyGame {
 public:
  // map_ has booted the game by the time this body runs. The order matters: press only takes a
  // button that is found and active, so the map has to be entered and its UI shown, with a frame
  // run, before Btn_Menu can be tapped.
  PartyGame() {
    map_.enter(2);
    ui().showMapUIWnd(true);
    frames(1);
    press("Btn_Menu");
  }

  void frames(int count) { map_.frames(count); }
  game::MapUISys& ui() { return *game::MapUISys::Instance; }
  game::SaveSys& save() { return *game::SaveSys::Instance; }
  // A reference into the live save data: a test that writes to it changes the running game's hero.
  // Indexes start at 0.
  game::HeroInfo& hero(int index) { return save().m_heroInfoArray[index]; }
  game::BagWnd& bagWnd() { return *game::BagSys::Instance->m_bagWnd.get(); }
  game::ChooseEquipWnd& chooser() { return *ui().m_chooseEquipWnd.get(); }

  // The first object named `name` below `within` (or anywhere), "Name[k]" for the k-th.
  engine::Object* find(std::string_view path, std::string_view within = {}) {
    // For "headIconArray[1]" the name is "headIconArray" and the index 1, the second match, as
    // counting starts at 0; stoul stops at the closing bracket. Without a bracket the whole path
    // is the name and the first match wins.
    const std::size_t bracket = path.find('[');
    const std::string_view name = path.substr(0, bracket);
    std::size_t index =
        bracket == std::string_view::npos ? 0 : std::stoul(std::string(path.substr(bracket + 1)));
    engine::Object* found = nullptr;
    for (engine::Object* root : map_.engine().roots()) {
      engine::Object* start = within.empty() ? root : root->findDescendant(within);
      if (start)
        start->walk([&](engine::Object& o) {
          // The index drops only on a name match and is not reset between roots, so k counts
          // through all of them in order. The walk goes on after a hit, and the test on found
          // keeps a later object from replacing it.
          if (!found && o.name() == name && index-- == 0) found = &o;
        });
      if (found) break;
    }
    return found;
  }
  bool shown(std::string_view path, std::string_view within = {}) {
    engine::Object* found = find(path, within);
    return found && found->activeInHierarchy();
  }
  std::string text(std::string_view path, std::string_view within = {}) {
    engine::Object* found = find(path, within);
    // A missing object gives a marker text, so a comparison fails with a readable message. An
    // object that is found must carry a Text component.
    return found ? found->getComponent<engine::Text>()->text : "<missing>";
  }
  // Taps a button as the player does and lets a frame pass.
  void press(std::string_view path, std::string_view within = {}) {
    // The assertions end this call only, not the test that made it: after a miss no click and no
    // frame happen, and the test goes on.
    engine::Object* found = find(path, within);
    ASSERT_NE(found, nullptr) << path;
    ASSERT_TRUE(found->activeInHierarchy()) << path << " is hidden";
    found->getComponent<engine::Button>()->click();
    frames(1);
  }
  // The item ids of the cells listed below a window, in order.
  std::vector<int> listed(std::string_view window) {
    // A window that is missing and one with no cells both give an empty list; children without a
    // BagItem are left out.
    std::vector<int> ids;
    if (engine::Object* content = find("Go_ScrollViewContent", window))
      for (const auto& cell : content->children())
        if (auto* item = cell->getComponent<game::BagItem>()) ids.push_back(item->getItemId());
    return ids;
  }
  // The bag page on tab `tab` (0 equipment, 1 items), hero `heroIndex` chosen.
  void openBag(int tab, int heroIndex = 0) {
    // Starts from the open map menu, as the constructor leaves it. For hero 0 no portrait is
    // tapped, which relies on the page opening with hero 0 chosen. Page buttons are looked up
    // inside BagWnd, so one of the same name elsewhere is not hit.
    press("m_btnArray[1]");
    if (heroIndex != 0) press("headIconArray[" + std::to_string(heroIndex) + "]");
    press(tab == 0 ? "Btn_Page01" : "Btn_Page02", "BagWnd");
  }
  void setBag(std::initializer_list<std::pair<int, int>> entries) {
    for (auto [id, count] : entries) save().setBagObjNum(id, count);
  }
  // Looks at visibility first, so words left over in a hidden notice window do not count as a
  // notice.
  std::string notice() { return shown("TiShiWnd") ? text("Text_Msg", "TiShiWnd") : ""; }

 private:
  MapGame map_{partyTables()};
};

}  // namespace testing_support
