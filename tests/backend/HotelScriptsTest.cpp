// The lodging scripts against the seed: three rooms at the server's prices
// (the first one-star night free), energy up to his maximum, the street once
// a game day with a robbery the server rolls from the city's danger and his
// protective items.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/HotelScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::HotelScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr const char* kRome = "6";
// The seeded street: New York always robs, Reykjavik never.
constexpr const char* kNewYork = "88";
constexpr const char* kReykjavik = "9";
constexpr std::int64_t kPadlock = 70;    // consumable
constexpr std::int64_t kAlarm = 71;      // owned once
constexpr std::int64_t kRainPoncho = 3;  // a thing to lose
// The prices are written out here and not read from the server, so a change of the server's prices
// has to be made here too.
constexpr std::int64_t kOneStarPrice = 60;
constexpr std::int64_t kFiveStarPrice = 300;

class HotelScriptsTest : public job_player::JobPlayerTest {
 protected:
  // He registers in Rome whatever city is asked for, and is then moved by writing his row. Energy
  // starts at 10, low enough that a night's gain can be seen and a refused night can be told by an
  // unchanged 10.
  std::string Player(const std::string& key, std::int64_t coins, const char* city = kRome) {
    const std::string uid = Registered(key, kRome);
    const std::int64_t account = AccountOf(uid);
    server_.Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) ON CONFLICT(account_id) DO UPDATE "
        "SET coins = excluded.coins",
        {account, coins});
    server_.Db().Execute("UPDATE accounts SET energy = 10, current_city_id = ? WHERE id = ?",
                         {std::stoll(city), account});
    return uid;
  }
  // The query must name its column `n` and take the account id as its one parameter. A missing row
  // reads as 0.
  std::int64_t Read(const std::string& uid, const char* sql) {
    const auto rows = server_.Db().Query(sql, {AccountOf(uid)});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) {
    return Read(uid, "SELECT coins AS n FROM wallets WHERE account_id = ?");
  }
  std::int64_t Energy(const std::string& uid) {
    return Read(uid, "SELECT energy AS n FROM accounts WHERE id = ?");
  }
  // An item he never had and one without a row any more both read as 0, which is what the robbery
  // cases expect of a stolen item.
  std::int64_t Owned(const std::string& uid, std::int64_t item) {
    const auto rows = server_.Db().Query(
        "SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = ?",
        {AccountOf(uid), item});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  void Give(const std::string& uid, std::int64_t item, std::int64_t amount) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, ?)",
        {AccountOf(uid), item, amount});
  }
  // The type is "1" for the street and "2" to "4" for the rooms. "allow_free" goes along with
  // every night, also the ones that must be paid, to show that the client's word on it changes
  // nothing.
  Answer Sleep(const std::string& uid, const char* type, const char* city = kRome,
               Fields more = {}) {
    Fields fields{{"s", type}, {"c", city}, {"allow_free", "1"}};
    // `more` is the function's own copy, so its fields can be moved out and the caller may pass
    // the same Fields again, as the retry test does.
    for (auto& f : more) fields.push_back(std::move(f));
    return Call(HotelScripts::kSleepScript, uid, std::move(fields));
  }
  // Asks the server for the maximum, so the energy checks hold whatever that value is.
  std::int64_t Max(const std::string& uid) {
    return Currency(uid)["max_energy"].get<std::int64_t>();
  }
};

