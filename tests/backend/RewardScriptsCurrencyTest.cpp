// The currency object and the currency changes as the game client calls
// them: what the server takes from its own records, what it refuses, and
// that a refusal writes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/CityParts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// In seconds, the unit of now_. Adding whole days keeps the time of day at 10:00 UTC and moves
// only the date.
constexpr std::int64_t kDay = 86400;
// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
// Must be the city Player() starts in, since the currency object reports the counters of the
// player's current city only.
constexpr std::int64_t kStartCity = 6;

// Runs the currency scripts against one server per test. A gain needs two steps here: Credit()
// records what the player is owed, then a script call claims it. Left() reads the unclaimed rest
// and Currency() reads the resulting balances. Tests move time by adding to now_.
class RewardScriptsCurrencyTest : public raw_post::ScriptTest {
 protected:
  // The options go on to the base so that a derived fixture can start the same tests' server with
  // other settings; the default serves tests that need none.
  explicit RewardScriptsCurrencyTest(backend::ServerOptions options = {})
      : ScriptTest(kStart, std::move(options)) {}

  // Writes the record straight to the database, with no script call. It changes no balance: the
  // coins, tickets, boosters or energy arrive only when an add script claims them against this
  // record.
  void Credit(const std::string& uid, const std::string& kind, std::int64_t amount) {
    RewardScripts::RecordCredit(server_.Db(), AccountOf(uid), kind, amount, "test", now_);
  }
  // The unclaimed sum over the records of one kind. With coin credits of 60 and 40 and a claim of
  // 70 it gives 30.
  std::int64_t Left(const std::string& uid, const std::string& kind) {
    return RewardScripts::CreditLeft(server_.Db(), AccountOf(uid), kind);
  }
  // EXPECT is used because ASSERT cannot return from a function with a result. A reply that is not
  // a JSON object therefore yields null, and the test goes on.
  nlohmann::json Currency(const std::string& uid, const Fields& fields = {{"tbe", "0"}}) {
    const Answer a = Call(RewardScripts::kUserCurrencyScript, uid, fields);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : nlohmann::json();
  }
  // Every stored row of the tables a change may write, to show a refusal
  // wrote nothing.
  std::string Stored() {
    // The rows are joined as JSON text so that two snapshots can be compared with one EXPECT_EQ. A
    // script that writes to a further table needs that table listed here, or its writes go
    // unnoticed.
    std::string out;
    for (const char* table :
         {"wallets", "ticket_wallets", "boosters", "credits", "churn_boosts", "city_counters"})
      out += nlohmann::json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    // Only the energy column is taken from accounts, so a change to another account column does
    // not show in a snapshot.
    out += nlohmann::json(server_.Db().Query("SELECT energy FROM accounts")).dump();
    return out;
  }
};

TEST_F(RewardScriptsCurrencyTest, BadFieldsAreRefusedAndWriteNothing) {
  const std::string uid = Player();
  // Credits are there so that an otherwise valid small gain, such as 10 coins or 1 freeze, could
  // be paid. The refusals must then come from the fields and not from a missing credit.
  Credit(uid, RewardScripts::kCreditCoins, 50);
  Credit(uid, "freeze", 5);
  struct Case {
    const char* script;
    Fields fields;
  };
  // Each row breaks one rule: an unknown or empty source, a missing field, a booster name in the
  // wrong case, a zero change, trailing letters, a plus sign, or a size past the bound in either
  // direction. The sizes 101 and 1001 also exceed the credits, yet the expected code is the one
  // for bad fields.
  const Case cases[] = {
      {RewardScripts::kAddCoinsScript, {{"c", "10"}, {"src", "lottery"}}},
      {RewardScripts::kAddCoinsScript, {{"c", "10"}, {"src", ""}}},
      {RewardScripts::kAddBoostersScript, {{"a", "1"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "Freeze"}, {"a", "1"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "freeze"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "freeze"}, {"a", "0"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "freeze"}, {"a", "1x"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "freeze"}, {"a", "101"}}},
      {RewardScripts::kAddBoostersScript, {{"b", "freeze"}, {"a", "-101"}}},
      {RewardScripts::kAddEnergyScript, {}},
      {RewardScripts::kAddEnergyScript, {{"e", "0"}}},
      {RewardScripts::kAddEnergyScript, {{"e", "+5"}}},
      {RewardScripts::kAddEnergyScript, {{"e", "1001"}}},
      {RewardScripts::kAddEnergyScript, {{"e", "-1001"}}},
      {RewardScripts::kUserCurrencyScript, {{"tbe", "yes"}}},
      {RewardScripts::kUserCurrencyScript, {{"tbe", "0"}, {"utc", "two"}}},
  };
  // Taken after the credits are recorded, so their own rows do not count as a difference.
  const std::string before = Stored();
  for (const auto& c : cases) {
    const Answer a = Call(c.script, uid, c.fields);
    ExpectRefused(a, AccountScripts::kCodeBadFields, std::string(c.script) + " " + a.body);
  }
  EXPECT_EQ(Stored(), before);
  // An unknown device gets nowhere either, also where no field is needed.
  for (const char* script : {RewardScripts::kAddBoostersScript, RewardScripts::kAddEnergyScript,
                             RewardScripts::kChurnBoostScript}) {
    // Called without a user id. One field set holds what both add scripts read, so the missing
    // user is the only reason left to refuse.
    ExpectRefused(Call(script, Fields{{"b", "freeze"}, {"a", "1"}, {"e", "5"}}),
                  AccountScripts::kCodeUnknownUser, script);
  }
  EXPECT_EQ(Stored(), before);
}

