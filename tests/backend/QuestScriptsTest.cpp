// Quests as the server keeps them: the character a city shows, the view
// the popup gets, and accept, delivery and cancel, each once, with the
// server's own reward, for the caller's own quest only.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/QuestScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::QuestScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Plays the quest calls as a client would and checks the state the server keeps between them. Each
// account is registered in Rome, moved by a direct table write when a step needs another city, and
// then asked for the offered quest, its view, acceptance, delivery or cancellation. The steps
// inside a test build on one another: a quest must be accepted before it can be delivered or
// cancelled, and the account's current city decides which of these is allowed. Coins are read from
// the wallet table, so a reward is checked apart from the reply that announces it.
constexpr std::int64_t kRome = 6;
constexpr std::int64_t kLisbon = 1;

class QuestScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key) { return Registered(key, "6"); }
  void MoveTo(const std::string& uid, std::int64_t city) {
    // Sets the city directly, so no travel call with effects of its own comes between two quest
    // steps.
    server_.Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                         {city, AccountOf(uid)});
  }
  std::int64_t Coins(const std::string& uid) {
    const auto rows =
        server_.Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {AccountOf(uid)});
    // An account without a wallet row counts as having no coins, so a balance can be compared
    // before the first credit.
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }
  Answer Quests(const std::string& uid) {
    // The city field stays 6 even after MoveTo. The tests still expect Lisbon's character once the
    // account is there, so the answer has to follow the stored city and not this field.
    return Call(QuestScripts::kQuestsScript, uid, {{"c", "6"}});
  }
  Answer Quest(const std::string& uid, const std::string& id, const std::string& view) {
    return Call(QuestScripts::kQuestScript, uid, {{"q", id}, {"t", view}});
  }
  Answer Do(const char* script, const std::string& uid, const std::string& id = "1",
            Fields more = {}) {
    Fields fields{{"q", id}};
    // Extra fields go after the quest id, which lets a test add something the client might claim
    // without replacing the id.
    fields.insert(fields.end(), more.begin(), more.end());
    return Call(script, uid, fields);
  }
};

TEST_F(QuestScriptsTest, QuestOneGoesFromRomeToLisbonOnce) {
  const std::string uid = Player("quester");
  Answer offered = Quests(uid);
  ASSERT_EQ(offered.json["code"], 0) << offered.body;
  EXPECT_EQ(offered.json["data"]["id"], 1);
  // The position arrives as text, so only its first four characters are compared and the number of
  // decimals is left open.
  EXPECT_EQ(offered.json["data"]["position_x"].get<std::string>().substr(0, 4), "-1.5");
  EXPECT_EQ(offered.json["active_quest"], 0);

  Answer pickup = Quest(uid, "1", "PICKUP");
  ASSERT_TRUE(Success(pickup)) << pickup.body;
  EXPECT_EQ(pickup.json["data"]["type"], "PICKUP");
  EXPECT_EQ(pickup.json["data"]["locked"], false);
  EXPECT_EQ(pickup.json["data"]["location_name"], "Lisbon");
  EXPECT_FALSE(pickup.json["data"]["pickup_conversation"].empty());

  // What the client adds about a reward decides nothing.
  ASSERT_TRUE(Success(Do(QuestScripts::kAcceptScript, uid, "1", {{"received_coins", "9999"}})));
  ExpectRefused(Do(QuestScripts::kAcceptScript, uid), AccountScripts::kCodeNotAllowed,
                "a second accept");
  Answer carried = Quests(uid);
  EXPECT_EQ(carried.json["code"], QuestScripts::kCodeNoCharacter) << "nobody stands in Rome now";
  EXPECT_EQ(carried.json["active_quest"], 1);
  EXPECT_EQ(Quest(uid, "1", "VIEW").json["data"]["type"], "VIEW");
  // The quest is active at this point, so the city alone is what stands against the delivery: he
  // is still in Rome and the receiver is in Lisbon.
  ExpectRefused(Do(QuestScripts::kCompleteScript, uid), AccountScripts::kCodeNotAllowed,
                "a delivery in the pickup city");
  ExpectRefused(Call(QuestScripts::kCancelScript, uid), AccountScripts::kCodeNotAllowed,
                "quest 1 cannot be cancelled");

  MoveTo(uid, kLisbon);
  EXPECT_EQ(Quests(uid).json["data"]["id"], 1) << "the receiver stands in Lisbon";
  // The same PICKUP request that showed the offer in Rome now answers DROPOFF. The type follows
  // the quest's state and the city, not just the view asked for.
  EXPECT_EQ(Quest(uid, "1", "PICKUP").json["data"]["type"], "DROPOFF");
  // Read after the accept and the move, so the difference of 150 below can come from the delivery
  // alone.
  const std::int64_t before = Coins(uid);
  Answer done = Do(QuestScripts::kCompleteScript, uid);
  ASSERT_TRUE(Success(done)) << done.body;
  EXPECT_EQ(done.json["received_coins"], 150);
  EXPECT_EQ(done.json["received_tickets"], 2);
  EXPECT_EQ(Coins(uid), before + 150);
  ExpectRefused(Do(QuestScripts::kCompleteScript, uid), AccountScripts::kCodeNotAllowed,
                "a second delivery");
  // The refused second delivery must leave the wallet where the first one put it.
  EXPECT_EQ(Coins(uid), before + 150);
  Answer after = Quests(uid);
  EXPECT_EQ(after.json["active_quest"], 0);
  EXPECT_EQ(after.json["data"]["id"], 2) << "Lisbon's own quest is offered next";

  MoveTo(uid, kRome);
  EXPECT_EQ(Quests(uid).json["code"], QuestScripts::kCodeNoCharacter) << "quest 1 is done";
  ExpectRefused(Do(QuestScripts::kAcceptScript, uid), AccountScripts::kCodeNotAllowed,
                "a done quest again");
}

