// "get_passport.php" as the client calls it: his own passport from his
// own records, its progress the same the Pad's star claim counts, and a
// friend's passport only for a friend his network lists, without the
// friend's e-mail.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/PadScripts.h"
#include "backend/PassportScripts.h"

namespace {

using backend::AccountScripts;
using backend::PadScripts;
using backend::PassportScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// Checks the passport script against rows the tests write themselves. The fixture sets job
// counters and social links in the database, fetches the passport and picks a city out of its
// list. The first test compares the player's own passport with what the Pad lists and with what
// its star claim accepts; the second asks for other players' passports through the friend field
// and checks who is let through and what is held back.
constexpr const char* kRome = "6";
// The network user whose friends the seed holds, and one of them.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kSeededFriend = "20001000001";

// Writes progress directly to the tables instead of playing for it, so a test can stand exactly
// one step short of a goal.
class PassportScriptsTest : public job_player::JobPlayerTest {
 protected:
  // Always writes to city 6 and replaces the value instead of adding to it: setting 1 and then 2
  // leaves 2.
  void SetCounter(const std::string& uid, const std::string& counter, std::int64_t value) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {AccountOf(uid), counter, value});
  }
  void Link(const std::string& uid, const std::string& facebookId) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {facebookId, AccountOf(uid)});
  }
  // Uses EXPECT because a googletest ASSERT cannot be used in a function that returns a value. A
  // body that is no JSON object yields null, so a test checks the city it looks up before reading
  // its members.
  Json Passport(const std::string& uid, backend::Fields fields = {}) {
    const Answer a = Call(PassportScripts::kPassportScript, uid, std::move(fields));
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  // Returns null when the city is not listed, which the first test asserts against before it reads
  // any field.
  static Json City(const Json& data, std::int64_t id) {
    for (const Json& l : data["locations"])
      if (l["id"] == id) return l;
    return Json();
  }
};

TEST_F(PassportScriptsTest, HisOwnPassportCountsWhatThePadsClaimCounts) {
  const std::string uid = Registered("passport-own", kRome);
  server_.Db().Execute("UPDATE accounts SET email = 'own@example.com' WHERE id = ?",
                       {AccountOf(uid)});
  // One job is one short of the two that star 2 asks for; the refused claim further down depends
  // on this.
  SetCounter(uid, "jobs", 1);
  server_.Db().Execute(
      "INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, 2, 0)",
      {AccountOf(uid)});

  Json data = Passport(uid);
  Json rome = City(data, 6);
  ASSERT_TRUE(rome.is_object()) << data.dump();
  EXPECT_EQ(rome["visited"], 1);
  EXPECT_EQ(rome["coming_soon"], 0);
  EXPECT_EQ(rome["jobs"], 1);
  EXPECT_EQ(rome["souvenirs_completed"], 1) << "the Trevi Fountain's sight";
  EXPECT_EQ(rome["souvenir_2"], 1);
  // Completed and claimed are separate flags: the finished sight sets the first, while the second
  // stays 0 because nothing has claimed it.
  EXPECT_EQ(rome["souvenir2_claimed"], 0);
  EXPECT_EQ(rome["souvenirs"].size(), 3u);
  EXPECT_EQ(rome["souvenirs"][1]["order_number"], 2);
  ASSERT_EQ(rome["stars"].size(), 5u);
  const Answer pad = Call(PadScripts::kPadScript, uid);
  ASSERT_TRUE(Success(pad)) << pad.body;
  // The whole lists are compared, so a goal that differs in any field between the two scripts
  // fails here.
  EXPECT_EQ(rome["stars"], pad.json["data"]["location"]["stars"]) << "the goals the Pad lists";
  const Json& user = data["user"];
  EXPECT_EQ(user["location_id"], 6);
  EXPECT_EQ(user["email"], "own@example.com");
  EXPECT_FALSE(user.contains("facebook_id")) << "not linked";
  EXPECT_EQ(user["total_stars"], 5) << "the seeded goals";

  // Star 2 of the seed wants two jobs: one short, the claim is refused,
  // and at two the passport and the claim agree.
  EXPECT_FALSE(Success(Call(PadScripts::kClaimStarScript, uid, {{"s", "2"}, {"c", kRome}})));
  SetCounter(uid, "jobs", 2);
  EXPECT_EQ(City(Passport(uid), 6)["jobs"], 2);
  ASSERT_TRUE(Success(Call(PadScripts::kClaimStarScript, uid, {{"s", "2"}, {"c", kRome}})));
  // Fetched again because the earlier JSON is a copy from before the claim and would still show
  // the star unclaimed.
  data = Passport(uid);
  EXPECT_EQ(City(data, 6)["star2_claimed"], 1);
  EXPECT_EQ(data["user"]["stars"], 1);

  // A city he has not been in carries none of his progress.
  const Json kyoto = City(data, 2);
  EXPECT_EQ(kyoto["visited"], 0);
  EXPECT_FALSE(kyoto.contains("jobs"));
  EXPECT_FALSE(kyoto.contains("star1_claimed"));

  // Another player's counts are not his.
  const std::string other = Registered("passport-other", kRome);
  EXPECT_EQ(City(Passport(other), 6)["jobs"], 0);
}