TEST_F(RewardScriptsCurrencyTest, GainsTakeOnlyWhatARecordedCreditCovers) {
  const std::string uid = Player();
  struct Case {
    const char* name;
    const char* script;
    Fields fields;
    int code;           // 0 = done
    std::int64_t left;  // what the credit of its kind has left after
  };
  // Two records of one kind, so the first claim of 70 has to draw on both: 60 from one and 10 from
  // the other, whichever is used first.
  Credit(uid, RewardScripts::kCreditCoins, 60);
  Credit(uid, RewardScripts::kCreditCoins, 40);
  Credit(uid, RewardScripts::kCreditTickets, 5);
  Credit(uid, RewardScripts::kSourceEarnedCash, 250);
  // The rows run in order on one player and build on each other. Coins go 100 - 70 = 30 left; 31
  // is refused whole, leaving 30; then exactly 30 empties the credit. Moving a row changes the
  // expected rest of those after it.
  const Case cases[] = {
      {"coins within the credits", RewardScripts::kAddCoinsScript, {{"c", "70"}}, 0, 30},
      {"coins beyond them",
       RewardScripts::kAddCoinsScript,
       {{"c", "31"}},
       RewardScripts::kCodeNoCredit,
       30},
      {"the rest of them", RewardScripts::kAddCoinsScript, {{"c", "30"}}, 0, 0},
      {"a spend needs none", RewardScripts::kAddCoinsScript, {{"c", "-20"}}, 0, 0},
      {"the city's earnings take their own credit",
       RewardScripts::kAddCoinsScript,
       {{"c", "250"}, {"src", "earned_cash"}},
       0,
       0},
      {"and no coins credit",
       RewardScripts::kAddCoinsScript,
       {{"c", "1"}, {"src", "earned_cash"}},
       RewardScripts::kCodeNoCredit,
       0},
      {"the offer wall's need none, up to the call bound",
       RewardScripts::kAddCoinsScript,
       {{"c", "1000"}, {"src", "offerwall"}},
       0,
       0},
      {"and no more",
       RewardScripts::kAddCoinsScript,
       {{"c", "1001"}, {"src", "offerwall"}},
       AccountScripts::kCodeBadFields,
       0},
      {"tickets beyond the credit",
       RewardScripts::kAddTicketsScript,
       {{"t", "6"}},
       RewardScripts::kCodeNoCredit,
       5},
      {"tickets within it", RewardScripts::kAddTicketsScript, {{"t", "5"}}, 0, 0},
  };
  for (const auto& c : cases) {
    const Answer a = Call(c.script, uid, c.fields);
    if (c.code == 0) {
      EXPECT_TRUE(Success(a)) << c.name << " " << a.body;
    } else {
      ExpectRefused(a, c.code, c.name);
    }
    // The comparison goes through std::string to compare the text and not the pointers. For the
    // earned_cash and offerwall rows this still reads the coins credit; that the 250 of earned
    // cash are used up shows in the next row, where 1 more is refused.
    const char* kind = std::string(c.script) == RewardScripts::kAddCoinsScript
                           ? RewardScripts::kCreditCoins
                           : RewardScripts::kCreditTickets;
    EXPECT_EQ(Left(uid, kind), c.left) << c.name;
  }
  const auto data = Currency(uid);
  // A new player starts without coins, so the sum holds just the accepted changes: 1330. The
  // refused 31, 1 and 1001 must not appear in it.
  EXPECT_EQ(data["coins"], 100 - 20 + 250 + 1000);
  EXPECT_EQ(data["tickets"], RewardScripts::kStartTickets + 5);
  // His coins and tickets count as earned and spent in his city.
  EXPECT_EQ(data["user_location_earned"], 100 + 250 + 1000);
  // The spend is counted apart and not taken off the earned total, which stays at 1350.
  EXPECT_EQ(data["user_location_spent"], 20);
  // The start tickets are part of the balance but not of this counter.
  EXPECT_EQ(data["user_location_tickets_earned"], 5);
  // Another player's credits are his own.
  const std::string other = Player("device-B");
  ExpectRefused(Call(RewardScripts::kAddTicketsScript, other, {{"t", "1"}}),
                RewardScripts::kCodeNoCredit, "another player");
}

