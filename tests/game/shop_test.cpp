/*
 * Checks buying and selling, from the BagObj table to the money and the bag. The fixture boots a
 * game on tables of its own, opens a shop window and sets its shopkeeper, then works the handlers
 * directly. A selected item passes through BagSys, which the windows share, and a quantity belongs
 * to the current selection and returns to 0 when that changes. Confirming checks the money or the
 * held count and then updates SaveSys. The final test reaches the same windows through story
 * groups and checks that an open shop keeps the map busy.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/input.h"
#include "game/core/res_svc.h"
#include "game/map/map_busy.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/shop_stock.h"
#include "game/story/story_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// Rope is sold by the smith (9) and the apothecary (27); the lamp, dear enough to wrap a 32-bit total, by the
// smith; the relic, which the shops never buy, by shopkeeper 37 alone; the dart, worth the most a price can
// say, by the grocer (19). The charm is sold nowhere. The grocer's neighbour 57 has a column that is 0
// throughout.
std::string item(int id, const std::string& fields) {
  // The name is a LanguageText id, 500 above the item's own: item 40 is called by text row 540,
  // "Rope".
  return "<row id=\"" + std::to_string(id) + "\"><name>" + std::to_string(500 + id) + "</name>" + fields +
         "</row>\n";
}

std::map<std::string, std::string> shopTables() {
  std::string texts = "<skipped/>\n";
  for (const auto& [id, words] : std::vector<std::pair<int, const char*>>{{29, "Price"},
                                                                          {1849, "Smithy"},
                                                                          {1850, "Apothecary"},
                                                                          {1851, "Grocer"},
                                                                          {1852, "Pawnshop"},
                                                                          {1854, "Buy"},
                                                                          {1855, "Sell"},
                                                                          {1856, "Close"},
                                                                          {1857, "Buying"},
                                                                          {1858, "Total"},
                                                                          {1859, "Money"},
                                                                          {1860, "Not enough money."},
                                                                          {1861, "Selling"},
                                                                          {540, "Rope"},
                                                                          {541, "Lamp"},
                                                                          {542, "Relic"},
                                                                          {543, "Dart"},
                                                                          {544, "Charm"},
                                                                          {700, "Here you are."}})
    texts += "<row id=\"" + std::to_string(id) + "\"><en>" + words + "</en></row>\n";
  // With min and max both 1, each group consists of the single Story row 1, so one key press is
  // enough to end it.
  std::string groups;
  for (int id : {19, 45, 115, 116})
    groups += "<row id=\"" + std::to_string(id) + "\"><min>1</min><max>1</max></row>\n";
  return {
      {"LanguageText", table(texts)},
      {"BagObj",
       table(item(40,
                  "<buy_price>40</buy_price><sell_price>15</sell_price><is_sell>1</is_sell>"
                  "<npc9>1</npc9><npc27>1</npc27>") +
             item(41,
                  "<buy_price>1000000</buy_price><sell_price>500000</sell_price><is_sell>1</is_sell>"
                  "<npc9>1</npc9>") +
             item(42, "<buy_price>5</buy_price><sell_price>5</sell_price><npc37>1</npc37>") +
             item(43,
                  "<buy_price>2147483647</buy_price><sell_price>2147483647</sell_price>"
                  "<is_sell>1</is_sell><npc19>1</npc19>") +
             item(44, "<sell_price>7</sell_price><is_sell>1</is_sell>"))},
      {"Story", table("<row id=\"1\"><strWords>700</strWords></row>\n")},
      {"StoryGroup", table(groups)},
  };
}

struct ShopTest : ::testing::Test {
  GameFixture game{shopTables()};

  void SetUp() override {
    game.boot();
    game.frames(2);
  }
  MapUISys& ui() { return *MapUISys::Instance; }
  SaveSys& save() { return *SaveSys::Instance; }
  BuyWnd& buy() { return *ui().m_buyWnd.get(); }
  SellWnd& sell() { return *ui().m_sellWnd.get(); }
  // Tests call this again without hiding the window, so setNpcId has to replace the previous
  // shopkeeper's list, selection, title and portrait.
  BuyWnd& openBuy(int npcId) {
    ui().showBuyWnd(true);
    buy().setNpcId(npcId);
    return buy();
  }
  // Shopkeeper 69 has no column in BagObj. The sell list is built from the bag, so no stock is
  // needed.
  SellWnd& openSell() {
    ui().showSellWnd(true);
    sell().setNpcId(69);
    return sell();
  }
  engine::Object& part(const char* window, const char* name) {
    engine::Object* found = game.engine().find(window)->findDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string text(const char* window, const char* name) {
    return part(window, name).getComponent<engine::Text>()->text;
  }
  bool usable(const char* window, const char* name) {
    return part(window, name).getComponent<engine::Button>()->interactable;
  }
  bool panelShown(const char* window) { return part(window, "ItemInfoLayer").activeSelf(); }
  bool noticeShown() { return ui().m_tiShiWnd->object().activeSelf(); }
  // A selection made in any list of bag items.
  void select(int objId) { BagSys::Instance->setCurSelectBagObjId(objId); }
};

TEST_F(ShopTest, StockComesFromTheShopkeepersColumnInTableOrder) {
  const struct {
    int npcId;
    std::vector<int> stock;
  } cases[] = {
      {9, {40, 41}}, {27, {40}}, {19, {43}}, {37, {42}}, {57, {}},  // a column of zeros
      {69, {}},                                                     // no column at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("shopkeeper " + std::to_string(c.npcId));
    // The stock function is checked on its own first, then through the window, which has to list
    // the same ids in the same order.
    EXPECT_EQ(buyStock(ResSvc::Instance->cfgDic_BagObj, c.npcId), c.stock);
    EXPECT_EQ(openBuy(c.npcId).listedItems(), c.stock);
    // The first item is selected on opening; -1 stands for no selection and goes with a hidden
    // item panel.
    EXPECT_EQ(buy().getSelectItemId(), c.stock.empty() ? -1 : c.stock.front());
    EXPECT_EQ(panelShown("BuyWnd"), !c.stock.empty());
    // The close button reads right in an empty shop too.
    EXPECT_EQ(text("BuyWnd", "Text_BtnCancle"), "Close");
  }
}

TEST_F(ShopTest, TheSellListHoldsEveryHeldItemTheShopsTakeInBagOrder) {
  // 40 is held no more, 42 is never bought however many are held, 99 has no row.
  for (const auto& [objId, count] :
       std::vector<std::pair<int, int>>{{44, 1}, {42, 50}, {40, 0}, {99, 3}, {41, 2}})
    save().setBagObjNum(objId, count);
  // 44 comes before 41 although its id is higher, because the list follows the order in which
  // items entered the bag.
  EXPECT_EQ(openSell().listedItems(), (std::vector<int>{44, 41}));
  EXPECT_EQ(sell().getSelectItemId(), 44);
  EXPECT_EQ(text("SellWnd", "Text_Price"), "Price: 7");
}

TEST_F(ShopTest, StoreTypesGiveTitleAndPortraitAndShopkeeper37AlwaysLooksLikeTypeZero) {
  const struct {
    int npcId;
    const char* title;
    const char* portrait;
  } cases[] = {
      {9, "Smithy", "Img/Anim/Role/npc_032_down"},      {19, "Grocer", "Img/Anim/Role/npc_011_down"},
      {27, "Apothecary", "Img/Anim/Role/npc_032_down"}, {37, "Apothecary", "Img/Anim/Role/npc_032_down"},
      {19, "Grocer", "Img/Anim/Role/npc_011_down"},     {37, "Apothecary", "Img/Anim/Role/npc_032_down"},
  };
  // The window stays open throughout. Shopkeeper 37 comes once after the apothecary and once after
  // the grocer, so a title or portrait left over from the one before would be caught the second
  // time.
  for (const auto& c : cases) {
    openBuy(c.npcId);
    EXPECT_EQ(text("BuyWnd", "Text_Tittle"), c.title) << c.npcId;
    EXPECT_EQ(part("BuyWnd", "Img_Role").getComponent<engine::Image>()->spritePath(), c.portrait) << c.npcId;
  }
  openSell();
  EXPECT_EQ(text("SellWnd", "Text_Tittle"), "Pawnshop");
  EXPECT_EQ(part("SellWnd", "Img_Role").getComponent<engine::Image>()->spritePath(),
            "Img/Anim/Role/npc_011_down");
}

TEST_F(ShopTest, BuyingThreeAtFortyNeedsOneHundredTwentyMoney) {
  const struct {
    int money, quantity;
    int moneyAfter, bagAfter;
    bool refused;
  } cases[] = {
      {100, 3, 100, 0, true}, {120, 3, 0, 3, false}, {0, 0, 0, 0, false},  // nothing bought costs nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.quantity) + " with " + std::to_string(c.money));
    // The cases share one game, so the bag, the money and the notice are reset for each. No frames
    // run in between, so the notice of the refused purchase would otherwise still be up in the
    // next case.
    save().m_BagDic.clear();
    save().setMoneyNum(c.money);
    ui().showTiShiWnd(false);
    openBuy(9);
    ASSERT_EQ(buy().getSelectItemId(), 40);
    for (int i = 0; i < c.quantity; ++i) buy().onBtnAddClicked();
    // Three at 40 come to 120, so 100 is refused and 120 leaves exactly 0.
    EXPECT_EQ(text("BuyWnd", "Text_TotalPrice"), "Total: " + std::to_string(c.quantity * 40));
    buy().onBtnSureClicked();
    EXPECT_EQ(save().getMoneyNum(), c.moneyAfter);
    EXPECT_EQ(save().getBagObjNum(40), c.bagAfter);
    // A refusal, like a purchase of nothing, must not leave an entry with count 0 in the bag.
    EXPECT_EQ(save().m_BagDic.contains(40), c.bagAfter > 0);
    EXPECT_EQ(noticeShown(), c.refused);
    if (c.refused) {
      EXPECT_EQ(text("TiShiWnd", "Text_Msg"), "Not enough money.");
    }
    // A purchase starts the quantity afresh and shows the money left; a refusal keeps both.
    EXPECT_EQ(buy().getSelectItemNum(), c.refused ? c.quantity : 0);
    EXPECT_EQ(text("BuyWnd", "Text_TotalMoney"), "Money: " + std::to_string(c.moneyAfter));
  }
}

TEST_F(ShopTest, ATotalBeyondThirtyTwoBitsIsRefusedAndShownAsItIs) {
  save().setMoneyNum(500);
  openBuy(9);
  select(41);
  // The buy quantity has no upper limit; only the confirm checks the money.
  buy().setSelectItemNum(3000);
  EXPECT_TRUE(usable("BuyWnd", "Btn_Add"));
  // 3000 at 1000000 is 3000000000. Held in 32 bits it would wrap to -1294967296, which 500 money
  // would seem to cover, so both the text and the check need a wider total.
  EXPECT_EQ(text("BuyWnd", "Text_TotalPrice"), "Total: 3000000000");
  buy().onBtnSureClicked();
  EXPECT_TRUE(noticeShown());
  EXPECT_EQ(save().getMoneyNum(), 500);
  EXPECT_EQ(save().getBagObjNum(41), 0);
}

TEST_F(ShopTest, MoneyAndCountsStopAtTheIntegerLimit) {
  // A bag count about to overflow stays at the limit.
  save().setMoneyNum(INT_MAX);
  // One below the limit, so buying five holds the count at the limit after the first. The price is
  // not reduced for that: 5 at 40 still costs 200.
  save().setBagObjNum(40, INT_MAX - 1);
  openBuy(9);
  buy().setSelectItemNum(5);
  buy().onBtnSureClicked();
  EXPECT_EQ(save().getBagObjNum(40), INT_MAX);
  EXPECT_EQ(save().getMoneyNum(), INT_MAX - 200);
  // So does money paid for goods.
  save().setBagObjNum(43, 2);
  openSell();
  select(43);
  // Two at 2147483647 make 4294967294, too large for 32 bits even before it is added to the money.
  // The payment stops at the limit and both items are gone.
  sell().setSelectItemNum(2);
  sell().onBtnSureClicked();
  EXPECT_EQ(save().getMoneyNum(), INT_MAX);
  EXPECT_EQ(save().getBagObjNum(43), 0);
}

TEST_F(ShopTest, SellingTheLastUnitRemovesItsCellAndTheLastCellHidesThePanel) {
  save().setMoneyNum(0);
  save().setBagObjNum(40, 1);
  save().setBagObjNum(41, 2);
  openSell();
  ASSERT_EQ(sell().getSelectItemId(), 40);
  // The quantity starts at 0, so there is nothing to reduce yet.
  EXPECT_FALSE(usable("SellWnd", "Btn_Reduce"));
  sell().onBtnAddClicked();
  // No more than are held.
  EXPECT_FALSE(usable("SellWnd", "Btn_Add"));
  EXPECT_TRUE(usable("SellWnd", "Btn_Reduce"));
  sell().onBtnSureClicked();
  EXPECT_EQ(save().getMoneyNum(), 15);
  EXPECT_EQ(save().getBagObjNum(40), 0);
  EXPECT_EQ(sell().listedItems(), std::vector<int>{41});
  // With item 40 gone from the list, the selection moves on to the one that remains and the
  // quantity starts again at 0.
  EXPECT_EQ(sell().getSelectItemId(), 41);
  EXPECT_EQ(sell().getSelectItemNum(), 0);
  EXPECT_EQ(text("SellWnd", "Text_TotalMoney"), "Money: 15");

  // The count fell after the quantity was chosen: only what is held is sold.
  sell().onBtnAddClicked();
  sell().onBtnAddClicked();
  save().setBagObjNum(41, 1);
  sell().onBtnSureClicked();
  // Two were chosen but one is held at the time of the sale, so one is paid for: 15 + 500000 =
  // 500015.
  EXPECT_EQ(save().getMoneyNum(), 500015);
  EXPECT_EQ(save().getBagObjNum(41), 0);
  EXPECT_TRUE(sell().listedItems().empty());
  EXPECT_EQ(sell().getSelectItemId(), -1);
  EXPECT_FALSE(panelShown("SellWnd"));
}

TEST_F(ShopTest, ASelectionTheWindowDoesNotListTradesNothing) {
  save().setMoneyNum(1000);
  openBuy(9);
  buy().setSelectItemNum(2);
  select(42);  // sold only by shopkeeper 37
  // The shown window answers the shared selection at once: it does not list item 42, so it drops
  // its own selection, its quantity and its panel instead of keeping item 40.
  EXPECT_EQ(buy().getSelectItemId(), -1);
  EXPECT_EQ(buy().getSelectItemNum(), 0);
  EXPECT_FALSE(panelShown("BuyWnd"));
  // A quantity set while nothing is selected must not let the confirm trade anything.
  buy().setSelectItemNum(2);
  buy().onBtnSureClicked();
  EXPECT_EQ(save().getMoneyNum(), 1000);
  EXPECT_EQ(save().getBagObjNum(42), 0);
  ui().showBuyWnd(false);

  // Held, but never bought by the shops; and held, but not at all.
  save().setBagObjNum(42, 5);
  save().setBagObjNum(44, 1);
  openSell();
  // Item 42 is held but not taken by the shops, and item 40 is taken by them but not held.
  for (int objId : {42, 40}) {
    select(objId);
    sell().setSelectItemNum(3);
    sell().onBtnSureClicked();
  }
  EXPECT_EQ(save().getMoneyNum(), 1000);
  EXPECT_EQ(save().getBagObjNum(42), 5);
  EXPECT_EQ(save().getBagObjNum(40), 0);
  // Item 44 is the one the window does list. It must not be sold in place of the selection.
  EXPECT_EQ(save().getBagObjNum(44), 1);
}

TEST_F(ShopTest, ATapOnACellSelectsThroughTheBagForTheShownShopOnly) {
  save().setBagObjNum(41, 1);
  // Opened and hidden first, so the pawnshop has a list and a selection of its own (41) that a
  // later tap could wrongly change.
  openSell();
  ui().showSellWnd(false);
  openBuy(9);
  // Stops the test if a cell is missing, since the lines below index both. Cell 0 is the rope (40)
  // and cell 1 the lamp (41), in stock order.
  ASSERT_EQ(buy().m_curItemList.size(), 2u);
  buy().setSelectItemNum(4);
  buy().m_curItemList[1]->onItemClicked();
  EXPECT_EQ(BagSys::Instance->getSelectBagObjId(), 41);
  EXPECT_EQ(buy().getSelectItemId(), 41);
  // The 4 chosen for the rope must not carry over to the lamp.
  EXPECT_EQ(buy().getSelectItemNum(), 0);
  EXPECT_TRUE(buy().m_curItemList[1]->object().findDescendant("Img_Select")->activeSelf());
  EXPECT_FALSE(buy().m_curItemList[0]->object().findDescendant("Img_Select")->activeSelf());
  EXPECT_EQ(text("BuyWnd", "Text_Price"), "Price: 1000000");
  // The hidden pawnshop, which does not list the rope, is not told and keeps what it showed.
  buy().m_curItemList[0]->onItemClicked();
  EXPECT_EQ(buy().getSelectItemId(), 40);
  EXPECT_EQ(sell().getSelectItemId(), 41);
}

TEST_F(ShopTest, TheShopkeepersGroupsOpenTheirShopsAndAnOpenShopKeepsTheMapBusy) {
  const struct {
    int group;
    bool buying;
    int npcId;
  } cases[] = {{19, true, 9}, {45, true, 27}, {115, true, 19}, {116, false, 69}};
  auto& input = game.engine().service<engine::Input>();
  for (const auto& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    StorySys::Instance->setCurSoryGroupId(c.group);
    game.frames(60);                    // the line is written out
    input.keyDown(engine::Key::Space);  // ends the one-line group
    game.frames(1);
    // Released so that the next case starts with a fresh press. The frame in between is what lets
    // the game see the key go down.
    input.keyUp(engine::Key::Space);
    // One branch is cast to ShopWnd because BuyWnd and SellWnd are different types; the other then
    // converts to the same base and the reference can bind to either.
    ShopWnd& shop = c.buying ? static_cast<ShopWnd&>(buy()) : sell();
    ASSERT_TRUE(shop.isShown());
    EXPECT_EQ(shop._npcId, c.npcId);
    EXPECT_TRUE(isMapBusy());
    shop.onBtnCancleClicked();
    EXPECT_FALSE(shop.isShown());
    EXPECT_TRUE(isMapBusy());  // the key that closed it does not reach the map in the same frame
    game.frames(1);
    EXPECT_FALSE(isMapBusy());
  }
}

}  // namespace
}  // namespace game
