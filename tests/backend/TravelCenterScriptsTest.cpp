// The travel center as a player in Washington sees and uses it: the offers
// of each transport from his city, what his travel cards take off, the
// intro train, a train bought and travelled, the second bag's move to make
// room for the flight card, and New York opened in a stored world.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LockedCity.h"
#include "ScriptTest.h"
#include "TravelPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Seed.h"
#include "backend/ShopScripts.h"
#include "backend/TravelCenterScripts.h"
#include "backend/TravelScripts.h"

namespace {

using backend::AccountScripts;
using backend::ShopScripts;
using backend::TravelCenterScripts;
using raw_post::Code;
using namespace travel_player;

class TravelCenterScriptsTest : public TravelPlayerTest {
 protected:
  // A player in Washington on no quest.
  std::string Traveller(const std::string& key, std::int64_t coins, std::int64_t stars,
                        std::int64_t quest = 0) {
    return Player(key, coins, stars, kWashington, quest);
  }
  Answer InfoCall(const std::string& uid, const std::string& city) {
    return Call(TravelCenterScripts::kTravelInfoScript, uid, {{"c", city}});
  }
  Json Info(const std::string& uid, const std::string& city = kWashington) {
    const Answer a = InfoCall(uid, city);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  static std::vector<std::int64_t> Ids(const Json& list) {
    std::vector<std::int64_t> ids;
    for (const auto& row : list) ids.push_back(row["id"].get<std::int64_t>());
    return ids;
  }
  Answer BuyCard(const std::string& uid, const std::string& item) {
    return Call(ShopScripts::kBuyItemScript, uid, {{"i", item}, {"ac", "0"}, {"tbe", "0"}});
  }
};

// From Washington (continent 4, docks): flights anywhere listed, trains and
// buses on its continent, boats between docks; Athens is held back for
// early access and Reykjavik is coming soon.
TEST_F(TravelCenterScriptsTest, TheOffersFollowThePadsRulesAndLockedCitiesShowTheirUnlock) {
  // The seed opens New York to a new player: its train at its price.
  const Json open = Row(Info(Traveller("device-new", 1000, 0))["train"], kNewYork);
  EXPECT_EQ(open["unlock_price"], 0);
  EXPECT_EQ(open["price"], 45);
  EXPECT_EQ(open["discounted_price"], 45);

  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const std::string uid = Traveller("device-A", 1000, 0);
  const Json data = Info(uid);
  EXPECT_EQ(data["total_travels"], 0);
  EXPECT_EQ(data["discounts"], Json::parse(R"({"travel_discount_flight":0,
      "travel_discount_train":0,"travel_discount_bus":0,"travel_discount_boat":0})"));
  EXPECT_EQ(Ids(data["flight"]), (std::vector<std::int64_t>{1, 2, 3, 6, 88}));
  EXPECT_EQ(Ids(data["train"]), (std::vector<std::int64_t>{88}));
  EXPECT_EQ(Ids(data["bus"]), (std::vector<std::int64_t>{88}));
  EXPECT_EQ(Ids(data["boat"]), (std::vector<std::int64_t>{3, 6, 88}));
  EXPECT_EQ(Row(data["flight"], kRome), Json::parse(R"({"id":6,"name":"Rome","country_name":"IT",
      "airport_code":"FCO","flag_image":"","price":60,"discounted_price":60,
      "wait_time_seconds":90,"energy_gain":0,"unlock_price":0})"));
  // New York wants 20 stars: its rows offer the unlock, in tickets.
  EXPECT_EQ(Row(data["train"], kNewYork)["unlock_price"], 8);
  EXPECT_EQ(Row(data["train"], kNewYork)["wait_time_seconds"], 45) << "a short train";
  EXPECT_EQ(Row(Info(Traveller("device-B", 1000, 20))["train"], kNewYork)["unlock_price"], 0);

  // Only his own city's offers.
  ExpectRefused(InfoCall(uid, kRome), AccountScripts::kCodeNotAllowed, "another city");
  for (const char* bad : {"", "0", "34x", "-34"})
    ExpectRefused(InfoCall(uid, bad), AccountScripts::kCodeBadFields, bad);
  ExpectRefused(Call(TravelCenterScripts::kTravelInfoScript, uid, Fields{}),
                AccountScripts::kCodeBadFields, "no city");
}

// A card is bought once through the shop's item purchase; from then on its
// transport's offers and purchases cost a fifth less, the others not.
TEST_F(TravelCenterScriptsTest, ACardBoughtLowersItsTransportsPriceAndWhatAPurchaseCharges) {
  struct Case {
    const char* card;
    const char* key;
    const char* list;
    const char* type;
    const char* to;
    std::int64_t price;
    std::int64_t discounted;
    std::int64_t cardPrice;
  };
  const Case cases[] = {
      {"2", "travel_discount_flight", "flight", kFlight, kRome, 60, 48, 400},
      {"8", "travel_discount_train", "train", kTrain, kNewYork, 45, 36, 250},
      {"9", "travel_discount_boat", "boat", kBoat, kMombasa, 30, 24, 250},
      {"10", "travel_discount_bus", "bus", kBus, kNewYork, 30, 24, 200},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string uid = Traveller("device-" + std::to_string(n++), 1000, 20);
    EXPECT_EQ(Row(Info(uid)[c.list], c.to)["discounted_price"], c.price);
    const Answer card = BuyCard(uid, c.card);
    ASSERT_TRUE(Success(card)) << card.body;
    EXPECT_EQ(Code(card), 0);
    ExpectRefused(BuyCard(uid, c.card), ShopScripts::kCodeAlreadyOwned, "the card again");

    const Json data = Info(uid);
    for (const auto& [key, value] : data["discounts"].items())
      EXPECT_EQ(value, key == c.key ? 20 : 0) << key;
    const Json row = Row(data[c.list], c.to);
    EXPECT_EQ(row["price"], c.price);
    EXPECT_EQ(row["discounted_price"], c.discounted);
    EXPECT_EQ(Row(Pad(uid)["locations"], c.to)[std::string(c.list) + "_price"], c.discounted)
        << "the travel pad's price";
    // The flight's card leaves the boat to the same city at its price.
    const char* other = std::string(c.list) == "flight" ? "boat" : "flight";
    const Json otherRow = Row(data[other], c.to);
    EXPECT_EQ(otherRow["discounted_price"], otherRow["price"]) << other;

    // Neither the client's price nor its free flag lowers what he pays.
    const std::string before = Records(uid);
    ExpectRefused(Buy(uid, c.to, c.type, {{"p", "0"}, {"it", "1"}}, kWashington),
                  AccountScripts::kCodeNotAllowed, "claimed free");
    EXPECT_EQ(Records(uid), before);
    const Answer ticket = Buy(uid, c.to, c.type, {{"p", "1"}, {"it", "0"}}, kWashington);
    ASSERT_TRUE(Success(ticket)) << ticket.body;
    EXPECT_EQ(Coins(uid), 1000 - c.cardPrice - c.discounted);
    EXPECT_EQ(Active(uid, kWashington)["purchase_coins"], c.discounted);
  }
}

// Washington's intro ticket is the train to New York on quest 37 before any
// trip: open whatever his stars, free with no coins, first in its list.
// Bought, it waits its 45 s, travels, and counts as his first trip.
TEST_F(TravelCenterScriptsTest, TheIntroTrainIsOpenFreeAndTravelledAfterItsWait) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const std::string other = Traveller("device-B", 0, 0, kRomeQuest);
  EXPECT_EQ(Row(Info(other)["train"], kNewYork)["unlock_price"], 8) << "not on its quest";