TEST_F(RewardScriptsCurrencyTest, AContinueCostsTheServersPriceAndItsSpendStopsAtZero) {
  const std::string uid = Player();
  const Answer price = Call(RewardScripts::kContinuePriceScript, uid);
  ASSERT_TRUE(Success(price)) << price.body;
  EXPECT_EQ(Code(price), 0);
  ASSERT_EQ(price.json["data"]["tickets"], RewardScripts::kContinuePrice);
  ExpectRefused(Call(RewardScripts::kContinuePriceScript, Fields{}),
                AccountScripts::kCodeUnknownUser, "an unknown device");

  // Seven tickets (his start ones and a gain) buy two continues; the third
  // finds one ticket and is refused with what is missing, writing nothing.
  const std::int64_t gain = 7 - RewardScripts::kStartTickets;
  // Works only while the start tickets are fewer than seven; otherwise the gain would be zero or
  // negative and not a gain at all.
  Credit(uid, RewardScripts::kCreditTickets, gain);
  ASSERT_TRUE(Success(Call(RewardScripts::kAddTicketsScript, uid, {{"t", std::to_string(gain)}})));
  const std::string spend = "-" + std::to_string(RewardScripts::kContinuePrice);
  // The balances left after each continue: 7 - 3 = 4, then 4 - 3 = 1. They hold only for a price
  // of 3, so a new price needs new numbers here.
  for (std::int64_t left : {4, 1}) {
    const Answer a = Call(RewardScripts::kAddTicketsScript, uid, {{"t", spend}});
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["tickets"], left);
  }
  const std::string before = Stored();
  const Answer refused = Call(RewardScripts::kAddTicketsScript, uid, {{"t", spend}});
  EXPECT_EQ(Code(refused), RewardScripts::kCodeNotEnoughTickets) << refused.body;
  // The data of this refusal is a bare number, the tickets he lacks: with 1 in hand and a price of
  // 3 that is 2.
  EXPECT_EQ(refused.json["data"], RewardScripts::kContinuePrice - 1);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Currency(uid)["tickets"], 1);
}

TEST_F(RewardScriptsCurrencyTest, OfferWallGainsWithoutACreditStopAtTheDailyTotal) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  const auto add = [&](const std::string& who, const char* coins) {
    return Call(RewardScripts::kAddCoinsScript, who, {{"c", coins}, {"src", "offerwall"}});
  };
  // A day's worth of offers, one call at the bound at a time.
  const std::int64_t calls =
      RewardScripts::kMaxUnrecordedCoinsPerDay / RewardScripts::kMaxUnrecordedCoinChange;
  // The text "1000" has to equal the bound per call, and the daily total has to be a multiple of
  // it. Only then does the loop end exactly at the total, so that a single further coin is
  // refused.
  for (std::int64_t i = 0; i < calls; ++i) ASSERT_TRUE(Success(add(uid, "1000")));
  const std::string before = Stored();
  ExpectRefused(add(uid, "1"), RewardScripts::kCodeNoCredit, "past the day");
  EXPECT_EQ(Stored(), before);
  // A spend is no gain, and each player has a total of his own.
  EXPECT_TRUE(Success(add(uid, "-5")));
  EXPECT_TRUE(Success(add(other, "1000")));
  EXPECT_EQ(Currency(uid)["coins"], RewardScripts::kMaxUnrecordedCoinsPerDay - 5);
  // The next UTC day starts a new total.
  now_ += kDay;
  EXPECT_TRUE(Success(add(uid, "1000")));
  // This goes past the bound for one call, so it is refused as a bad field and not as a missing
  // credit.
  ExpectRefused(add(uid, "1001"), AccountScripts::kCodeBadFields, "one call");
  EXPECT_EQ(Currency(uid)["coins"], RewardScripts::kMaxUnrecordedCoinsPerDay - 5 + 1000);
}

