// The shop as the game client calls it: item information and purchases at
// the catalogue's prices, drinks, the energy overview, booster quotes and
// the payments the booster and energy grants take, the refill rules and the
// refill clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTest.h"
#include "backend/CityParts.h"
#include "backend/Database.h"
#include "backend/RewardScripts.h"
#include "backend/Seed.h"
#include "backend/Server.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fault;
using backend::Fields;
using backend::RewardScripts;
using backend::ShopScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Tests add this to now_ to reach a later game day; 2 * kDay after registration is game day 3.
constexpr std::int64_t kDay = 86400;
// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
// The energy the server gives when quick start sends no start_energy, as Player() does. Against
// the usual maximum of 100 it leaves 60 points to refill.
constexpr std::int64_t kStartEnergy = 40;

// Players are made and paid through the scripts, while Own and SetEnergy write straight to the
// tables to reach states a test needs at once. Stored is compared before and after a call to show
// that a refusal wrote nothing.
class ShopScriptsTest : public raw_post::ScriptTest {
 protected:
  ShopScriptsTest() : ScriptTest(kStart) {}

  // A device whose account has started in the start city on game day 1.
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    EXPECT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
    return uid;
  }
  std::int64_t Account(const std::string& uid) {
    // The uid names a device, while wallets and items hang on the account, so direct table writes
    // need this lookup. An unknown device gives 0.
    const auto rows =
        server_.Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<std::int64_t>();
  }
  // Coins and tickets the way a granting script gives them.
  void Fund(const std::string& uid, std::int64_t coins, std::int64_t tickets) {
    // Each currency is recorded as a credit and then claimed for the same amount through the
    // script, so the wallet is filled by the server's own path. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    if (coins > 0) {
      RewardScripts::RecordCredit(server_.Db(), Account(uid), RewardScripts::kCreditCoins, coins,
                                  "test", now_);
      ASSERT_TRUE(
          Success(Call(RewardScripts::kAddCoinsScript, uid, {{"c", std::to_string(coins)}})));
    }
    if (tickets > 0) {
      RewardScripts::RecordCredit(server_.Db(), Account(uid), RewardScripts::kCreditTickets,
                                  tickets, "test", now_);
      ASSERT_TRUE(
          Success(Call(RewardScripts::kAddTicketsScript, uid, {{"t", std::to_string(tickets)}})));
    }
  }
  // Writes the row directly: no payment, no backpack and no room are asked for. A test can thus
  // hold items the shop would refuse to sell to this player. The amount matters for drinks, which
  // can be held more than once.
  void Own(const std::string& uid, std::int64_t item, std::int64_t amount = 1) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?)",
        {Account(uid), item, amount});
  }
  // This is more than a read. With tbe "1" the call starts or advances the refill clock, and with
  // "0" it stops the clock from counting, so an extra call between two steps can change what a
  // clock test sees.
  nlohmann::json Currency(const std::string& uid, const char* tbe = "0") {
    const Answer a = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", tbe}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : nlohmann::json();
  }
  // A positive change claims energy and can be refused; a negative one spends it.
  Answer Energy(const std::string& uid, std::int64_t change, const char* tbe = "0") {
    return Call(RewardScripts::kAddEnergyScript, uid,
                {{"e", std::to_string(change)}, {"tbe", tbe}});
  }
  // Sets the value without touching payments, video counts or the refill clock, so a test can make
  // room for a refill and change nothing else.
  void SetEnergy(const std::string& uid, std::int64_t energy) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, Account(uid)});
  }
  // Every row a purchase, a drink or a grant may write.
  std::string Stored() {
    // Joins the rows of all these tables into one text, so a single comparison covers them.
    // Booster quotes are not included; tests that care about them query that table themselves.
    std::string out;
    for (const char* table : {"wallets", "ticket_wallets", "granted_items", "boosters",
                              "shop_payments", "refill_videos", "city_counters"})
      out += nlohmann::json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    out += nlohmann::json(server_.Db().Query("SELECT energy FROM accounts")).dump();
    return out;
  }
};

