// The daily rewards' list and the coin gift to friends: the server's
// amount to each listed friend who plays, once a friend a day.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/DailyScripts.h"

namespace {

using backend::AccountScripts;
using backend::DailyScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// Plays one registered player, linked to a seeded network identity, against the rewards, friends
// and send scripts, and reads wallets straight from the database to see who was really paid. SetUp
// also links a second account that is not among his friends. Balances are compared with values
// taken earlier in the same test, so no starting amount is assumed. Gifts leave state behind: a
// friend given to stays blocked until the test moves now_ on by a day.
constexpr const char* kRome = "6";
// The network user whose friends the seed holds, and three of them.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kAna = "20001000001";
constexpr const char* kBo = "20001000002";
constexpr const char* kCem = "20001000003";
// Linked here, but no friend of his.
constexpr const char* kStranger = "30001000001";

class DailyScriptsTest : public job_player::JobPlayerTest {
 protected:
  // The stranger is linked too, so leaving him out shows that friendship is checked and not merely
  // whether the id has an account.
  void SetUp() override {
    me_ = Registered("daily-me", kRome);
    Link(me_, kSeededPlayer);
    Link(Registered("daily-stranger", kRome), kStranger);
  }
  // Writes the link row directly instead of going through a script. The uid must already be
  // registered, because AccountOf supplies the account id.
  void Link(const std::string& uid, const std::string& facebookId) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {facebookId, AccountOf(uid)});
  }
  // The left join keeps a linked friend who has no wallet row and counts him as 0. An id without
  // any link also gives 0, so the tests compare balances before and after.
  std::int64_t CoinsOf(const std::string& facebookId) {
    const auto rows = server_.Db().Query(
        "SELECT COALESCE(w.coins, 0) AS coins FROM social_links l "
        "LEFT JOIN wallets w ON w.account_id = l.account_id WHERE l.external_id = ?",
        {facebookId});
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }
  std::vector<std::string> Listed(const std::string& ids) {
    const Answer a = Call(DailyScripts::kFriendsScript, me_, {{"f", ids}});
    EXPECT_TRUE(Success(a)) << a.body;
    std::vector<std::string> listed;
    // A body that did not parse to an object gives an empty list here, after the failed
    // expectation above has reported it.
    if (a.json.is_object())
      for (const Json& f : a.json["data"]["friends"]) listed.push_back(f["facebook_id"]);
    return listed;
  }

  std::string me_;
};

TEST_F(DailyScriptsTest, TheRewardsAreTheStreaksDaysInOrderAndPayNothing) {
  const std::int64_t coins = Currency(me_)["coins"];
  const Answer a = Call(DailyScripts::kRewardsScript, me_, {});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& days = a.json["data"];
  ASSERT_EQ(days.size(), 7u);
  // Days count from 1 while the array counts from 0, so days[3] below is day 4.
  for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i]["day"], i + 1);
  EXPECT_EQ(days[3]["reward_amount"], "150;1");
  EXPECT_EQ(Currency(me_)["coins"], coins);
}

TEST_F(DailyScriptsTest, OnlyFriendsWhoPlayAreListedWithTheirNames) {
  // The ids are mixed on purpose: friend, stranger, unlinked id, friend. The two that don't
  // qualify drop out without failing the call, and the rest keep the order asked for, Bo before
  // Ana.
  const Answer a = Call(DailyScripts::kFriendsScript, me_,
                        {{"f", std::string(kBo) + "," + kStranger + ",20009999999," + kAna}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& friends = a.json["data"]["friends"];
  ASSERT_EQ(friends.size(), 2u) << a.body;
  EXPECT_EQ(friends[0]["facebook_id"], kBo);
  EXPECT_EQ(friends[0]["name"], "Bo Lindqvist");
  EXPECT_EQ(friends[1]["facebook_id"], kAna);
}

// Each friend gets the server's gift once a day; a second gift the same
// day, a stranger or an unknown id is left out, and a call that gives to
// nobody is refused.
TEST_F(DailyScriptsTest, EachFriendGetsTheGiftOnceADay) {
  const std::int64_t myCoins = Currency(me_)["coins"];
  const std::int64_t strangerCoins = CoinsOf(kStranger);
  const std::int64_t bo = CoinsOf(kBo);
  const std::int64_t ana = CoinsOf(kAna);
  Answer a = Call(DailyScripts::kSendScript, me_,
                  {{"f", std::string(kBo) + "," + kStranger + "," + kAna}});
  ASSERT_TRUE(Success(a)) << a.body;
  // Names just those paid, in request order, so the stranger's id must be missing although the
  // call succeeded.
  EXPECT_EQ(a.json["data"]["sent"], Json::array({kBo, kAna}));
  EXPECT_EQ(CoinsOf(kBo), bo + DailyScripts::kGiftCoins);
  EXPECT_EQ(CoinsOf(kAna), ana + DailyScripts::kGiftCoins);
  EXPECT_EQ(CoinsOf(kStranger), strangerCoins);
  EXPECT_EQ(Currency(me_)["coins"], myCoins) << "the gift is the server's, not his";
  // Cem is a friend who got nothing yet, so he must remain while Bo and Ana disappear.
  EXPECT_EQ(Listed(std::string(kBo) + "," + kCem + "," + kAna), std::vector<std::string>{kCem})
      << "friends given to today are no longer offered";

  struct Case {
    const char* name;
    std::string ids;
    int code;
  };
  // The first three are well-formed ids that leave nobody to pay, himself included. The last fails
  // as a field, which has its own code.
  const std::vector<Case> refused = {
      {"a second gift the same day", kBo, DailyScripts::kCodeNothingSent},
      {"a stranger", kStranger, DailyScripts::kCodeNothingSent},
      {"himself", kSeededPlayer, DailyScripts::kCodeNothingSent},
      {"an id that is no social id", "a b", AccountScripts::kCodeBadFields},
  };
  for (const Case& c : refused) {
    ExpectRefused(Call(DailyScripts::kSendScript, me_, {{"f", c.ids}}), c.code, c.name);
    EXPECT_EQ(CoinsOf(kBo), bo + DailyScripts::kGiftCoins) << c.name;
    EXPECT_EQ(CoinsOf(kStranger), strangerCoins) << c.name;
  }
  // An empty list is not treated like a list with nobody eligible: it succeeds instead of giving
  // kCodeNothingSent.
  a = Call(DailyScripts::kSendScript, me_, {{"f", ""}});
  EXPECT_TRUE(Success(a)) << "naming nobody gives nothing: " << a.body;

  now_ += backend::kSecondsPerDay;
  a = Call(DailyScripts::kSendScript, me_, {{"f", kBo}});
  ASSERT_TRUE(Success(a)) << a.body;
  // Twice the gift, because bo was read before the first one.
  EXPECT_EQ(CoinsOf(kBo), bo + 2 * DailyScripts::kGiftCoins) << "a new day, a new gift";
}

TEST_F(DailyScriptsTest, APlayerNotOnTheNetworkHasNobodyToGiveTo) {
  // Registered but never linked, so listing succeeds with no friends while sending is refused.
  const std::string guest = Registered("daily-guest", kRome);
  const std::int64_t bo = CoinsOf(kBo);
  const Answer a = Call(DailyScripts::kFriendsScript, guest, {{"f", kBo}});
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_TRUE(a.json["data"]["friends"].empty());
  ExpectRefused(Call(DailyScripts::kSendScript, guest, {{"f", kBo}}),
                DailyScripts::kCodeNothingSent, "a guest naming a seeded friend");
  EXPECT_EQ(CoinsOf(kBo), bo);
}

}  // namespace
