// The item scripts as the client calls them: selling at the catalogue's
// price, the catalogue itself, an item's picture, the video's gift once a
// game day and using a lottery ticket; and the seeded bags, wallets and
// ticket the game offers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/Database.h"
#include "backend/ItemScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Seed.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::ItemScripts;
using backend::RewardScripts;
using backend::ShopScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Seconds in a day; added to now_ it lands at the same hour of the next UTC day.
constexpr std::int64_t kDay = 86400;
// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kRainPoncho = 3;  // sells for 60
constexpr std::int64_t kPonchoPrice = 60;
constexpr std::int64_t kLotteryTicket = 80;

// Runs the scripts against a clock that starts at kStart and moves only when a test changes now_.
// Stacks are put straight into the database with Own, the scripts are called as the client would,
// and the helpers read the tables back to see what was really written.
class ItemScriptsTest : public raw_post::ScriptTest {
 protected:
  ItemScriptsTest() : ScriptTest(kStart) {}

  // A registered player, made through the quick start as the client does it. A test that needs two
  // players passes a second key.
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
    return uid;
  }
  // The tables are keyed by account, while the scripts are called with the device's uid, so each
  // helper translates through here. An unknown device gives 0.
  std::int64_t Account(const std::string& uid) {
    const auto rows =
        server_.Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<std::int64_t>();
  }
  // Sets the stack to this amount and doesn't add to it: Own(uid, 3, 2) on a stack of 5 leaves 2.
  void Own(const std::string& uid, std::int64_t item, std::int64_t amount) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?) "
        "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = excluded.amount",
        {Account(uid), item, amount});
  }
  // A missing row and a row with amount 0 both read as 0. The sale test therefore looks for the
  // row itself when it must know that an emptied stack was deleted.
  std::int64_t Owned(const std::string& uid, std::int64_t item) {
    const auto rows =
        server_.Db().Query("SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?",
                           {Account(uid), item});
    return rows.empty() ? 0 : rows[0]["amount"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) {
    const auto rows =
        server_.Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {Account(uid)});
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }
  // A text copy of the tables a sale could touch, for comparing before and after a refusal. A
  // script that comes to write to another table needs that table added here, or the change goes
  // unnoticed.
  std::string Stored() {
    std::string out;
    for (const char* table : {"wallets", "granted_items", "city_counters"})
      out += nlohmann::json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }
  // Uses a plain HTTP client because the answer is image bytes and a status, not JSON. The last
  // character of the base address is cut off since the path brings its own slash.
  httplib::Result Picture(const std::string& query) {
    httplib::Client client(server_.BaseUrl().substr(0, server_.BaseUrl().size() - 1));
    return client.Get("/api/" + std::string(ItemScripts::kItemUrlScript) + query);
  }
};