// The game names some items by id and some rules by kind; a seed edit
// that breaks them would only show in play.
TEST_F(ShopScriptsTest, TheSeededCatalogueHoldsWhatTheGameNames) {
  // An id the catalogue lacks gives a null value instead of an exception, so the check that
  // follows can report which id it was.
  const auto item = [&](std::int64_t id) {
    const auto rows = server_.Db().Query("SELECT * FROM items WHERE id = ?", {id});
    return rows.empty() ? nlohmann::json() : nlohmann::json(rows[0]);
  };
  for (const std::int64_t weather :
       {ShopScripts::kSunItem, ShopScripts::kSnowItem, ShopScripts::kRainItem})
    EXPECT_EQ(item(weather)["kind"], "weather") << weather;
  const auto drink = item(ShopScripts::kEnergyItem);
  EXPECT_EQ(drink["consumable"], 1);
  EXPECT_GT(drink["energy"].get<std::int64_t>(), 0);
  for (const std::int64_t diploma : {90, 91, 92}) EXPECT_FALSE(item(diploma).is_null()) << diploma;
  // The travel center offers the card of each transport by these ids.
  const std::pair<std::int64_t, std::int64_t> cards[] = {{2, 1}, {8, 2}, {9, 3}, {10, 4}};
  // Both the kind and the transport are checked: item 8, for example, has to be the card for
  // transport 2. A card with the wrong transport would be offered for the wrong trip.
  for (const auto& [id, transport] : cards) {
    EXPECT_EQ(item(id)["kind"], "travel_card") << id;
    EXPECT_EQ(item(id)["travel_type_id"], transport) << id;
  }

  bool bothCurrencies = false;
  int backpacks = 0;
  int maxItems = 0;
  for (const auto& row : server_.Db().Query("SELECT * FROM items")) {
    const nlohmann::json i(row);
    const std::string kind = i["kind"];
    // A price of 0 in both currencies means that the item is not for sale, so one price above 0 is
    // enough to count as sold.
    const bool sold = i["coins_price"] > 0 || i["tickets_price"] > 0;
    bothCurrencies |= i["coins_price"] > 0 && i["tickets_price"] > 0;
    if (kind == ShopScripts::kBackpackKind) {
      ++backpacks;
      EXPECT_GT(i["capacity"].get<std::int64_t>(), 0) << i.dump();
    } else if (kind == "travel_card") {
      // A card is carried in no backpack; it takes a part of a price off.
      EXPECT_EQ(i["backpack_size"], 0) << i.dump();
      EXPECT_TRUE(sold) << i.dump();
      // The discount is a percentage strictly between 0 and 100: 0 would make the card worthless
      // and 100 would make the trip free.
      EXPECT_GT(i["travel_discount"].get<std::int64_t>(), 0) << i.dump();
      EXPECT_LT(i["travel_discount"].get<std::int64_t>(), 100) << i.dump();
    } else if (sold) {
      // Anything sold that is neither a backpack nor a card has to take up room; with size 0 it
      // would fit into a full backpack.
      EXPECT_GT(i["backpack_size"].get<std::int64_t>(), 0) << i.dump();
    }
    // Stands outside the chain above on purpose: an item that raises the maximum is also a sold
    // item and has to pass the size rule too.
    if (kind == ShopScripts::kMaxEnergyKind) {
      ++maxItems;
      EXPECT_GT(i["max_energy_increase"].get<std::int64_t>(), 0) << i.dump();
    }
    // An item may have no image, but a name that is given must belong to a file in the seed's
    // images folder.
    if (!i["image"].get<std::string>().empty()) {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TREKVALE_SEED_DIR) / "images" /
                                          i["image"].get<std::string>()))
          << i.dump();
    }
  }
  EXPECT_TRUE(bothCurrencies);
  EXPECT_GE(backpacks, 2) << "a larger backpack to offer";
  EXPECT_GE(maxItems, 1);
}

TEST_F(ShopScriptsTest, EveryShopScriptKnowsTheCallerOnlyByHisSession) {
  const std::string uid = Player();
  Fund(uid, 100, 20);
  const std::string before = Stored();
  // One set of fields serves all five scripts: i for those that take an item and b for the booster
  // price.
  const Fields fields{{"i", "1"}, {"b", "5050"}};
  for (const char* script :
       {ShopScripts::kItemInfoScript, ShopScripts::kBuyItemScript, ShopScripts::kConsumeItemScript,
        ShopScripts::kEnergyPopupScript, ShopScripts::kBoosterPriceScript}) {
    Fields forged = fields;
    forged.emplace_back("st", "not-his-secret");
    ExpectRefused(Call(script, uid, forged), AccountScripts::kCodeBadSession,
                  std::string(script) + " with another secret");
    // Without a uid there is no session to check, so the script refuses the caller itself, with
    // its own code.
    ExpectRefused(Call(script, fields), AccountScripts::kCodeUnknownUser,
                  std::string(script) + " without uid");
  }
  EXPECT_EQ(Stored(), before);
  // Asked separately because Stored() leaves this table out, and a price request is the call that
  // would write to it.
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM booster_quotes").empty());
}

TEST_F(ShopScriptsTest, ItemInfoNamesTheCataloguesItemAndRefusesOthers) {
  const std::string uid = Player();
  const Answer hat = Call(ShopScripts::kItemInfoScript, uid, {{"i", "17"}});
  ASSERT_TRUE(Success(hat)) << hat.body;
  const auto& data = hat.json["data"];
  EXPECT_EQ(data["name"], "Sun hat");
  EXPECT_EQ(data["coins_price"], 120);
  EXPECT_EQ(data["tickets_price"], 8);
  EXPECT_EQ(data["backpack_size"], 2);
  EXPECT_EQ(data["consumable"], 0);
  EXPECT_FALSE(data["description"].get<std::string>().empty());
  // The picture is one the server itself serves.
  const std::string url = data["image_url"];
  // rfind with position 0 can match only at the start, so this checks that the address begins with
  // the server's own image path. The part after the last slash is then looked up as a file.
  ASSERT_EQ(url.rfind(server_.BaseUrl() + "images/", 0), 0u) << url;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TREKVALE_SEED_DIR) / "images" /
                                      url.substr(url.rfind('/') + 1)))
      << url;
  EXPECT_EQ(Call(ShopScripts::kItemInfoScript, uid, {{"i", "5"}}).json["data"]["consumable"], 1);

  // An id outside the catalogue, zero, text and an empty value all end in the same refusal.
  for (const char* id : {"999", "0", "x", ""})
    ExpectRefused(Call(ShopScripts::kItemInfoScript, uid, {{"i", id}}),
                  AccountScripts::kCodeBadFields, id);
  ExpectRefused(Call(ShopScripts::kItemInfoScript, "424242", {{"i", "17"}}),
                AccountScripts::kCodeBadSession, "a stranger without a session");
}

