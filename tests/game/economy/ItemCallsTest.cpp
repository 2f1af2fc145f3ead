// Selling and using an item: what the caller hears of each reply, what a
// sale reports, the reload after it; whether an item can be used now, its
// kind's icon, and the item catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/CurrencyState.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/economy/ItemData.h"
#include "game/net/WwwManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;

namespace {

constexpr int64_t kRainPoncho = 3;  // the catalogue buys it back for 60
constexpr int32_t kPonchoPrice = 60;

// The fixture signs in a device, catches what sales report to the pass missions, and reads wallets
// and items straight from the backend's database. Tests can thus compare three views of one sale:
// what the caller heard, what the server paid and what was reported.
class ItemCallsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    // The hooks are shared by all items and outlive the test. The replacement captures this
    // fixture, so TearDown has to put the old ones back before the fixture goes.
    saved_ = Item::hooks();
    Item::hooks().collectPassMissionScores = [this](UserPassMissionType type, int64_t amount) {
      passScores_.emplace_back(type, amount);
    };
  }
  void TearDown() override {
    Item::hooks() = saved_;
    GameTest::TearDown();
  }

  // Finds the account through the device's uid, which the client holds as text and the table as a
  // number. The result is 0 when the device has no row.
  int64_t Account() {
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<int64_t>();
  }
  // Puts the item into the backend's table directly, so a sale can succeed without a purchase
  // before it.
  void Own(int64_t item, int64_t amount) {
    server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?)",
        {Account(), item, amount});
  }
  int64_t ServerCoins() {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {Account()});
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  // Carries the catalogue's own price, so that the amount the client reports and the amount the
  // server pays can be held against the same number.
  static Item Poncho() {
    Item item;
    item.Id = kRainPoncho;
    item.SellPrice = kPonchoPrice;
    return item;
  }
  using Call = void (Item::*)(const std::function<void(bool, int)>&) const;
  // Runs the call until its callback; none when it never came.
  std::optional<std::pair<bool, int>> Run(const Item& item, Call call) {
    // Empty until the callback runs; the tests assert on it before they read the pair.
    std::optional<std::pair<bool, int>> heard;
    (item.*call)([&heard](bool success, int code) { heard.emplace(success, code); });
    RunUntil([&heard] { return heard.has_value(); }, 20);
    // A call can start further requests after its callback, so these are waited out before the
    // next one begins.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    return heard;
  }
  // The "coins_got" events of that amount for the item shop.
  static int CoinsReported(int32_t amount) {
    const std::vector<std::pair<std::string, std::string>> params{
        {CurrencyManager::kAmountEventParameter, std::to_string(amount)},
        {CurrencyManager::kReasonEventParameter, "item_shop"}};
    int n = 0;
    // Adds 1 for an event whose name and whole parameter list match. The comparison includes the
    // order, amount before reason.
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      n += e.name == CurrencyManager::kCoinsGotEvent && e.params == params;
    return n;
  }

  std::string uid_;
  Item::Hooks saved_;
  std::vector<std::pair<UserPassMissionType, int64_t>> passScores_;
};

TEST_F(ItemCallsTest, SellAndUseHearSuccessOnlyWhenTrueAndTheCodeAsItsTextReads) {
  // A code counts when its text is a whole 32-bit number: "7" gives 7, while "abc", 2.5 and
  // 4294967296, which is 2 to the 32nd, give 0. Success must be a real true; "yes" fails the whole
  // reply, so its code 0 turns into kNoCode.
  const struct {
    const char* name;
    const char* body;  // null: the request fails
    bool success;
    int code;
  } cases[] = {
      {"done", R"({"success":true,"code":0,"data":{}})", true, 0},
      {"a code as text", R"({"success":true,"code":"7"})", true, 7},
      {"no code", R"({"success":true})", true, Item::kNoCode},
      {"a code that is no number", R"({"success":true,"code":"abc"})", true, 0},
      {"a code with a fraction", R"({"success":true,"code":2.5})", true, 0},
      {"a code past 32 bits", R"({"success":true,"code":4294967296})", true, 0},
      {"refused", R"({"success":false,"code":3})", false, 3},
      {"success that is no flag", R"({"success":"yes","code":0})", false, Item::kNoCode},
      {"no reply", nullptr, false, Item::kNoCode},
  };
  // Selling and using share one signature, so the same table runs through a member pointer against
  // the script of each.
  for (Call call : {&Item::Sell, &Item::Consume}) {
    const std::string script = call == &Item::Sell ? Item::kSellScript : Item::kConsumeScript;
    for (const auto& c : cases) {
      SCOPED_TRACE(script + ": " + c.name);
      server().ClearFaults();
      if (c.body)
        Answer(script, c.body);
      else
        server().InjectFault(script, backend::Fault::HttpError(500));
      const auto heard = Run(Poncho(), call);
      ASSERT_TRUE(heard);
      EXPECT_EQ(heard->first, c.success);
      EXPECT_EQ(heard->second, c.code);
      // The last request must name the item by its id, whatever reply came back.
      EXPECT_EQ(Calls(script).back().Field("i"), std::to_string(kRainPoncho));
    }
  }
}