TEST_F(RewardScriptsCurrencyTest, BoostersAnswerTheOwnedCountAlsoWhenRefused) {
  const std::string uid = Player();
  // Counted from none, not from the boosters a new player starts with.
  server_.Db().Execute("DELETE FROM boosters");
  struct Case {
    const char* name;
    const char* type;
    const char* change;
    bool success;
    int code;
    std::int64_t amount;
  };
  // The amount is the count owned after the call, and it is expected in refusals too. The rows
  // share one player: 0, then 3 by credit, then 2 after one is used. The spend of 2 is refused
  // although he owns 2, because one call may use only one.
  const Case cases[] = {
      {"a gain without a credit", "freeze", "2", false, RewardScripts::kCodeNoCredit, 0},
      {"a gain with one", "freeze", "3", true, 0, 3},
      {"a spend of one he has", "freeze", "-1", true, 0, 2},
      {"a spend of more than one", "freeze", "-2", false, AccountScripts::kCodeBadFields, 2},
      {"another type is counted apart", "magnet", "-1", false,
       RewardScripts::kCodeNotEnoughBoosters, 0},
      {"a malformed change still names the count", "freeze", "two", false,
       AccountScripts::kCodeBadFields, 2},
  };
  for (const auto& c : cases) {
    // The credit comes just before its row, so the row above it still meets none. The match is by
    // name: renaming the row means renaming it here too.
    if (std::string(c.name) == "a gain with one") Credit(uid, "freeze", 3);
    const Answer a = Call(RewardScripts::kAddBoostersScript, uid, {{"b", c.type}, {"a", c.change}});
    EXPECT_EQ(Success(a), c.success) << c.name << " " << a.body;
    EXPECT_EQ(Code(a), c.code) << c.name;
    EXPECT_EQ(a.json["data"]["amount"], c.amount) << c.name;
  }
  const auto boosters = Currency(uid)["boosters"];
  // A single entry also shows that the refused magnet spend left no magnet entry behind.
  ASSERT_EQ(boosters.size(), 1u) << boosters.dump();
  EXPECT_EQ(boosters[0]["booster_type"], "freeze");
  EXPECT_EQ(boosters[0]["boosters"], 2);
}

TEST_F(RewardScriptsCurrencyTest, EnergySpendsToZeroAndRefillsOnlyByCreditUpToTheMaximum) {
  const std::string uid = Player();  // starts with 40
  now_ += 3 * kDay;                  // past the days of free refills
  struct Case {
    const char* name;
    const char* change;
    int code;
    std::int64_t energy;
    std::int64_t credit;  // refill credit left
  };
  // The credit of 110 is recorded before the fourth row. Claiming 60 from empty leaves 50; asking
  // for 100 at energy 60 adds only the 40 that fit and takes only those, leaving 10. The last row
  // is refused with that 10 untouched. A spend past zero still succeeds and stops at 0.
  const Case cases[] = {
      {"a refill without a credit", "10", RewardScripts::kCodeNoCredit, 40, 0},
      {"a spend", "-15", 0, 25, 0},
      {"a spend beyond what is there", "-30", 0, 0, 0},
      {"a refill by credit", "60", 0, 60, 50},
      {"a refill past the maximum takes only what fits", "100", 0, 100, 10},
      {"nothing fits at the maximum", "5", RewardScripts::kCodeNoCredit, 100, 10},
  };
  for (const auto& c : cases) {
    // Recorded late so that the first row finds no credit to draw on.
    if (std::string(c.name) == "a refill by credit") Credit(uid, RewardScripts::kCreditEnergy, 110);
    const Answer a = Call(RewardScripts::kAddEnergyScript, uid, {{"e", c.change}});
    if (c.code == 0) {
      EXPECT_TRUE(Success(a)) << c.name << " " << a.body;
      EXPECT_EQ(a.json["data"]["energy"], c.energy) << c.name;
    } else {
      ExpectRefused(a, c.code, c.name);
    }
    EXPECT_EQ(Currency(uid)["energy"], c.energy) << c.name;
    EXPECT_EQ(Left(uid, RewardScripts::kCreditEnergy), c.credit) << c.name;
  }
}