TEST_F(ShopScriptsTest, ItemInfoTellsWhereHeBoughtWhatHeHoldsAndNothingOfOthers) {
  const std::string a = Player("device-A");
  const std::string b = Player("device-B");
  Fund(a, 200, 30);
  const auto info = [this](const std::string& uid, const char* item) {
    return Call(ShopScripts::kItemInfoScript, uid, {{"i", item}}).json["data"];
  };
  // The -1 prices show again that the amounts paid below come from the catalogue and not from the
  // client.
  const auto buy = [this](const std::string& uid, const char* item) {
    return Success(Call(ShopScripts::kBuyItemScript, uid,
                        {{"i", item}, {"ac", "0"}, {"tbe", "0"}, {"cp", "-1"}, {"tp", "-1"}}));
  };
  ASSERT_TRUE(buy(a, "1"));  // the daypack for coins
  ASSERT_TRUE(buy(a, "6"));  // the trekking pack for tickets
  // City 6 is where Player() starts, and the player has not moved, so both purchases have to name
  // it.
  const std::string city = server_.Db().Query("SELECT name FROM cities WHERE id = 6").at(0)["name"];
  const auto daypack = info(a, "1");
  EXPECT_EQ(daypack["purchase_location_name"], city);
  EXPECT_EQ(daypack["purchase_price"], 50);
  // Only the currency that was paid appears in the reply. The daypack shows 50 coins and no ticket
  // price, the trekking pack 15 tickets and no coin price.
  EXPECT_FALSE(daypack.contains("purchase_price_tickets"));
  const auto trekking = info(a, "6");
  EXPECT_EQ(trekking["purchase_price_tickets"], 15);
  EXPECT_FALSE(trekking.contains("purchase_price"));
  // Not his, or not bought: no purchase.
  for (const auto& [uid, item] : {std::pair{b, "1"}, std::pair{a, "17"}})
    EXPECT_FALSE(info(uid, item).contains("purchase_location_name")) << item;
}

// One player's purchases in a row: each case starts where the one before
// ended.
TEST_F(ShopScriptsTest, APurchasePaysTheCataloguePriceAndKeepsTheBackpackRules) {
  // Starts with 100 coins and 20 tickets besides the start tickets; the expected balances in the
  // table are counted from there.
  const std::string uid = Player();
  Fund(uid, 100, 20);
  struct Case {
    const char* name;
    Fields fields;
    // Kept apart from the code because a purchase the player cannot afford is answered as a
    // success that carries kCodeCannotPay. The other codes come with a failure.
    bool success;
    int code;
    std::int64_t coins;    // after the call
    std::int64_t tickets;  // besides his start tickets
  };
  // The first pack costs 50 coins and has room for 6. The hat takes 8 tickets and 2 places, and
  // item 41 takes 25 coins and 1 place, so 3 places are left and item 15 does not fit. Adding,
  // removing or moving a case shifts the balances of those after it.
  const Case cases[] = {
      {"no backpack: no room for anything",
       {{"i", "3"}},
       false,
       ShopScripts::kCodeNoSpace,
       100,
       20},
      {"the client's prices decide nothing",
       {{"i", "1"}, {"cp", "0"}, {"tp", "0"}, {"it", "1"}, {"at", "1"}},
       true,
       0,
       50,
       20},
      {"the same backpack again", {{"i", "1"}}, false, ShopScripts::kCodeAlreadyOwned, 50, 20},
      {"two currencies: paid in tickets", {{"i", "17"}, {"cp", "1"}}, true, 0, 50, 12},
      {"an item he owns", {{"i", "17"}}, false, ShopScripts::kCodeAlreadyOwned, 50, 12},
      {"too few coins", {{"i", "30"}, {"cp", "1"}}, true, ShopScripts::kCodeCannotPay, 50, 12},
      {"fits into what is left", {{"i", "41"}}, true, 0, 25, 12},
      {"one more size than is left", {{"i", "15"}}, false, ShopScripts::kCodeNoSpace, 25, 12},
      {"the larger backpack", {{"i", "6"}}, true, ShopScripts::kCodeCannotPay, 25, 12},
      {"not for sale", {{"i", "7"}}, false, AccountScripts::kCodeBadFields, 25, 12},
      {"unknown", {{"i", "999"}}, false, AccountScripts::kCodeBadFields, 25, 12},
      {"a drink of what cannot be drunk",
       {{"i", "30"}, {"ac", "1"}},
       false,
       AccountScripts::kCodeBadFields,
       25,
       12},
      {"a malformed flag",
       {{"i", "31"}, {"ac", "yes"}},
       false,
       AccountScripts::kCodeBadFields,
       25,
       12},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, since the successful purchases change the tables. A case with any
    // code, even one answered as a success, must leave them as they were.
    const std::string before = Stored();
    const Answer a = Call(ShopScripts::kBuyItemScript, uid, c.fields);
    EXPECT_EQ(Success(a), c.success) << c.name << ": " << a.body;
    EXPECT_EQ(Code(a), c.code) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(Stored(), before) << c.name << " wrote";
    }
    const auto totals = Currency(uid);
    EXPECT_EQ(totals["coins"], c.coins) << c.name;
    EXPECT_EQ(totals["tickets"], RewardScripts::kStartTickets + c.tickets) << c.name;
  }
  // Repeats the unaffordable purchase to read the amount the player is short of, which the table
  // above does not check.
  const Answer poor = Call(ShopScripts::kBuyItemScript, uid, {{"i", "6"}});
  // 15 tickets against his 12 and his start tickets.
  EXPECT_EQ(poor.json["data"]["missing"], 3 - RewardScripts::kStartTickets);

  const auto data = Currency(uid);
  EXPECT_EQ(data["backpack_capacity"], 6);
  // The hat's 2 and item 41's 1; the backpack itself takes no room. Item 17 is also the sun item,
  // hence the flag below.
  EXPECT_EQ(data["owned_items_size"], 3);
  EXPECT_EQ(data["next_backpack_id"], 6);
  EXPECT_EQ(data["has_sun_item"], 1);
  EXPECT_EQ(data["has_rain_item"], 0);
  EXPECT_FALSE(data["backpack_image_url"].get<std::string>().empty());
  // 50 for the pack and 25 for item 41. The refused purchases added nothing, and the hat's 8
  // tickets are counted in the other sum.
  EXPECT_EQ(data["user_location_spent"], 75);
  EXPECT_EQ(data["user_location_tickets_spent"], 8);

  // Each larger backpack offers the next, and the largest nothing.
  Fund(uid, 0, 3);
  // The 12 tickets left and the 3 just added make exactly the price of 15, without using the start
  // tickets.
  ASSERT_TRUE(Success(Call(ShopScripts::kBuyItemScript, uid, {{"i", "6"}})));
  // The larger pack's capacity replaces the smaller one's: 15, not 6 + 15.
  EXPECT_EQ(Currency(uid)["backpack_capacity"], 15);
  EXPECT_EQ(Currency(uid)["next_backpack_id"], 12);
  Fund(uid, 0, 40);
  ASSERT_TRUE(Success(Call(ShopScripts::kBuyItemScript, uid, {{"i", "12"}})));
  EXPECT_EQ(Currency(uid)["backpack_capacity"], 30);
  EXPECT_EQ(Currency(uid)["next_backpack_id"], 0);
  // A smaller pack counts as already owned once a larger one is held, so the player cannot pay to
  // lose room.
  ExpectRefused(Call(ShopScripts::kBuyItemScript, uid, {{"i", "1"}}),
                ShopScripts::kCodeAlreadyOwned, "a smaller backpack");
}