TEST_F(ItemCallsTest, ASaleIsPaidByTheServerAndReportedOnceAndARefusalReportsNothing) {
  // Exactly one poncho, so the first sale is accepted by the backend and the second has nothing
  // left to sell.
  Own(kRainPoncho, 1);
  auto heard = Run(Poncho(), &Item::Sell);
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, 0));
  EXPECT_EQ(ServerCoins(), kPonchoPrice);
  EXPECT_EQ(CoinsReported(kPonchoPrice), 1);
  // The pass missions hear of the coins as a score of the same 60 that the wallet gained.
  EXPECT_EQ(passScores_, (std::vector<std::pair<UserPassMissionType, int64_t>>{
                             {UserPassMissionType::Coins, kPonchoPrice}}));

  // Nothing left to sell: refused, and neither analytics nor the pass hear
  // of coins.
  heard = Run(Poncho(), &Item::Sell);
  ASSERT_TRUE(heard);
  EXPECT_FALSE(heard->first);
  EXPECT_EQ(ServerCoins(), kPonchoPrice);
  // Still 1 and not 2: the count covers the whole test, so a refused sale that reported coins
  // would show here.
  EXPECT_EQ(CoinsReported(kPonchoPrice), 1);
  EXPECT_EQ(passScores_.size(), 1u);
}

TEST_F(ItemCallsTest, InACityTheTotalsReloadAfterTheCallerHeardWhateverCame) {
  engine::GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);
  // The test neither grants a poncho nor sets up a reply, so the reload must not depend on the
  // sale or the use having worked.
  for (Call call : {&Item::Sell, &Item::Consume}) {
    // Waits for a load still running from the new manager or the earlier pass, which would make
    // the state seen in the callback meaningless.
    RunUntil([] { return !CurrencyManager::Loading(); }, 20);
    // Forgets earlier requests, so the totals script found below belongs to this call.
    server().ClearReceived();
    // Starts as true so that a callback that never ran fails the check below. The order is the
    // reverse of Item::Buy, where the totals are already loading when the caller hears.
    bool loadingWhenHeard = true;
    (Poncho().*call)([&](bool, int) { loadingWhenHeard = CurrencyManager::Loading(); });
    ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 20));
    EXPECT_FALSE(loadingWhenHeard) << "the reload comes after the callback";
    EXPECT_TRUE(CurrencyManager::ShouldAnimate());
  }
}