TEST_F(HotelScriptsTest, TheRoomsShowTheServersPricesTheFirstOneStarNightFreeAndDailyRolls) {
  const std::string uid = Player("device-A", 1000);
  const Answer info = Call(HotelScripts::kHotelInfoScript, uid, Fields{{"c", kRome}});
  ASSERT_TRUE(Success(info)) << info.body;
  ASSERT_EQ(info.json["data"].size(), 3u);
  // The id is the same number Sleep sends as the type of the one-star room.
  EXPECT_EQ(info.json["data"][0]["id"], 2);
  EXPECT_EQ(info.json["data"][0]["price"], 0) << "his first night";
  EXPECT_EQ(info.json["data"][2]["price"], kFiveStarPrice);
  // The rolls stand beside "data" in the reply, not inside it. Only their upper end is checked
  // here: 99 passes, 100 does not.
  for (const char* roll : {"room1_rand", "room3_rand", "room5_rand"}) {
    ASSERT_TRUE(info.json[roll].is_number_integer()) << roll;
    EXPECT_LT(info.json[roll].get<int>(), 100);
  }
  const Answer again = Call(HotelScripts::kHotelInfoScript, uid, Fields{{"c", kRome}});
  EXPECT_EQ(again.json["room5_rand"], info.json["room5_rand"]) << "one roll a game day";
  ExpectRefused(Call(HotelScripts::kHotelInfoScript, uid, Fields{{"c", kNewYork}}),
                AccountScripts::kCodeNotAllowed, "another city's hotel");
  // This call passes the fields alone, with no player for whom a session would be added.
  ExpectRefused(Call(HotelScripts::kHotelInfoScript, Fields{{"uid", uid}, {"c", kRome}}),
                AccountScripts::kCodeBadSession, "his id without his session secret");
}

TEST_F(HotelScriptsTest, ANightCostsTheServersPriceAndGivesEnergyUpToTheMaximum) {
  const std::string uid = Player("device-A", 1000);
  const std::int64_t max = Max(uid);
  Answer a = Sleep(uid, "2");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), 0);
  EXPECT_EQ(Coins(uid), 1000) << "the first one-star night is free";
  // The product is taken before the division, as 40 / 100 on its own is 0 in whole numbers. With a
  // maximum of 50, for example, the night would give 20 and leave him at 30.
  EXPECT_EQ(Energy(uid), 10 + max * 40 / 100);
  a = Sleep(uid, "2");
  // The free night was used up by the call before, so this one takes 60 and leaves 940; the
  // five-star night below then leaves 640.
  EXPECT_EQ(Coins(uid), 1000 - kOneStarPrice) << "\"allow_free\" frees nothing";
  a = Sleep(uid, "4");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Coins(uid), 1000 - kOneStarPrice - kFiveStarPrice);
  EXPECT_EQ(Energy(uid), max) << "never past the maximum";
}

TEST_F(HotelScriptsTest, ShortOfCoinsTellsTheMissingAmountAndWritesNothing) {
  const std::string uid = Player("device-A", 100);
  const Answer a = Sleep(uid, "4");
  // Too few coins is no refusal: the reply is a success that carries its own code and the missing
  // amount, here 300 - 100 = 200.
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), HotelScripts::kCodeShortOfCoins);
  EXPECT_EQ(a.json["amount"], kFiveStarPrice - 100);
  EXPECT_EQ(Coins(uid), 100);
  EXPECT_EQ(Energy(uid), 10);
}

TEST_F(HotelScriptsTest, BadFieldsAreRefusedWithNothingWritten) {
  const std::string uid = Player("device-A", 1000);
  // "0" and "5" lie just outside the valid types 1 to 4; the other two are no numbers at all.
  for (const char* type : {"0", "5", "x", ""})
    ExpectRefused(Sleep(uid, type), AccountScripts::kCodeBadFields, std::string("s=") + type);
  // Type "3" is valid and he has the coins for it, so the city alone is the reason for this
  // refusal.
  ExpectRefused(Sleep(uid, "3", kNewYork), AccountScripts::kCodeNotAllowed, "not his city");
  EXPECT_EQ(Coins(uid), 1000);
  EXPECT_EQ(Energy(uid), 10);
}

// A night on a street that always robs: what he owns decides what he loses.
struct RobberyCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits, without
  // spaces.
  const char* name;
  std::int64_t item;  // 0: none
  std::int64_t amount;
  const char* type;
  // Read only when the type is not "COINS"; the coins case leaves it empty.
  const char* itemName;
  std::int64_t coinsAfter;
  // Compared only when `item` is not 0.
  std::int64_t itemAfter;
};

// Keeps the helpers of the hotel tests and adds GetParam, so the one test body runs once for each
// RobberyCase.
class StreetRobberyTest : public HotelScriptsTest,
                          public testing::WithParamInterface<RobberyCase> {};