TEST_F(ShopScriptsTest, ARetriedPurchaseRunsOnceAndSoldItemsAreNeverGranted) {
  const std::string uid = Player();
  Fund(uid, 200, 0);
  // The rid marks both calls as the same purchase. Without it the second would be refused because
  // the pack is already owned, so an equal body shows that the first reply was given again.
  const Fields buy{{"i", "1"}, {"rid", "0b5e"}};
  const Answer first = Call(ShopScripts::kBuyItemScript, uid, buy);
  ASSERT_TRUE(Success(first)) << first.body;
  const Answer again = Call(ShopScripts::kBuyItemScript, uid, buy);
  EXPECT_EQ(again.body, first.body);
  // 200 less one payment of 50. A second charge would have left 100.
  EXPECT_EQ(Currency(uid)["coins"], 150);

  // The video's gift is granted; what the shop sells is not, nor an id the
  // catalogue does not hold.
  EXPECT_TRUE(Success(Call(RewardScripts::kGrantItemScript, uid, {{"i", "7"}})));
  // Taken after the gift, so the comparison below covers the refused ids alone.
  const std::string granted = Stored();
  for (const char* refused : {"3", "5", "15", "17", "30", "4", "8", "99"})
    ExpectRefused(Call(RewardScripts::kGrantItemScript, uid, {{"i", refused}}),
                  AccountScripts::kCodeNotAllowed, refused);
  EXPECT_EQ(Stored(), granted);
  // Item 17 was among the refused ids; had it been granted, this flag would be 1.
  EXPECT_EQ(Currency(uid)["has_sun_item"], 0);
}