  const std::string uid = Traveller("device-A", 0, 0, kWashingtonQuest);
  const Json data = Info(uid);
  ASSERT_FALSE(data["train"].empty());
  const Json intro = data["train"][0];
  EXPECT_EQ(intro["id"], 88);
  EXPECT_EQ(intro["unlock_price"], 0);
  EXPECT_EQ(intro["price"], 45);
  EXPECT_EQ(intro["discounted_price"], 0);
  EXPECT_EQ(Row(data["flight"], kNewYork)["unlock_price"], 8) << "only the train is his";

  const Answer bought = Buy(uid, kNewYork, kTrain, {{"it", "1"}, {"p", "0"}}, kWashington);
  ASSERT_TRUE(Success(bought)) << bought.body;
  EXPECT_EQ(Coins(uid), 0);
  const std::int64_t ticket = TicketId(bought);
  now_ += 44;
  ExpectRefused(Go(uid, ticket, kNewYork), TravelScripts::kCodeNotDeparted, "a second early");
  EXPECT_EQ(Info(uid)["total_travels"], 0);
  now_ += 1;
  const Answer trip = Go(uid, ticket, kNewYork);
  ASSERT_TRUE(Success(trip)) << trip.body;
  EXPECT_EQ(trip.json["data"]["location_id"], 88);

