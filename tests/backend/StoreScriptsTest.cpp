// The item store's shelves: the weather's own picks, every item one the
// shop sells for coins at the catalogue's price and on one shelf only,
// rows no longer than the screen's slots, the first backpack only for a
// player without a bag, and refusals for bad fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/ShopScripts.h"
#include "backend/StoreScripts.h"

namespace {

using backend::AccountScripts;
using backend::ShopScripts;
using backend::StoreScripts;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kDaypack = 1;
constexpr std::int64_t kPoncho = ShopScripts::kRainItem;
constexpr std::int64_t kLottery = 80;
constexpr const char* kLists[] = {"items_recommended", "items_popular", "items_premium", "items"};

class StoreScriptsTest : public raw_post::ScriptTest {
 protected:
  StoreScriptsTest() : ScriptTest(kStart) {}

  std::string Player(const std::string& key) {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
    return uid;
  }
  void Own(const std::string& uid, std::int64_t item) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES ((SELECT "
        "account_id FROM devices WHERE uid = ?), ?, 0, 1)",
        {std::stoll(uid), item});
  }
  nlohmann::json Shelves(const std::string& uid, const std::string& weather) {
    const Answer a = Call(StoreScripts::kStoreScript, uid, {{"weather", weather}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : nlohmann::json();
  }
  static std::vector<std::int64_t> Ids(const nlohmann::json& list) {
    std::vector<std::int64_t> ids;
    for (const auto& e : list) ids.push_back(e["id"].get<std::int64_t>());
    return ids;
  }
  static bool Listed(const nlohmann::json& data, std::int64_t id) {
    for (const char* key : kLists)
      for (const auto& e : data[key])
        if (e["id"] == id) return true;
    return false;
  }
};

TEST_F(StoreScriptsTest, EachWeatherHasItsPicksAndEveryItemIsACoinItemOnOneShelf) {
  const std::string uid = Player("device-A");
  Own(uid, kDaypack);
  const struct {
    const char* weather;
    std::vector<std::int64_t> recommended;
  } cases[] = {{"1", {30, 31}}, {"2", {kPoncho, 10}}, {"3", {31, 8}}, {"4", {kLottery, 9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weather);
    const nlohmann::json data = Shelves(uid, c.weather);
    EXPECT_EQ(Ids(data["items_recommended"]), c.recommended);
    std::set<std::int64_t> seen;
    for (const char* key : kLists) {
      ASSERT_TRUE(data[key].is_array()) << key;
      if (std::string(key) != "items") {
        EXPECT_LE(data[key].size(), StoreScripts::kRowSlots) << key;
      }
      for (const auto& e : data[key]) {
        const std::int64_t id = e["id"].get<std::int64_t>();
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " twice";
        // What "buy_item.php" charges is this coin price, in coins.
        const auto row =
            server_.Db().Query("SELECT coins_price, tickets_price FROM items WHERE id = ?", {id});
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(e["coins_price"], row[0]["coins_price"]) << id;
        EXPECT_GT(e["coins_price"].get<std::int64_t>(), 0) << id;
        EXPECT_EQ(row[0]["tickets_price"], 0) << id;
      }
    }
    EXPECT_FALSE(data["items"].empty());
    // Only kept items: the popular lottery ticket is recommended on a cloudy
    // day, and then not popular too.
    if (std::string(c.weather) == "4") {
      EXPECT_EQ(Ids(data["items_popular"]), (std::vector<std::int64_t>{60, 70}));
    }
  }
}

TEST_F(StoreScriptsTest, TheFirstBagIsOfferedByHisRecordsAndWhatHeOwnsOnceIsLeftOut) {
  const std::string uid = Player("device-A");
  // Without a bag on record the first one leads, whatever the client says.
  for (const backend::Fields& extra :
       {backend::Fields{{"weather", "2"}}, backend::Fields{{"weather", "2"}, {"it", "1"}}}) {
    const Answer a = Call(StoreScripts::kStoreScript, uid, extra);
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(Ids(a.json["data"]["items_recommended"]),
              (std::vector<std::int64_t>{kDaypack, kPoncho, 10}));
  }
  Own(uid, kDaypack);
  Own(uid, kPoncho);
  Own(uid, kLottery);
  const Answer a = Call(StoreScripts::kStoreScript, uid, {{"weather", "2"}, {"it", "1"}});
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_FALSE(Listed(a.json["data"], kDaypack)) << "he has a bag";
  EXPECT_FALSE(Listed(a.json["data"], kPoncho)) << "owned once is enough";
  EXPECT_TRUE(Listed(a.json["data"], kLottery)) << "a consumable is bought again";
  // Another player's bag is not his.
  EXPECT_TRUE(Listed(Shelves(Player("device-B"), "1"), kDaypack));
}

TEST_F(StoreScriptsTest, BadFieldsAndStrangersAreRefused) {
  const std::string uid = Player("device-A");
  const struct {
    const char* what;
    backend::Fields fields;
  } cases[] = {{"no weather", {}},
               {"weather 0", {{"weather", "0"}}},
               {"weather 5", {{"weather", "5"}}},
               {"weather abc", {{"weather", "abc"}}},
               {"it 2", {{"weather", "1"}, {"it", "2"}}}};
  for (const auto& c : cases)
    ExpectRefused(Call(StoreScripts::kStoreScript, uid, c.fields), AccountScripts::kCodeBadFields,
                  c.what);
  const Answer stranger =
      Call(StoreScripts::kStoreScript, backend::Fields{{"uid", "999999"}, {"weather", "1"}});
  EXPECT_FALSE(Success(stranger)) << stranger.body;
  // His user id without his session secret is no proof.
  const Answer bare = Call(StoreScripts::kStoreScript, uid, {{"weather", "1"}, {"st", "wrong"}});
  EXPECT_FALSE(Success(bare)) << bare.body;
}

}  // namespace