TEST_F(ShopScriptsTest, DrinksAreTheServersEnergyAndOnlyWhatHeOwns) {
  const std::string uid = Player();  // 40 of 100 energy
  Fund(uid, 0, 10);
  // Bought to be drunk at once: no backpack needed, nothing kept.
  const Answer drunk =
      Call(ShopScripts::kBuyItemScript, uid, {{"i", "5"}, {"ac", "1"}, {"tp", "0"}});
  ASSERT_TRUE(Success(drunk)) << drunk.body;
  // 40 + 50 = 90, still under the maximum, so the drink's whole effect shows. It costs 3 of the 10
  // tickets although the client sent a price of 0.
  EXPECT_EQ(drunk.json["data"]["energy"], kStartEnergy + 50);
  EXPECT_EQ(Currency(uid)["energy_items"], 0);
  EXPECT_EQ(Currency(uid)["tickets"], RewardScripts::kStartTickets + 7);
  ASSERT_TRUE(Success(Call(ShopScripts::kBuyItemScript, uid, {{"i", "5"}, {"ac", "1"}})));
  // 90 + 50 would be 140; the server stops at 100 and the drink is still paid in full.
  EXPECT_EQ(Currency(uid)["energy"], 100) << "never above the maximum";
  const std::string full = Stored();
  // At the maximum the purchase is refused before payment, so no tickets go on a drink that would
  // do nothing.
  ExpectRefused(Call(ShopScripts::kBuyItemScript, uid, {{"i", "5"}, {"ac", "1"}}),
                ShopScripts::kCodeEnergyFull, "a drink at the maximum");
  EXPECT_EQ(Stored(), full);

  // Lowered so that the next two drinks show a full effect and a capped one: 20 + 50 = 70, then 70
  // + 50 is cut to 100.
  SetEnergy(uid, 20);
  Own(uid, 5, 2);
  Own(uid, 17);
  EXPECT_EQ(Currency(uid)["energy_items"], 2);
  struct Case {
    const char* name;
    const char* item;
    int code;
    std::int64_t energy;  // after the call
    std::int64_t left;    // drinks he owns after it
  };
  // Ownership is checked before the maximum: the last case has full energy and no drink and is
  // refused for the missing drink. Item 17 is owned, so its refusal is about not being drinkable.
  const Case cases[] = {
      {"an item he lacks", "15", ShopScripts::kCodeNotOwned, 20, 2},
      {"an item that is not drunk", "17", AccountScripts::kCodeBadFields, 20, 2},
      {"a drink", "5", 0, 70, 1},
      {"the last drink stops at the maximum", "5", 0, 100, 0},
      {"none left", "5", ShopScripts::kCodeNotOwned, 100, 0},
  };
  for (const auto& c : cases) {
    const std::string before = Stored();
    const Answer a = Call(ShopScripts::kConsumeItemScript, uid, {{"i", c.item}});
    if (c.code == 0) {
      EXPECT_TRUE(Success(a)) << c.name << ": " << a.body;
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << c.name;
    }
    EXPECT_EQ(Currency(uid)["energy"], c.energy) << c.name;
    EXPECT_EQ(Currency(uid)["energy_items"], c.left) << c.name;
  }
  // With a drink in hand again, full energy becomes the reason for the refusal, and the drink is
  // kept.
  Own(uid, 5);
  const std::string atMaximum = Stored();
  ExpectRefused(Call(ShopScripts::kConsumeItemScript, uid, {{"i", "5"}}),
                ShopScripts::kCodeEnergyFull, "at the maximum");
  EXPECT_EQ(Stored(), atMaximum);
}

TEST_F(ShopScriptsTest, TheEnergyOverviewShowsHisWeatherAndHisItems) {
  const std::string uid = Player();
  // Item 15 is the snow item and item 30 raises the maximum by 10, so each list in the reply has
  // one owned entry to show.
  Own(uid, 15);
  Own(uid, 30);
  now_ += 20 * kDay;  // past the cloudy first days
  const Answer a = Call(ShopScripts::kEnergyPopupScript, uid);
  ASSERT_TRUE(Success(a)) << a.body;
  const auto& data = a.json["data"];

  const auto& weathers = data["weathers"];
  ASSERT_EQ(weathers.size(), static_cast<std::size_t>(ShopScripts::kForecastDays));
  for (const auto& w : weathers)
    EXPECT_TRUE(w == "sun" || w == "cloud" || w == "rain" || w == "snow") << w;
  // Today's entry is the weather the city has today.
  EXPECT_EQ(
      weathers[0],
      nlohmann::json(
          backend::DayWeather(server_.Db(), server_.Accounts(), Account(uid), 6).at("weather")));

  std::vector<std::pair<std::int64_t, int>> weatherItems;
  for (const auto& item : data["weather_items"]) {
    weatherItems.emplace_back(item["id"].get<std::int64_t>(), item["has_item"].get<int>());
    EXPECT_FALSE(item["image_url"].get<std::string>().empty());
  }
  // The order is checked too: sun, snow, rain. Only the snow item is marked as held.
  EXPECT_EQ(weatherItems, (std::vector<std::pair<std::int64_t, int>>{{17, 0}, {15, 1}, {3, 0}}));

  std::int64_t total = 0;
  std::int64_t owned = 0;
  // Sums the increase over all items offered and over those he holds. The currency call below must
  // add only the second sum to the base maximum, so offered items do not count until owned.
  for (const auto& item : data["max_items"]) {
    total += item["max_energy_increase"].get<std::int64_t>();
    if (item["has_item"] == 1) owned += item["max_energy_increase"].get<std::int64_t>();
  }
  EXPECT_EQ(data["max_items"].size(), 3u);
  EXPECT_EQ(total, 40);
  EXPECT_EQ(owned, 10);
  EXPECT_EQ(Currency(uid)["max_energy"], ShopScripts::kBaseMaxEnergy + owned);
  EXPECT_EQ(Currency(uid)["has_snow_item"], 1);
}