  ExpectRefused(InfoCall(uid, kWashington), AccountScripts::kCodeNotAllowed, "the old city");
  const Json there = Info(uid, kNewYork);
  EXPECT_EQ(there["total_travels"], 1);
  // New York offers every transport; the way back is open, not free.
  for (const char* list : {"flight", "train", "bus", "boat"}) {
    EXPECT_FALSE(there[list].empty()) << list;
    const Json back = Row(there[list], kWashington);
    EXPECT_EQ(back["unlock_price"], 0) << list;
    EXPECT_EQ(back["discounted_price"], back["price"]) << list;
  }
}

// A world of the eighth version sold the second bag as item 2; the flight
// card takes that id, and the bag's owners keep it under its new one.
TEST(TravelCardSeedTest, TheBagMovesWithItsOwnersAndTheCardsJoin) {
  backend::Database db(backend::Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  db.Execute("DELETE FROM items WHERE id IN (2, 6, 8, 9, 10)");
  db.Execute(
      "INSERT INTO items (id, name, kind, price, currency, image, description, tickets_price, "
      "capacity) VALUES (2, 'Trekking pack', 'backpack', 15, 'tickets', 'wide.png', 'Room.', 15, "
      "15)");
  db.Execute("UPDATE intro_tickets SET quest_id = 0");
  db.Execute("UPDATE city_travel SET airport_code = ''");
  db.Execute(
      "CREATE TABLE granted_items (account_id INTEGER NOT NULL, item_id INTEGER NOT NULL, "
      "granted_at INTEGER NOT NULL, amount INTEGER NOT NULL DEFAULT 1, "
      "PRIMARY KEY (account_id, item_id))");
  // The bag's owner with a drink, and another player with two drinks.
  db.Execute("INSERT INTO granted_items VALUES (7, 2, 0, 1), (7, 5, 0, 3), (8, 5, 0, 2)");
  db.Execute("PRAGMA user_version = 8");

  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  EXPECT_EQ(Json(db.Query("SELECT account_id, item_id, amount FROM granted_items ORDER BY "
                          "account_id, item_id")),
            Json::parse(R"([{"account_id":7,"item_id":5,"amount":3},
                {"account_id":7,"item_id":6,"amount":1},{"account_id":8,"item_id":5,"amount":2}])"));
  EXPECT_EQ(Json(db.Query("SELECT id, kind, capacity FROM items WHERE id = 6")),
            Json::parse(R"([{"id":6,"kind":"backpack","capacity":15}])"));
  EXPECT_EQ(Json(db.Query("SELECT id, travel_type_id, travel_discount FROM items WHERE kind = "
                          "'travel_card' ORDER BY id")),
            Json::parse(R"([{"id":2,"travel_type_id":1,"travel_discount":20},
                {"id":8,"travel_type_id":2,"travel_discount":20},
                {"id":9,"travel_type_id":3,"travel_discount":20},
                {"id":10,"travel_type_id":4,"travel_discount":20}])"));
  EXPECT_EQ(Json(db.Query("SELECT from_city_id, quest_id FROM intro_tickets ORDER BY "
                          "from_city_id")),
            Json::parse(R"([{"from_city_id":6,"quest_id":1},{"from_city_id":34,"quest_id":37}])"));
  EXPECT_EQ(
      db.Query("SELECT airport_code FROM city_travel WHERE city_id = 34").at(0)["airport_code"],
      "IAD");
  EXPECT_FALSE(backend::LoadSeed(db, TREKVALE_SEED_DIR)) << "upgraded twice";
}

// A stored world of the ninth version keeps New York behind 20 stars;
// upgraded, it opens for Washington's train and keeps the rest of its row.
TEST(NewYorkSeedTest, AStoredWorldOpensNewYorkAtItsPrices) {
  backend::Database db(backend::Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  ASSERT_TRUE(testing_support::LockNewYork(db));
  db.Execute("PRAGMA user_version = 9");

  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  EXPECT_EQ(Json(db.Query("SELECT stars_required, unlock_price, train_price, train_wait FROM "
                          "city_travel WHERE city_id = 88")),
            Json::parse(R"([{"stars_required":0,"unlock_price":8,"train_price":45,
                "train_wait":45}])"));
  EXPECT_FALSE(backend::LoadSeed(db, TREKVALE_SEED_DIR)) << "upgraded twice";
}

}  // namespace