// One player's sales in a row: each case starts where the one before ended.
TEST_F(ItemScriptsTest, ASalePaysTheCataloguesPriceOnceAndLowersHisStack) {
  // The expected coins below are totals, not gains, so they hold only because a new player starts
  // with 0 coins.
  const std::string uid = Player();
  Own(uid, kRainPoncho, 2);
  Own(uid, 7, 1);  // the video's gift: worth nothing
  // Two ponchos at 60 give 60 after the first sale and 120 after the last. The repeated "a1" in
  // between must leave 60 coins and one poncho, although he still has one to sell; only the new id
  // "a2" sells it. The refusals after that all keep 120.
  const struct {
    const char* name;
    Fields fields;
    int code;  // 0: sold
    std::int64_t coins;
    std::int64_t ponchos;
  } cases[] = {
      {"one of two, whatever price he names",
       {{"i", "3"}, {"cp", "9999"}, {"rid", "a1"}},
       0,
       kPonchoPrice,
       1},
      {"the same request again", {{"i", "3"}, {"rid", "a1"}}, 0, kPonchoPrice, 1},
      {"the last one", {{"i", "3"}, {"rid", "a2"}}, 0, 2 * kPonchoPrice, 0},
      {"none left", {{"i", "3"}}, ItemScripts::kCodeNotOwned, 2 * kPonchoPrice, 0},
      {"one he never had", {{"i", "17"}}, ItemScripts::kCodeNotOwned, 2 * kPonchoPrice, 0},
      {"no sell price", {{"i", "7"}}, ItemScripts::kCodeNotSellable, 2 * kPonchoPrice, 0},
      {"no such item", {{"i", "999"}}, ItemScripts::kCodeNotOwned, 2 * kPonchoPrice, 0},
      {"a malformed id", {{"i", "3x"}}, AccountScripts::kCodeBadFields, 2 * kPonchoPrice, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, since the sales before it have changed the tables.
    const std::string before = Stored();
    const Answer a = Call(ItemScripts::kSellItemScript, uid, c.fields);
    if (c.code == 0) {
      ASSERT_TRUE(Success(a)) << a.body;
      EXPECT_EQ(Code(a), 0);
      // For the repeated request this is the total of the first answer, which is still his total
      // as nothing was sold in between.
      EXPECT_EQ(a.json["data"]["coins"], c.coins) << "his new total";
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << "a refusal writes nothing";
    }
    EXPECT_EQ(Coins(uid), c.coins);
    EXPECT_EQ(Owned(uid, kRainPoncho), c.ponchos);
  }
  // The gift was refused for its missing price while he owned it, so it must still be there.
  EXPECT_EQ(Owned(uid, 7), 1);
  EXPECT_TRUE(server_.Db()
                  .Query("SELECT 1 FROM granted_items WHERE account_id = ? AND item_id = ?",
                         {Account(uid), kRainPoncho})
                  .empty())
      << "the emptied stack's row is gone";
}

// The poncho belongs to the second player throughout. The first call names the right owner and
// item, so only the wrong secret can stop it; the last has a good session but an owner without
// ponchos. None of the three may change the tables.
TEST_F(ItemScriptsTest, ASaleKnowsTheSellerOnlyByHisSessionAndSellsOnlyHisOwn) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  Own(other, kRainPoncho, 1);
  const std::string before = Stored();
  Fields forged{{"i", "3"}, {"st", "not-his-secret"}};
  ExpectRefused(Call(ItemScripts::kSellItemScript, other, forged), AccountScripts::kCodeBadSession,
                "another secret");
  ExpectRefused(Call(ItemScripts::kSellItemScript, Fields{{"i", "3"}}),
                AccountScripts::kCodeUnknownUser, "no uid");
  ExpectRefused(Call(ItemScripts::kSellItemScript, uid, {{"i", "3"}}), ItemScripts::kCodeNotOwned,
                "another player's item");
  EXPECT_EQ(Stored(), before);
}

TEST_F(ItemScriptsTest, TheCatalogueListsEveryItemWithEveryKeyTheClientReads) {
  const std::string uid = Player();
  const Answer a = Call(ItemScripts::kItemDataScript, uid);
  ASSERT_TRUE(a.json.is_object()) << a.body;
  EXPECT_FALSE(a.json.contains("success")) << "the catalogue comes without the envelope";
  ASSERT_TRUE(a.json["items"].is_array());
  // Counted from the table, so new seed items need no change here, and an item the script leaves
  // out shows as a difference.
  const auto count = server_.Db().Query("SELECT COUNT(*) AS n FROM items");
  EXPECT_EQ(a.json["items"].size(), count.at(0)["n"].get<std::size_t>());
  // Only the presence of each key is checked, so an item without an effect must still send the
  // key, with a zero for example, and not drop it.
  const char* keys[] = {"id",
                        "item_type",
                        "consumable",
                        "scene_name",
                        "is_enabled",
                        "name",
                        "image_url",
                        "backpack_size",
                        "coins_price",
                        "sell_price",
                        "consumable_energy",
                        "max_energy_increase",
                        "sun_change",
                        "cloud_change",
                        "rain_change",
                        "snow_change",
                        "robbery_factor",
                        "travel_discount_flight",
                        "travel_discount_train",
                        "travel_discount_boat",
                        "travel_discount_bus",
                        "earnings_factor",
                        "luck_factor"};
  std::map<std::int64_t, nlohmann::json> byId;
  for (const auto& item : a.json["items"]) {
    for (const char* key : keys) EXPECT_TRUE(item.contains(key)) << key << " of " << item.dump();
    byId[item["id"].get<std::int64_t>()] = item;
  }
  const auto& ticket = byId[kLotteryTicket];
  EXPECT_EQ(ticket["item_type"], "LUCK");
  // The script sends this flag as text, while the items table holds the number 1, as the test of
  // the seeded catalogue below expects.
  EXPECT_EQ(ticket["consumable"], "1");
  EXPECT_EQ(ticket["scene_name"], "LotteryTicketPopup");
  EXPECT_EQ(byId[kRainPoncho]["sell_price"], kPonchoPrice);
  EXPECT_EQ(byId[ShopScripts::kEnergyItem]["consumable_energy"], 50);
  EXPECT_EQ(byId[8]["travel_discount_train"], 20) << "the train card";
  EXPECT_EQ(byId[8]["travel_discount_flight"], 0);
  EXPECT_GT(byId[60]["earnings_factor"].get<int>(), 0) << "a wallet";

  ExpectRefused(Call(ItemScripts::kItemDataScript, Fields{}), AccountScripts::kCodeUnknownUser,
                "no uid");
}