TEST_F(ShopScriptsTest, TheSinglePriceIsAFifthOfThePackPlusOneRoundedUp) {
  // The fraction is rounded up after the division by 5: 41 gives 8.2 + 1 = 9.2 and so 10, while 40
  // gives exactly 9. A pack price of 0 still leaves a single price of 1.
  const struct {
    std::int64_t pack;
    std::int64_t single;
  } cases[] = {{40, 9}, {41, 10}, {42, 10}, {45, 10}, {12, 4}, {1, 2}, {0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ShopScripts::SingleBoosterPrice(c.pack), c.single) << c.pack;
}

TEST_F(ShopScriptsTest, BoostersAreGrantedOnlyAgainstAPaymentOfTheQuote) {
  const std::string uid = Player();
  // Empties the table so that the count checked further down is made only of this test's grants.
  server_.Db().Execute("DELETE FROM boosters");
  Fund(uid, 300, 30);
  // Asking for a price also records a quote on the server, and later payments are measured against
  // it. The call is therefore a needed step before paying, not just a lookup.
  const auto quote = [&](const char* type) {
    const Answer a = Call(ShopScripts::kBoosterPriceScript, uid, {{"b", type}});
    EXPECT_TRUE(Success(a)) << type << ": " << a.body;
    return a.json["data"];
  };
  // A payment is the granting script called with a negative amount, so the sign is turned here and
  // the tests can write the price as a positive number.
  const auto pay = [&](const char* script, const char* field, std::int64_t amount) {
    ASSERT_TRUE(Success(Call(script, uid, {{field, std::to_string(-amount)}})));
  };
  const auto coins = [&](std::int64_t amount) { pay(RewardScripts::kAddCoinsScript, "c", amount); };
  const auto grant = [&](const char* type, const char* amount) {
    return Call(RewardScripts::kAddBoostersScript, uid, {{"b", type}, {"a", amount}});
  };

  for (const char* bad : {"video_boost", "5051", ""})
    ExpectRefused(Call(ShopScripts::kBoosterPriceScript, uid, {{"b", bad}}),
                  AccountScripts::kCodeBadFields, bad);
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM booster_quotes").empty());

  // Paying without a quote buys nothing.
  coins(9);
  ExpectRefused(grant("5050", "1"), RewardScripts::kCodeNoCredit, "no quote");

  const auto price = quote("5050");
  EXPECT_EQ(price["amount"], 40);
  EXPECT_EQ(price["type"], "coins");
  // 9 is the single price for a pack of 40. The three refusals that follow must leave this payment
  // unused, because the grant after them is paid with it.
  coins(9);
  ExpectRefused(grant("freeze", "1"), RewardScripts::kCodeNoCredit, "another type");
  ExpectRefused(grant("5050", "5"), RewardScripts::kCodeNoCredit, "five for a single's price");
  ExpectRefused(grant("5050", "2"), RewardScripts::kCodeNoCredit, "two for a single's price");
  const Answer one = grant("5050", "1");
  ASSERT_TRUE(Success(one)) << one.body;
  EXPECT_EQ(one.json["data"]["amount"], 1);
  ExpectRefused(grant("5050", "1"), RewardScripts::kCodeNoCredit, "one payment, one grant");

  // The full pack price, which buys five at once. With the single from before, the count becomes 1
  // + 5 = 6.
  coins(40);
  ASSERT_TRUE(Success(grant("5050", "5")));
  EXPECT_EQ(Currency(uid)["boosters"][0]["boosters"], 6);

  // A grant lost after the payment is asked again, and paid once.
  quote("magnet");
  EXPECT_EQ(quote("magnet")["type"], "tickets");
  pay(RewardScripts::kAddTicketsScript, "t", 12);
  // The fault hits one grant call, and status 0 means that no reply came back. The tickets are
  // already paid by then, so the retry has to succeed without a second payment.
  server_.InjectFault(RewardScripts::kAddBoostersScript, Fault::Drop(), 1);
  EXPECT_EQ(grant("magnet", "5").status, 0);
  const Answer retried = grant("magnet", "5");
  ASSERT_TRUE(Success(retried)) << retried.body;
  // Five in total, not ten: the lost call and its retry count as one grant. The tickets below show
  // one payment, 30 - 12 = 18.
  EXPECT_EQ(retried.json["data"]["amount"], 5);
  EXPECT_EQ(Currency(uid)["tickets"], RewardScripts::kStartTickets + 18);

  // A price in the wrong currency is no payment; a quote asked long ago still
  // holds, so a player who paid it gets what he paid for.
  quote("respin");
  // 7 is the right number for a single respin but in the wrong currency, so the grant is refused
  // until 7 coins are paid.
  pay(RewardScripts::kAddTicketsScript, "t", 7);
  ExpectRefused(grant("respin", "1"), RewardScripts::kCodeNoCredit, "tickets for a coin price");
  now_ += kDay;
  coins(7);
  const Answer late = grant("respin", "1");
  ASSERT_TRUE(Success(late)) << late.body;
  EXPECT_EQ(late.json["data"]["amount"], 1);
}

// The refill popup's two ways: a refill (free at first, then paid) and a
// video of half the maximum.
TEST_F(ShopScriptsTest, EnergyIsGrantedOnTheFreeDaysForAPaidRefillOrForTheDaysVideos) {
  const std::string uid = Player();
  Fund(uid, 0, 20);
  // Day 3 still has the free refill, while one day later the same claim needs a payment. The first
  // check pins the day count, so a shift in it is not mistaken for a change in the refill rule.
  now_ += 2 * kDay;  // game day 3
  ASSERT_EQ(Currency(uid)["trekvale_day"], 3);
  ASSERT_TRUE(Success(Energy(uid, 100)));
  EXPECT_EQ(Currency(uid)["energy"], 100);

  now_ += kDay;  // game day 4
  // Leaves room for a refill, so the refusal below is about the payment and not about full energy.
  SetEnergy(uid, 30);
  const std::string unpaid = Stored();
  ExpectRefused(Energy(uid, 100), RewardScripts::kCodeNoCredit, "an unpaid refill");
  EXPECT_EQ(Stored(), unpaid);
  const auto refill = [&] {
    ASSERT_TRUE(Success(Call(RewardScripts::kAddTicketsScript, uid,
                             {{"t", std::to_string(-ShopScripts::kRefillTickets)}})));
  };
  refill();
  // Two claims after one payment: the first takes it.
  ASSERT_TRUE(Success(Energy(uid, 100)));
  EXPECT_EQ(Currency(uid)["energy"], 100);
  // Lowered again for the same reason: at 100 the second claim would be refused even if the
  // payment were still there.
  SetEnergy(uid, 30);
  ExpectRefused(Energy(uid, 100), RewardScripts::kCodeNoCredit, "the payment is used up");
  // The price paid at full energy is kept until there is room to refill.
  SetEnergy(uid, 100);
  refill();
  const std::string paidWhileFull = Stored();
  ExpectRefused(Energy(uid, 100), RewardScripts::kCodeNoCredit, "a refill at the maximum");
  EXPECT_EQ(Stored(), paidWhileFull) << "the payment waits";
  SetEnergy(uid, 30);
  // No new payment is made before this claim. It succeeds only because the refusal at full energy
  // left the earlier one in place.
  const Answer later = Energy(uid, 100);
  ASSERT_TRUE(Success(later)) << later.body;
  EXPECT_EQ(later.json["data"]["energy"], 100);

  // Videos: exactly half the maximum, five a day.
  SetEnergy(uid, 30);
  // With a maximum of 100 only a claim of 50 counts as a video. One point less matches neither a
  // video nor a refill.
  ExpectRefused(Energy(uid, 49), RewardScripts::kCodeNoCredit, "not half the maximum");
  SetEnergy(uid, 0);
  for (int video = 1; video <= ShopScripts::kRefillVideosPerDay; ++video) {
    const Answer a = Energy(uid, 50);
    ASSERT_TRUE(Success(a)) << "video " << video << ": " << a.body;
    EXPECT_EQ(a.json["data"]["energy"], 50);
    // Back to 0 after each video; otherwise the second would fill the energy to 100 and the third
    // would be refused for lack of room, not for the daily limit.
    SetEnergy(uid, 0);
  }
  ExpectRefused(Energy(uid, 50), RewardScripts::kCodeNoCredit, "a sixth video");
  // A paid refill is a full one: a video-sized claim leaves it for the refill.
  refill();
  // The day's videos are used up, and a claim of 50 must not draw on the payment. The full claim
  // after it shows that the payment is still there.
  ExpectRefused(Energy(uid, 50), RewardScripts::kCodeNoCredit, "a sixth video after paying");
  const Answer paid = Energy(uid, 100);
  ASSERT_TRUE(Success(paid)) << paid.body;
  EXPECT_EQ(paid.json["data"]["energy"], 100);
  SetEnergy(uid, 0);
  // The video count belongs to the day, so a day later the same claim works again.
  now_ += kDay;
  ASSERT_TRUE(Success(Energy(uid, 50))) << "the next day's first";
  // Never above the maximum, and a video at the maximum is not counted.
  SetEnergy(uid, 80);
  // 80 + 50 is cut to 100, so a video is accepted as long as there is any room at all.
  const Answer capped = Energy(uid, 50);
  ASSERT_TRUE(Success(capped));
  EXPECT_EQ(capped.json["data"]["energy"], 100);
  const std::string atMaximum = Stored();
  ExpectRefused(Energy(uid, 50), RewardScripts::kCodeNoCredit, "a video at the maximum");
  // The stored text includes the video counts, so this also shows that the refused video did not
  // use up one of the day's.
  EXPECT_EQ(Stored(), atMaximum);
}

// A device may read its currency long before it makes its account; the
// start energy it gets then is not grown by that old clock.
TEST_F(ShopScriptsTest, RegisteringStartsTheRefillClockAfresh) {
  const std::string uid = NewDevice("device-A");
  // Starts the refill clock while the device has no account yet; without this call the day that
  // passes would prove nothing.
  Currency(uid, "1");
  now_ += kDay;
  ASSERT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
  const auto data = Currency(uid, "1");
  EXPECT_EQ(data["energy"], kStartEnergy);
  // The whole wait for 60 points. Any time carried over from before the registration would make it
  // shorter.
  EXPECT_EQ(data["energy_refilled_in"], (100 - kStartEnergy) * ShopScripts::kEnergyRefillSeconds);
}

TEST_F(ShopScriptsTest, TheRefillClockRunsOnlyInTimeBasedEnergy) {
  const std::string uid = Player();
  now_ += 3 * kDay;  // no free refills
  constexpr std::int64_t kPoint = ShopScripts::kEnergyRefillSeconds;
  // The first time-based call only starts the clock: three days have passed, and the energy is
  // still the start value.
  auto data = Currency(uid, "1");
  EXPECT_EQ(data["energy"], kStartEnergy);
  EXPECT_EQ(data["energy_refilled_in"], (100 - kStartEnergy) * kPoint);

  // Ten and a half points' time: the energy may grow by 10, and the half must be kept as progress
  // towards the next point.
  now_ += 10 * kPoint + kPoint / 2;
  // A refused claim leaves even the clock's own growth unwritten.
  const std::string before = Stored();
  ExpectRefused(Energy(uid, 100, "1"), RewardScripts::kCodeNoCredit, "an unpaid refill");
  EXPECT_EQ(Stored(), before);
  data = Currency(uid, "1");
  EXPECT_EQ(data["energy"], kStartEnergy + 10);
  // 50 points are still to come, less the half already waited, so 49.5 points' time. Dropping the
  // half would make the player wait for it again.
  EXPECT_EQ(data["energy_refilled_in"], (100 - kStartEnergy - 10) * kPoint - kPoint / 2);
  // This call does two things: it shows that the field is absent outside time-based energy, and it
  // stops the clock for the step below.
  EXPECT_FALSE(Currency(uid, "0").contains("energy_refilled_in"));

  // Time spent outside time-based energy does not count.
  now_ += 20 * kPoint;
  // The 20 points' time that passed is ignored, and this call sets the clock going again, so one
  // more point's time brings exactly one point.
  EXPECT_EQ(Currency(uid, "1")["energy"], kStartEnergy + 10);
  now_ += kPoint;
  EXPECT_EQ(Currency(uid, "1")["energy"], kStartEnergy + 11);

  // Full stays full, and the hours at full do not refill a later spend.
  now_ += 100 * kPoint;
  EXPECT_EQ(Currency(uid, "1")["energy_refilled_in"], 0);
  now_ += 10 * 3600;
  const Answer spent = Energy(uid, -20, "1");
  ASSERT_TRUE(Success(spent)) << spent.body;
  // The wait is 20 full points, counted from the moment of spending. Had the ten hours at full
  // energy counted, the wait would be shorter and the 20 points might be back at once.
  EXPECT_EQ(spent.json["data"]["energy_refilled_in"], 20 * kPoint);
  EXPECT_EQ(Currency(uid, "1")["energy"], 80);
}

}  // namespace