TEST_F(RewardScriptsCurrencyTest, TheChurnRewardIsGrantedWhenDueOnly) {
  const std::string uid = Player();
  // Gives the reward's data, or null when the script refuses, so a caller can test for a grant
  // with is_null().
  const auto boosted = [&] {
    const Answer a = Call(RewardScripts::kChurnBoostScript, uid);
    return Success(a) ? a.json["data"] : nlohmann::json();
  };
  EXPECT_FALSE(Currency(uid).contains("last_churn_boost"));
  const auto first = boosted();
  EXPECT_EQ(first["type"], "COINS");
  EXPECT_EQ(first["value"], RewardScripts::kChurnBoostCoins);
  const auto data = Currency(uid);
  EXPECT_EQ(data["coins"], RewardScripts::kChurnBoostCoins);
  EXPECT_EQ(data["last_churn_boost"], kStart);
  EXPECT_EQ(data["churn_boost_days"], RewardScripts::kChurnBoostDays);

  ExpectRefused(Call(RewardScripts::kChurnBoostScript, uid), RewardScripts::kCodeNotDue,
                "again at once");
  // Moves the clock by exactly the waiting time, which is already enough for the next grant.
  now_ += RewardScripts::kChurnBoostDays * kDay;
  EXPECT_FALSE(boosted().is_null()) << "due again";
  EXPECT_EQ(Currency(uid)["coins"], 2 * RewardScripts::kChurnBoostCoins);
  // A player with coins enough gets none.
  now_ += RewardScripts::kChurnBoostDays * kDay;
  // The wait is over again, so only the balance can cause the refusal. Gaining the threshold
  // itself puts him at or above it whatever the earlier grants added.
  Credit(uid, RewardScripts::kCreditCoins, RewardScripts::kChurnBelowCoins);
  ASSERT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid,
                           {{"c", std::to_string(RewardScripts::kChurnBelowCoins)}})));
  ExpectRefused(Call(RewardScripts::kChurnBoostScript, uid), RewardScripts::kCodeNotDue,
                "rich enough");
}