TEST_F(QuestScriptsTest, OnlyTheOfferedQuestOfHisCityWithItsRequirementIsTaken) {
  const std::string uid = Player("picky");
  struct Case {
    const char* what;
    std::string id;
  } refused[] = {{"another city's quest", "2"}, {"no such quest", "99"}};
  // Each id is tried both as a view and as an accept, since the two calls have to refuse it on
  // their own.
  for (const Case& c : refused) {
    ExpectRefused(Quest(uid, c.id, "PICKUP"), AccountScripts::kCodeNotAllowed, c.what);
    ExpectRefused(Do(QuestScripts::kAcceptScript, uid, c.id), AccountScripts::kCodeNotAllowed,
                  c.what);
  }
  // These are no usable ids at all and give the bad fields code, while 99 above is a well-formed
  // id of no quest and gives the not allowed code.
  for (const char* bad : {"0", "x", "-1"})
    ExpectRefused(Do(QuestScripts::kAcceptScript, uid, bad), AccountScripts::kCodeBadFields, bad);
  ExpectRefused(Quest(uid, "1", "TRADE"), AccountScripts::kCodeBadFields, "an unknown view");
  ExpectRefused(Quest(uid, "1", "VIEW"), AccountScripts::kCodeNotAllowed, "no active quest");

  // Lisbon's quest wants a star: shown locked, not taken.
  MoveTo(uid, kLisbon);
  Answer locked = Quest(uid, "2", "PICKUP");
  ASSERT_TRUE(Success(locked)) << locked.body;
  EXPECT_EQ(locked.json["data"]["locked"], true);
  EXPECT_FALSE(locked.json["data"]["requirement_failed_conversation"].empty());
  ExpectRefused(Do(QuestScripts::kAcceptScript, uid, "2"), AccountScripts::kCodeNotAllowed,
                "without the star");
  // Only the star count changes between the refused accept and this one, which ties the refusal to
  // the requirement.
  server_.Db().Execute("UPDATE accounts SET stars = 1 WHERE id = ?", {AccountOf(uid)});
  ASSERT_TRUE(Success(Do(QuestScripts::kAcceptScript, uid, "2")));

  // Another player's quest is his own affair.
  const std::string other = Player("other");
  // Quest 2 is active at this moment, but for the first player; the other one has none, so both
  // his view and his cancel are refused.
  ExpectRefused(Quest(other, "2", "VIEW"), AccountScripts::kCodeNotAllowed, "another's quest");
  ExpectRefused(Call(QuestScripts::kCancelScript, other), AccountScripts::kCodeNotAllowed,
                "nothing to cancel");

  // Quest 2 may be cancelled, once; it is offered again.
  ASSERT_TRUE(Success(Call(QuestScripts::kCancelScript, uid)));
  ExpectRefused(Call(QuestScripts::kCancelScript, uid), AccountScripts::kCodeNotAllowed,
                "a second cancel");
  EXPECT_EQ(Quests(uid).json["data"]["id"], 2);
  EXPECT_EQ(Quests(uid).json["active_quest"], 0);
}

TEST_F(QuestScriptsTest, TheCityDataCarriesHisQuestObject) {
  const std::string uid = Player("city");
  Answer city = Call("get_city_data.php", uid, {{"c", "6"}, {"tbe", "0"}});
  ASSERT_TRUE(Success(city)) << city.body;
  // The whole quest reply is embedded, with its code and active quest, not just the data part. A
  // change to one of the two calls therefore has to reach the other.
  EXPECT_EQ(city.json["data"]["quest"], Quests(uid).json);
}

}  // namespace