TEST_F(ItemCallsTest, AnItemIsUsableNowWhenConsumableAndAnEnergyItemOnlyBelowFull) {
  // The limit the cases play against: at 100 of 100 an energy item is refused, at 99 it is allowed
  // even though its 50 points go past full. An item with ConsumableEnergy 0 skips this check.
  CurrencyState::Current().maxEnergy = 100;
  const struct {
    const char* name;
    bool consumable;
    int32_t energy;
    int64_t playerEnergy;
    bool usable;
  } cases[] = {
      {"a drink at full energy", true, 50, 100, false},
      {"a drink one below full", true, 50, 99, true},
      {"a consumable without energy at full", true, 0, 100, true},
      {"not consumable", false, 0, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurrencyState::Current().energy = c.playerEnergy;
    Item item;
    item.IsConsumable = c.consumable;
    item.ConsumableEnergy = c.energy;
    EXPECT_EQ(item.IsUsableRightNow(), c.usable);
  }
}

TEST_F(ItemCallsTest, TheKindsIconIsTheStoresSpriteOfThatNameOrNone) {
  Item item;
  for (const char* kind : {"OTHER", "LUCK", "TOURIST_SHOP_ITEM"}) {
    item.ItemTypeString = kind;
    const auto sprite = item.GetItemTypeSprite();
    ASSERT_NE(sprite, nullptr) << kind;
    EXPECT_EQ(sprite->name, std::string("ItemType_") + kind);
  }
  // A kind the store has no sprite for gives null, so whoever shows the icon must be ready for
  // none.
  item.ItemTypeString = "SOMETHING_NEW";
  EXPECT_EQ(item.GetItemTypeSprite(), nullptr);
}

TEST_F(ItemCallsTest, TheCatalogueAnswersNoneBeforeItsLoadAndForAnUnknownId) {
  // Asking too early is answered with null and an error in the log; it does not wait for the load.
  EXPECT_EQ(ItemDataHandler::getData("3"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, ItemDataHandler::kNotLoadedLog));

  ItemDataHandler::initiate();
  // itemData holds no value until a load has answered, which is how not loaded is told from loaded
  // but empty.
  ASSERT_TRUE(RunUntil([] { return ItemDataHandler::itemData().has_value(); }, 20));
  const ItemData* poncho = ItemDataHandler::getData("3");
  ASSERT_NE(poncho, nullptr);
  EXPECT_EQ(poncho->name, "Rain poncho");
  EXPECT_EQ(poncho->itemType, "WEATHER");
  EXPECT_EQ(poncho->sellPrice, kPonchoPrice);
  EXPECT_TRUE(poncho->isEnabled);
  EXPECT_FALSE(poncho->isConsumable);
  const ItemData* ticket = ItemDataHandler::getData("80");
  ASSERT_NE(ticket, nullptr);
  EXPECT_TRUE(ticket->isConsumable);
  EXPECT_EQ(ticket->sceneName, "LotteryTicketPopup");
  const ItemData* card = ItemDataHandler::getData("2");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->travelDiscountFlight, 20);

  // An unknown id also gives null, but its log entry ends in the id, which sets it apart from the
  // one for a missing load.
  EXPECT_EQ(ItemDataHandler::getData("999"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string(ItemDataHandler::kUnknownLog) + "999"));

  // Loaded: asked again only when forced, and a forced load that fails
  // leaves nothing of the one before.
  ItemDataHandler::initiate();
  Frames(5);
  // Still the one request of the first load, since initiate without force does nothing once the
  // data is there.
  EXPECT_EQ(TimesPosted(ItemDataHandler::kItemDataScript), 1);
  server().InjectFault(ItemDataHandler::kItemDataScript, backend::Fault::HttpError(500));
  ItemDataHandler::initiate(true);
  // After the failed load the optional still holds a value, an empty catalogue. Having a value
  // therefore does not mean that there are items.
  ASSERT_TRUE(RunUntil([] { return ItemDataHandler::itemData()->empty(); }, 20));
  EXPECT_EQ(ItemDataHandler::getData("3"), nullptr);
}

TEST_F(ItemCallsTest, ACatalogueEntryReadsEveryKeyWithItsOwnDefaults) {
  // A default-made entry and one read from JSON differ on missing keys: the first is enabled and
  // named "ItemName", the second is disabled and has no name.
  const ItemData fresh;
  EXPECT_EQ(fresh.id, "0");
  EXPECT_EQ(fresh.name, "ItemName");
  EXPECT_TRUE(fresh.isEnabled);

  // Values are converted where they can be: the number 5 becomes the id "5", 1 becomes true and
  // "40" becomes 40, while the unreadable "abc" becomes 0.
  const auto read = ItemData::FromEntry(Json::parse(
      R"({"id":5,"consumable":1,"coins_price":"40","sell_price":"abc","luck_factor":3})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, "5");
  EXPECT_TRUE(read->isConsumable);
  EXPECT_FALSE(read->isEnabled) << "a missing flag reads false";
  EXPECT_EQ(read->name, std::nullopt) << "a missing text reads none";
  EXPECT_EQ(read->coinsPrice, 40);
  EXPECT_EQ(read->sellPrice, 0);
  EXPECT_EQ(read->luckFactor, 3);
  // The id is the one key an entry cannot do without; without it, or when the entry is no object,
  // nothing is read.
  EXPECT_FALSE(ItemData::FromEntry(Json::parse(R"({"name":"no id"})")));
  EXPECT_FALSE(ItemData::FromEntry(Json::parse("[1]")));
}

}  // namespace