TEST_F(RewardScriptsCurrencyTest, TheCurrencyObjectComesFromHisRecordsOfHisCity) {
  const std::string uid = Player();
  const std::int64_t account = AccountOf(uid);
  // Two calls on one counter add up, 2 + 1 = 3, instead of the second replacing the first. A name
  // that is not a counter, such as "coins" below, returns false.
  RewardScripts::AddCityCounter(server_.Db(), account, kStartCity, "jobs", 2);
  RewardScripts::AddCityCounter(server_.Db(), account, kStartCity, "jobs", 1);
  RewardScripts::AddCityCounter(server_.Db(), account, kStartCity, "star1_claimed", 1);
  RewardScripts::AddCityCounter(server_.Db(), account, 1, "days", 9);
  EXPECT_FALSE(RewardScripts::AddCityCounter(server_.Db(), account, kStartCity, "coins", 1));

  const auto data = Currency(uid);
  EXPECT_EQ(data["trekvale_day"], 1);
  EXPECT_EQ(data["energy"], 40);
  EXPECT_EQ(data["max_energy"], RewardScripts::kMaxEnergy);
  EXPECT_EQ(data["user_location_jobs"], 3);
  EXPECT_EQ(data["user_location_star1_claimed"], 1);
  // Another city's counters are not his current city's.
  EXPECT_EQ(data["user_location_days"], 0);
  int counters = 0;
  // rfind with position 0 matches only at the start of the key, so this counts the keys with that
  // prefix. A counter added to the currency object changes the 35 below.
  for (const auto& [key, value] : data.items()) counters += key.rfind("user_location_", 0) == 0;
  EXPECT_EQ(counters, 35);
  EXPECT_TRUE(data["boosters"].is_array());
  EXPECT_FALSE(data.contains("energy_refilled_in"));

  // 10:00 UTC is day in London and night in Tokyo's next morning hours.
  EXPECT_EQ(Currency(uid, {{"tbe", "0"}, {"utc", "0"}})["is_night"], "0");
  // 10:00 plus an offset of 11 hours is 21:00, which counts as night. This script answers with the
  // text "1", while the scene script below answers with the number 1.
  EXPECT_EQ(Currency(uid, {{"tbe", "0"}, {"utc", "11"}})["is_night"], "1");
  EXPECT_EQ(Call("get_current_scene.php", uid, {{"utc", "11"}}).json["data"]["is_night"], 1);

  // The refill countdown only with time-based energy: the refill clock's
  // time to the maximum, and a full tank is full now.
  EXPECT_EQ(Currency(uid, {{"tbe", "1"}})["energy_refilled_in"],
            60 * backend::ShopScripts::kEnergyRefillSeconds);
  // At energy 40 of 100 the countdown above covers 60 points, one refill interval each. This
  // credit fills exactly those 60, which brings it to 0.
  Credit(uid, RewardScripts::kCreditEnergy, 60);
  ASSERT_TRUE(Success(Call(RewardScripts::kAddEnergyScript, uid, {{"e", "60"}})));
  EXPECT_EQ(Currency(uid, {{"tbe", "1"}})["energy_refilled_in"], 0);

  // The city data reply builds the same object.
  auto built =
      backend::CurrencyObject(server_.Db(), server_.Accounts(), account, kStartCity, false, 0);
  auto fetched = Currency(uid);
  // Removed from both sides so that the comparison does not depend on how each side worked out day
  // or night.
  built.erase("is_night");
  fetched.erase("is_night");
  EXPECT_EQ(nlohmann::json(built), fetched);
}

TEST_F(RewardScriptsCurrencyTest, TheStartCityHasItsFiveStarGoals) {
  const auto goals = backend::StarGoals(server_.Db(), kStartCity);
  // ASSERT stops the test here on a wrong count, before the loop reads the goals by position. They
  // must come in star order, 1 to 5.
  ASSERT_EQ(goals.size(), 5u);
  // One goal, star 3, has a target of 0: a new player has it completed.
  for (std::size_t i = 0; i < goals.size(); ++i) {
    EXPECT_EQ(goals[i]["star"], static_cast<std::int64_t>(i + 1));
    EXPECT_FALSE(goals[i]["star_type"].get<std::string>().empty());
    if (i + 1 == 3)
      EXPECT_EQ(goals[i]["star_value"].get<std::int64_t>(), 0);
    else
      EXPECT_GT(goals[i]["star_value"].get<std::int64_t>(), 0);
  }
  // A city without goals gives an empty list and not an error.
  EXPECT_TRUE(backend::StarGoals(server_.Db(), 999).empty());
}

// A function, because the options must be ready as a value when the fixture's constructor passes
// them to its base.
backend::ServerOptions FixedDay() {
  backend::ServerOptions options;
  options.accounts.fixed_game_day = 12;
  return options;
}

// Reuses the helpers of the base fixture on a server with a fixed day. The tests written for the
// base are not run again here.
class FixedGameDayTest : public RewardScriptsCurrencyTest {
 protected:
  FixedGameDayTest() : RewardScriptsCurrencyTest(FixedDay()) {}
};

TEST_F(FixedGameDayTest, EveryScriptReportsTheFixedDayForRegisteredPlayers) {
  const std::string newcomer = NewDevice("device-new");
  // A device that has not registered still gets a currency object, but its day stays 0 in spite of
  // the fixed day.
  EXPECT_EQ(Currency(newcomer)["trekvale_day"], 0);
  const std::string uid = Player();
  // Three days on, a counted day would have moved; the fixed one has to stay at 12.
  now_ += 3 * kDay;
  EXPECT_EQ(Currency(uid)["trekvale_day"], 12);
  EXPECT_EQ(Call("get_current_scene.php", uid).json["data"]["trekvale_day"], 12);
  EXPECT_EQ(server_.accounts().GameDayOf(true, kStart), 12);
}

}  // namespace