TEST_P(StreetRobberyTest, TheServerTakesWhatTheRobberFindsInTheSameNight) {
  const RobberyCase& c = GetParam();
  const std::string uid = Player("device-A", 500, kNewYork);
  // Given before the night, because the robbery is settled within the Sleep call itself.
  if (c.item) Give(uid, c.item, c.amount);
  const Answer a = Sleep(uid, "1", kNewYork);
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["robbed"], 1);
  EXPECT_EQ(a.json["robbed_of"]["type"], c.type);
  // The reply has two shapes: stolen coins come with an amount, while a stolen item and an item
  // that saved him come with a name.
  if (std::string(c.type) == "COINS") {
    EXPECT_EQ(a.json["robbed_of"]["amount"], 50);
  } else {
    EXPECT_EQ(a.json["robbed_of"]["item_name"], c.itemName);
  }
  EXPECT_EQ(Coins(uid), c.coinsAfter);
  if (c.item) {
    EXPECT_EQ(Owned(uid, c.item), c.itemAfter);
  }
  EXPECT_GT(Energy(uid), 10) << "the night gave its energy all the same";
}

// One outcome each. With nothing given he loses 50 of 500 coins; the poncho goes and the coins
// stay. Either protective item saves both, but the padlock is used up, 2 to 1, while the alarm
// stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Robberies, StreetRobberyTest,
    testing::Values(RobberyCase{"Coins", 0, 0, "COINS", "", 450, 0},
                    RobberyCase{"AnItem", kRainPoncho, 1, "ITEM", "Rain poncho", 500, 0},
                    RobberyCase{"SavedByThePadlockUsedUp", kPadlock, 2, "SAVED", "Padlock", 500, 1},
                    RobberyCase{"SavedByTheAlarmKept", kAlarm, 1, "SAVED", "Street alarm", 500, 1}),
    [](const testing::TestParamInfo<RobberyCase>& info) { return info.param.name; });

TEST_F(HotelScriptsTest, TheStreetIsOnceAGameDayAndASafeStreetRobsNobody) {
  const std::string uid = Player("device-A", 500, kReykjavik);
  const Answer info = Call(HotelScripts::kStreetInfoScript, uid, Fields{{"c", kReykjavik}});
  ASSERT_TRUE(Success(info)) << info.body;
  EXPECT_EQ(info.json["data"]["danger_level"], 0);
  // The street offers two protective items: the consumable padlock on the left and one that is
  // kept on the right.
  EXPECT_EQ(info.json["data"]["left_item_id"], kPadlock);
  EXPECT_EQ(info.json["data"]["left_item_consumable"], 1);
  EXPECT_EQ(info.json["data"]["right_item_consumable"], 0);
  const Answer a = Sleep(uid, "1", kReykjavik);
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["robbed"], 0);
  // Taken after the first night, so the check below shows that the refused second night gave no
  // energy.
  const std::int64_t energy = Energy(uid);
  ExpectRefused(Sleep(uid, "1", kReykjavik), HotelScripts::kCodeSleptToday, "a second night");
  EXPECT_EQ(Energy(uid), energy);
  // Moves the server's clock on by a full day of seconds, which opens the street again.
  now_ += 86400;
  EXPECT_TRUE(Success(Sleep(uid, "1", kReykjavik))) << "the next game day";
}

TEST_F(HotelScriptsTest, ARetriedNightOnTheStreetIsRobbedOnce) {
  const std::string uid = Player("device-A", 500, kNewYork);
  // The same "rid" goes with both nights. Without it the second would be refused, as he has slept
  // there today, and the two bodies would differ.
  const Fields rid{{"rid", "0123456789abcdef0123456789abcdef"}};
  const Answer first = Sleep(uid, "1", kNewYork, rid);
  const Answer retry = Sleep(uid, "1", kNewYork, rid);
  EXPECT_EQ(first.body, retry.body);
  // One robbery of 50 from 500. A second would have left 400.
  EXPECT_EQ(Coins(uid), 450);
}

}  // namespace
