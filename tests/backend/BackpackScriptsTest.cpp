// The backpack as the client lists it: his own stacks with their kinds, the
// bag's fill and capacity as the currency object counts them, the next bag
// only while a bigger one is on sale, and the number of his latest
// acquisition of each stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::RewardScripts;
using backend::ShopScripts;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kDaypack = 1;
constexpr std::int64_t kDrink = ShopScripts::kEnergyItem;
constexpr std::int64_t kPoncho = ShopScripts::kRainItem;
constexpr std::int64_t kCoaster = 41;
constexpr std::int64_t kFan = 42;
constexpr std::int64_t kLottery = 80;

class BackpackScriptsTest : public raw_post::ScriptTest {
 protected:
  BackpackScriptsTest() : ScriptTest(kStart) {}

  void Own(const std::string& uid, std::int64_t item, std::int64_t amount = 1) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?)",
        {AccountOf(uid), item, amount});
  }
  nlohmann::json Backpack(const std::string& uid) {
    const Answer a = Call(ShopScripts::kUserBackpackScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : nlohmann::json();
  }
  static nlohmann::json Entry(const nlohmann::json& data, std::int64_t id) {
    for (const auto& e : data["items"])
      if (e["id"] == id) return e;
    return nullptr;
  }
  // The largest bag on sale, whichever the seed holds.
  std::int64_t LargestBag() {
    return server_.Db()
        .Query(
            "SELECT id FROM items WHERE kind = ? AND (coins_price > 0 OR tickets_price > 0) "
            "ORDER BY capacity DESC LIMIT 1",
            {std::string(ShopScripts::kBackpackKind)})
        .at(0)["id"]
        .get<std::int64_t>();
  }
};

TEST_F(BackpackScriptsTest, ListsHisStacksAndCountsTheBagAsTheTotalsDo) {
  const std::string uid = Player("device-A");
  const std::string other = Player("device-B");
  Own(uid, kDaypack);
  Own(uid, kCoaster, 2);
  Own(uid, kDrink);
  Own(uid, kPoncho);
  Own(uid, kLottery);
  Own(other, kFan);

  const nlohmann::json data = Backpack(uid);
  const nlohmann::json& bag = data["backpack"];
  const Answer totals = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
  ASSERT_TRUE(Success(totals)) << totals.body;
  const nlohmann::json& currency = totals.json["data"];
  EXPECT_EQ(bag["size"], currency["backpack_capacity"]);
  EXPECT_EQ(bag["owned_items_size"], currency["owned_items_size"]);
  EXPECT_EQ(bag["next_item_id"], currency["next_backpack_id"]);
  EXPECT_EQ(bag["size"], 6);
  EXPECT_EQ(bag["owned_items_size"], 2 * 1 + 1 + 3 + 1);
  EXPECT_EQ(bag["image_url"], currency["backpack_image_url"]);
  EXPECT_FALSE(bag["image_url"].get<std::string>().empty());

  // The bag is the picture, not a stack; his neighbour's fan is not his.
  ASSERT_EQ(data["items"].size(), 4u) << data.dump();
  EXPECT_TRUE(Entry(data, kDaypack).is_null());
  EXPECT_TRUE(Entry(data, kFan).is_null());
  const nlohmann::json coaster = Entry(data, kCoaster);
  EXPECT_EQ(coaster["amount"], 2);
  EXPECT_EQ(coaster["item_type"], "SOUVENIR");
  EXPECT_EQ(coaster["consumable"], "0");
  EXPECT_EQ(coaster["consumable_energy"], 0);
  EXPECT_EQ(coaster["local_name"], "Tile coaster");
  EXPECT_EQ(coaster["sell_price"], 10);
  EXPECT_FALSE(coaster.contains("scene_name")) << "a souvenir opens no popup";
  EXPECT_EQ(Entry(data, kLottery)["scene_name"], "LotteryTicketPopup");
  EXPECT_EQ(Entry(data, kLottery)["item_type"], "LUCK");
  const nlohmann::json drink = Entry(data, kDrink);
  EXPECT_EQ(drink["item_type"], "ENERGY");
  EXPECT_EQ(drink["consumable"], "1");
  EXPECT_GT(drink["consumable_energy"].get<std::int64_t>(), 0);
  EXPECT_EQ(Entry(data, kPoncho)["item_type"], "WEATHER");
}

TEST_F(BackpackScriptsTest, NamesTheNextBagOnlyWhileABiggerOneIsOnSale) {
  const std::string uid = Player("device-A");
  // Without a bag the smallest is the next.
  EXPECT_EQ(Backpack(uid)["backpack"]["next_item_id"], kDaypack);
  EXPECT_EQ(Backpack(uid)["backpack"]["size"], 0);
  Own(uid, LargestBag());
  const nlohmann::json bag = Backpack(uid)["backpack"];
  EXPECT_FALSE(bag.contains("next_item_id")) << bag.dump();
  EXPECT_GT(bag["size"].get<std::int64_t>(), 6);
}

TEST_F(BackpackScriptsTest, AnyNewAcquisitionNumbersTheStackAboveEveryEarlierOne) {
  const std::string uid = Player("device-A");
  const auto acquired = [&](std::int64_t id) {
    return Entry(Backpack(uid), id)["user_item_id"].get<std::int64_t>();
  };
  Own(uid, kCoaster);
  const std::int64_t first = acquired(kCoaster);
  Own(uid, kFan);
  EXPECT_GT(acquired(kFan), first);
  // One more of a stack he holds, as a purchase adds it.
  server_.Db().Execute(
      "UPDATE granted_items SET amount = amount + 1 WHERE account_id = ? AND item_id = ?",
      {AccountOf(uid), kCoaster});
  const std::int64_t again = acquired(kCoaster);
  EXPECT_GT(again, acquired(kFan));
  // Using one up is no acquisition.
  server_.Db().Execute(
      "UPDATE granted_items SET amount = amount - 1 WHERE account_id = ? AND item_id = ?",
      {AccountOf(uid), kCoaster});
  EXPECT_EQ(acquired(kCoaster), again);
}

TEST_F(BackpackScriptsTest, KnowsTheCallerOnlyByHisSession) {
  const std::string uid = Player("device-A");
  ExpectRefused(Call(ShopScripts::kUserBackpackScript, uid, {{"st", "not-his-secret"}}),
                AccountScripts::kCodeBadSession, "another secret");
  ExpectRefused(Call(ShopScripts::kUserBackpackScript, backend::Fields{}),
                AccountScripts::kCodeUnknownUser, "without uid");
}

}  // namespace