TEST_F(ItemScriptsTest, AnItemsAddressAnswersItsPictureAndNothingElse) {
  // The file name is read from the table and the bytes from the seed directory, so the picture may
  // be replaced without touching this test.
  const auto image = server_.Db().Query("SELECT image FROM items WHERE id = 3").at(0)["image"];
  std::ifstream file(std::filesystem::path(TREKVALE_SEED_DIR) / "images" / image.get<std::string>(),
                     std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  // A file that could not be opened reads as empty, and comparing with that would prove nothing.
  ASSERT_FALSE(bytes.empty());
  const auto picture = Picture("?i=3");
  // The result is empty when no answer came at all, so it must be checked before the status is
  // read through it.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body, bytes);

  // The value is an item's id, never a file name: a path, a negative or unknown id and a missing
  // value all get the same 404.
  for (const char* query :
       {"?i=41" /* a souvenir without a picture */, "?i=999", "?i=-3", "?i=../red.png", ""}) {
    const auto none = Picture(query);
    ASSERT_TRUE(none) << query;
    EXPECT_EQ(none->status, 404) << query;
  }
}

TEST_F(ItemScriptsTest, TheVideosGiftIsGivenOnceAUtcDayAndStacks) {
  const std::string uid = Player();
  const auto grant = [&] {
    return Call(RewardScripts::kGrantItemScript, uid,
                {{"i", std::to_string(RewardScripts::kVideoGiftItem)}});
  };
  ASSERT_TRUE(Success(grant()));
  ExpectRefused(grant(), RewardScripts::kCodeAlreadyGiven, "twice on one day");
  EXPECT_EQ(Owned(uid, RewardScripts::kVideoGiftItem), 1);
  // From 10:00 on 4 March to 10:00 on 5 March, a new UTC day, so the gift is due again and the
  // stack grows from 1 to 2.
  now_ += kDay;
  ASSERT_TRUE(Success(grant()));
  ExpectRefused(grant(), RewardScripts::kCodeAlreadyGiven, "twice on the next day");
  EXPECT_EQ(Owned(uid, RewardScripts::kVideoGiftItem), 2);
  // Anything else unsold waits for the credit of the script that earned it.
  ExpectRefused(Call(RewardScripts::kGrantItemScript, uid, {{"i", "72"}}),
                RewardScripts::kCodeNoCredit, "a reward no script recorded");
}

// Two tickets allow exactly two uses: the first reports 1 left, the second empties the stack and
// the third is refused like the call made before he had one.
TEST_F(ItemScriptsTest, UsingALotteryTicketTakesOneOfHisAndGivesNoEnergy) {
  const std::string uid = Player();
  const auto use = [&] {
    return Call(ShopScripts::kConsumeItemScript, uid,
                {{"i", std::to_string(kLotteryTicket)}, {"tbe", "0"}});
  };
  ExpectRefused(use(), ShopScripts::kCodeNotOwned, "no ticket");
  Own(uid, kLotteryTicket, 2);
  const auto energy = [&] {
    return server_.Db()
        .Query("SELECT energy FROM accounts WHERE id = ?", {Account(uid)})
        .at(0)["energy"]
        .get<std::int64_t>();
  };
  // Read before the first use, as the reply must give back this same energy: a ticket goes through
  // the script that also serves energy items, but adds nothing.
  const std::int64_t before = energy();
  const Answer a = use();
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["left"], 1);
  EXPECT_EQ(a.json["data"]["energy"], before);
  ASSERT_TRUE(Success(use()));
  EXPECT_EQ(Owned(uid, kLotteryTicket), 0);
  ExpectRefused(use(), ShopScripts::kCodeNotOwned, "all used");
}