TEST_F(PassportScriptsTest, AFriendsPassportOnlyForAListedFriendAndWithoutHisEmail) {
  const std::string me = Registered("passport-me", kRome);
  Link(me, kSeededPlayer);
  // The friend's account comes from the seed; at(0) throws if the link is missing, so the test
  // cannot go on with a wrong account.
  const auto friendAccount =
      server_.Db()
          .Query("SELECT account_id FROM social_links WHERE external_id = ?", {kSeededFriend})
          .at(0)["account_id"]
          .get<std::int64_t>();
  // Gives the friend an address first, since an empty e-mail in the answer would prove nothing if
  // he had none.
  server_.Db().Execute("UPDATE accounts SET email = 'friend@example.com' WHERE id = ?",
                       {friendAccount});

  const Json data = Passport(me, {{"f", kSeededFriend}});
  const Json& user = data["user"];
  EXPECT_EQ(user["facebook_id"], kSeededFriend);
  EXPECT_EQ(user["email"], "") << "a friend's address is his own";
  EXPECT_FALSE(data["locations"].empty());
  // Searches the whole answer, so the address may not turn up under another field either.
  EXPECT_EQ(data.dump().find("friend@example.com"), std::string::npos);

  const std::string stranger = Registered("passport-stranger", kRome);
  // Links this id to a real account, so the first refusal below is about a player who exists but
  // is not on the caller's list, unlike the id that nobody is linked to.
  Link(stranger, "30001000001");
  const std::string unlinked = Registered("passport-unlinked", kRome);
  // An unlisted player and an unknown id get the same code, so the answer does not reveal which
  // ids are linked. An empty id is a bad field and is not treated as a missing one, which would
  // return the caller's own passport.
  const struct {
    const char* what;
    std::string uid;
    std::string id;
    int code;
  } refusals[] = {
      {"a linked player his network does not list", me, "30001000001",
       AccountScripts::kCodeNotAllowed},
      {"an id nobody is linked to", me, "40001000001", AccountScripts::kCodeNotAllowed},
      {"a caller not linked to the network", unlinked, kSeededFriend,
       AccountScripts::kCodeNotAllowed},
      {"a stranger naming the seeded friend", stranger, kSeededFriend,
       AccountScripts::kCodeNotAllowed},
      {"no social-network id", me, "a,b", AccountScripts::kCodeBadFields},
      {"an empty id", me, "", AccountScripts::kCodeBadFields},
  };
  for (const auto& r : refusals)
    ExpectRefused(Call(PassportScripts::kPassportScript, r.uid, {{"f", r.id}}), r.code, r.what);
  ExpectRefused(Call(PassportScripts::kPassportScript, me, {{"st", "not-his-secret"}}),
                AccountScripts::kCodeBadSession, "his id without his session secret");
}

}  // namespace