namespace {

// A world of the fifth version had a few items, a souvenir at an id the shop
// now uses, and granted any id the client named.
TEST(ShopSeedTest, AnOlderWorldGainsTheCatalogueAndItsOwnersKeepTheirSouvenirs) {
  backend::Database db(backend::Database::kInMemory);
  // The first load creates every table in its current form. The steps below then put only the
  // items and the grants back into their older shape.
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  db.Execute("DROP TABLE items");
  db.Execute(
      "CREATE TABLE items (id INTEGER PRIMARY KEY, city_id INTEGER REFERENCES cities(id), name "
      "TEXT NOT NULL, kind TEXT NOT NULL, price INTEGER NOT NULL, currency TEXT NOT NULL)");
  db.Execute(
      "INSERT INTO items VALUES (1, 1, 'Tile coaster', 'souvenir', 25, 'coins'), "
      "(4, NULL, 'Energy drink', 'booster', 2, 'tickets'), "
      "(30, NULL, 'Water flask', 'booster', 3, 'coins')");
  // The older table has no amount column, so the upgrade has to bring the rows into the new form
  // as well as sort them.
  db.Execute(
      "CREATE TABLE granted_items (account_id INTEGER NOT NULL, item_id INTEGER NOT NULL, "
      "granted_at INTEGER NOT NULL, PRIMARY KEY (account_id, item_id))");
  // Kept: his souvenir, an old item nobody sells, the catalogue's free gift.
  // Dropped: what the shop now sells (an old item, a new id, a souvenir's new
  // id granted outright) and an id no catalogue holds.
  db.Execute(
      "INSERT INTO granted_items VALUES (7, 1, 0), (7, 4, 0), (7, 7, 0), (7, 30, 0), (7, 5, 0), "
      "(7, 42, 0), (7, 8, 0)");
  // LoadSeed goes by this number to tell which version the world has. Without it the second load
  // would take the world for a current one and change nothing.
  db.Execute("PRAGMA user_version = 5");

  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  // Id 1 was the souvenir before the upgrade and must now be the shop's first backpack, with the
  // catalogue's values.
  const auto backpack = db.Query("SELECT kind, capacity, coins_price FROM items WHERE id = 1");
  ASSERT_EQ(backpack.size(), 1u);
  EXPECT_EQ(backpack[0]["kind"], ShopScripts::kBackpackKind);
  EXPECT_EQ(backpack[0]["capacity"], 6);
  EXPECT_EQ(backpack[0]["coins_price"], 50);
  std::vector<std::int64_t> owned;
  for (const auto& row : db.Query("SELECT item_id FROM granted_items ORDER BY item_id"))
    owned.push_back(row.at("item_id").get<std::int64_t>());
  // The souvenir moves from 1 to 41, so its owner does not end up with a backpack he never paid
  // for. Items 4 and 7 stay under their ids, and 5, 8, 30 and 42 are gone.
  EXPECT_EQ(owned, (std::vector<std::int64_t>{4, 7, 41}));
  EXPECT_EQ(db.Query("SELECT name FROM items WHERE id = 41").at(0)["name"], "Tile coaster");
  // The old item no seed names any more stays, and is not for sale.
  EXPECT_EQ(db.Query("SELECT coins_price + tickets_price AS price FROM items WHERE id = 4")
                .at(0)["price"],
            0);
  // False means that nothing was left to do. A second upgrade would otherwise treat the new
  // backpack at id 1 as the old souvenir.
  EXPECT_FALSE(backend::LoadSeed(db, TREKVALE_SEED_DIR)) << "upgraded twice";
}

}  // namespace