// What the shop and the item screens rely on of the seeded catalogue.
TEST_F(ItemScriptsTest, TheSeededBagsWalletsAndTicketKeepTheShopsRules) {
  std::map<std::int64_t, nlohmann::json> items;
  for (const auto& row : server_.Db().Query("SELECT * FROM items"))
    items[row.at("id").get<std::int64_t>()] = nlohmann::json(row);
  // The bags: each names the next, larger one; the last names none.
  std::vector<std::int64_t> bags;
  // Follows the chain from bag 1 until a bag names 0 as the next. A link to an id that is missing
  // or is no bag stops the test at the kind check.
  for (std::int64_t bag = 1; bag != 0; bag = items[bag]["next_item_id"].get<std::int64_t>()) {
    ASSERT_EQ(items[bag]["kind"], ShopScripts::kBackpackKind) << bag;
    if (!bags.empty()) {
      EXPECT_GT(items[bag]["capacity"], items[bags.back()]["capacity"]) << bag;
    }
    bags.push_back(bag);
  }
  EXPECT_EQ(bags.size(), 3u);
  int wallets = 0;
  for (const auto& [id, item] : items) {
    // Counted before the skip below, so a wallet without a sell price is counted too.
    wallets += item["item_type"] == "WALLET";
    // A sell price of 0 means the item can't be sold back, and the shop's rules below don't apply
    // to it.
    const std::int64_t sell = item["sell_price"];
    if (sell == 0) continue;
    // Only what the shop sells is sold back, and for less: a round trip
    // never gains.
    const std::int64_t coins = item["coins_price"];
    // An item sold only for tickets passes here but has no coin price to compare with. The poncho,
    // sold back for 60, must cost more than 60 coins if it has a coin price.
    EXPECT_TRUE(coins > 0 || item["tickets_price"] > 0) << id;
    if (coins > 0) {
      EXPECT_LT(sell, coins) << id;
    }
    EXPECT_NE(item["kind"], ShopScripts::kBackpackKind) << "a sold bag takes its room away";
  }
  EXPECT_EQ(wallets, 2);
  const auto& ticket = items[kLotteryTicket];
  EXPECT_EQ(ticket["item_type"], "LUCK");
  EXPECT_EQ(ticket["consumable"], 1);
  EXPECT_EQ(ticket["scene_name"], "LotteryTicketPopup");
}

// Builds an older world from a full one: columns and rows are taken away and the stored version is
// set back to 10. The second LoadSeed must then restore both, on a database that already holds the
// other items.
TEST(ItemSeedTest, AnOlderWorldGainsTheItemsKindsPricesAndNewItems) {
  backend::Database db(backend::Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  for (const char* column : {"item_type", "sell_price", "scene_name", "next_item_id"})
    db.Execute(std::string("ALTER TABLE items DROP COLUMN ") + column);
  db.Execute("DELETE FROM items WHERE id IN (12, 60, 61, 80)");
  db.Execute("PRAGMA user_version = 10");

  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  const auto poncho = db.Query("SELECT item_type, sell_price FROM items WHERE id = 3").at(0);
  EXPECT_EQ(poncho.at("item_type"), "WEATHER");
  EXPECT_EQ(poncho.at("sell_price"), kPonchoPrice);
  // Item 6 was never deleted, so this shows that existing rows get their new columns filled, here
  // with a link to item 12, which has to be added again.
  EXPECT_EQ(db.Query("SELECT next_item_id FROM items WHERE id = 6").at(0).at("next_item_id"), 12);
  EXPECT_EQ(db.Query("SELECT scene_name FROM items WHERE id = 80").at(0).at("scene_name"),
            "LotteryTicketPopup");
  // Item 60 is one of the deleted rows, so reaching two wallets needs the missing items back, each
  // inserted once.
  EXPECT_EQ(db.Query("SELECT COUNT(*) AS n FROM items WHERE kind = 'wallet'").at(0).at("n"), 2);
}

}  // namespace
