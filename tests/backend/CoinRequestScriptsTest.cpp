// Coin requests between friends: the list of friends and requests, and the
// answer that moves coins to the asker once, bounded by what was asked and
// what the giver holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "backend/CoinRequestScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::CoinRequestScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// Text, because it is handed on as a form field's value.
constexpr const char* kRome = "6";
// The network user whose friends the seed holds; Bo has asked him for 150.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kAna = "20001000001";
constexpr const char* kBo = "20001000002";
// The network's id of the request. The scripts take the id of the table row instead, which
// SeededRequestId looks up.
constexpr const char* kSeededRequest = "600000001";
constexpr std::int64_t kSeededAsk = 150;
// Linked here, but no friend of his.
constexpr const char* kStranger = "30001000001";

// Gives each test two players: me_, who takes over the seeded friends and the request from Bo, and
// stranger_, who is linked but no friend. Balances are set and read in the database, so each test
// knows its exact coins.
class CoinRequestScriptsTest : public job_player::JobPlayerTest {
 protected:
  // Linking me_ to the seeded network user is what makes Bo's request his; without it the lists
  // would have neither friends nor requests.
  void SetUp() override {
    me_ = Registered("ask-me", kRome);
    Link(me_, kSeededPlayer);
    stranger_ = Registered("ask-stranger", kRome);
    Link(stranger_, kStranger);
  }
  void Link(const std::string& uid, const std::string& facebookId) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {facebookId, AccountOf(uid)});
  }
  // Seeded friends have no device in the test, so their account is found through the link. An id
  // that is not linked makes at(0) throw.
  std::int64_t AccountOfFriend(const std::string& facebookId) {
    return server_.Db()
        .Query("SELECT account_id FROM social_links WHERE external_id = ?", {facebookId})
        .at(0)["account_id"]
        .get<std::int64_t>();
  }
  // Sets the balance outright instead of adding to it, whether or not the account has a wallet
  // row.
  void SetCoins(std::int64_t account, std::int64_t coins) {
    server_.Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account, coins});
  }
  // An account without a wallet row counts as holding 0.
  std::int64_t Coins(std::int64_t account) {
    const auto rows =
        server_.Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }
  // The row's id as text, the value that accept and decline expect in r and that the list shows as
  // "id".
  std::string SeededRequestId() {
    return std::to_string(server_.Db()
                              .Query("SELECT id FROM sent_requests WHERE request_id = ?",
                                     {std::string(kSeededRequest)})
                              .at(0)["id"]
                              .get<std::int64_t>());
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
  // call the result may be null, whose "requests" looks empty, but the test has failed by then.
  Json List(const std::string& uid, const std::string& ids) {
    const Answer a = Call(CoinRequestScripts::kCallFriendsScript, uid, {{"f", ids}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  // The amount is text so that cases can also send "-1" or "ten".
  Answer Accept(const std::string& uid, const std::string& request, const std::string& amount) {
    return Call(CoinRequestScripts::kAcceptScript, uid, {{"r", request}, {"a", amount}});
  }

  std::string me_;
  std::string stranger_;
};

TEST_F(CoinRequestScriptsTest, ListsHisPlayingFriendsAndTheOpenRequestsToHim) {
  SetCoins(AccountOfFriend(kBo), 5000);
  // He asks Ana; his own request shows her as pending.
  ASSERT_TRUE(
      Success(Call("sent_requests.php", me_, {{"r", "700000001"}, {"t", kAna}, {"a", "20"}})));
  // Bo is sent twice, with a stranger and an unknown id in between. The reply has Bo, then Ana:
  // the order sent, with the second Bo dropped.
  const Json data =
      List(me_, std::string(kBo) + "," + kStranger + ",20009999999," + kAna + "," + kBo);
  EXPECT_EQ(data["invite_object_id"], CoinRequestScripts::kCoinObjectId);
  ASSERT_EQ(data["friends"].size(), 2U) << "a stranger and an unknown id are left out: " << data;
  EXPECT_EQ(data["friends"][0]["facebook_id"], kBo);
  EXPECT_EQ(data["friends"][0]["name"], "Bo Lindqvist");
  EXPECT_EQ(data["friends"][0]["location"], "Lisbon");
  EXPECT_EQ(data["friends"][0]["coins"], 5000);
  // Bo has an open request to him, but pending tells only of requests he sent himself.
  EXPECT_EQ(data["friends"][0]["pending"], 0);
  EXPECT_EQ(data["friends"][1]["facebook_id"], kAna);
  EXPECT_EQ(data["friends"][1]["pending"], 1);

  // Only requests to him are listed; the one he just sent to Ana is not.
  ASSERT_EQ(data["requests"].size(), 1U) << data;
  const Json& r = data["requests"][0];
  // id is the table row's and request_id the network's; an answer has to send back the first.
  EXPECT_EQ(std::to_string(r["id"].get<std::int64_t>()), SeededRequestId());
  EXPECT_EQ(r["request_id"], kSeededRequest);
  EXPECT_EQ(r["facebook_id"], kBo);
  EXPECT_EQ(r["name"], "Bo Lindqvist");
  EXPECT_EQ(r["requested_coins"], kSeededAsk);
  EXPECT_EQ(r["coins"], 5000) << "the asker's coins";

  // A request to him is listed to nobody else.
  EXPECT_TRUE(List(stranger_, kSeededPlayer)["requests"].empty());
}

// An accept gives at most what was asked and what he holds, moves it to the
// asker in one go and closes the request; 0 is an answer too.
TEST_F(CoinRequestScriptsTest, AnAcceptIsBoundedByTheAskAndHisCoinsAndPaysOnce) {
  // Tries the refusals first on the open request, then pays it, then answers it again.
  const std::int64_t bo = AccountOfFriend(kBo);
  const std::string request = SeededRequestId();
  struct Case {
    const char* name;
    std::int64_t coins;
    const char* amount;
    int code;
  };
  // The limit is the smaller of what he holds and what was asked, and the first two cases go one
  // coin past it: 101 with 100 held, 151 with 150 asked and 1000 held.
  const std::vector<Case> refused = {
      {"more than he holds", 100, "101", CoinRequestScripts::kCodeTooManyCoins},
      {"more than was asked", 1000, "151", CoinRequestScripts::kCodeTooManyCoins},
      {"a negative amount", 1000, "-1", AccountScripts::kCodeBadFields},
      {"no number", 1000, "ten", AccountScripts::kCodeBadFields},
  };
  for (const Case& c : refused) {
    SetCoins(AccountOf(me_), c.coins);
    ExpectRefused(Accept(me_, request, c.amount), c.code, c.name);
    EXPECT_EQ(Coins(AccountOf(me_)), c.coins) << c.name;
    // Bo starts with 0, so a single coin paid by a refused call would show here.
    EXPECT_EQ(Coins(bo), 0) << c.name;
  }
  ASSERT_EQ(List(me_, kBo)["requests"].size(), 1U) << "a refusal leaves the request open";

  SetCoins(AccountOf(me_), 1000);
  // Exactly the amount asked is allowed: 1000 - 150 leaves 850, and Bo goes from 0 to 150.
  const Answer a = Accept(me_, request, "150");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["coins"], 850);
  EXPECT_EQ(Coins(bo), kSeededAsk);
  EXPECT_TRUE(List(me_, kBo)["requests"].empty());
  // He could still pay 150 out of his 850, so the refusal comes from the request being closed.
  ExpectRefused(Accept(me_, request, "150"), AccountScripts::kCodeNotAllowed, "a second accept");
  ExpectRefused(Call(CoinRequestScripts::kDeclineScript, me_, {{"r", request}}),
                AccountScripts::kCodeNotAllowed, "a decline after the accept");
  // Read again after both late answers, to show that neither of them moved coins.
  EXPECT_EQ(Coins(AccountOf(me_)), 850);
  EXPECT_EQ(Coins(bo), kSeededAsk);
}

TEST_F(CoinRequestScriptsTest, NothingOrADeclineMovesNoCoinsAndClosesTheRequest) {
  for (const bool decline : {false, true}) {
    SCOPED_TRACE(decline ? "decline" : "accept 0");
    // Opens the request again for the second round, since the first round's answer has closed it.
    server_.Db().Execute("UPDATE sent_requests SET closed_at = NULL");
    // Less than the 150 asked: answering with 0 does not require him to hold the full amount.
    SetCoins(AccountOf(me_), 40);
    const Answer a = decline
                         ? Call(CoinRequestScripts::kDeclineScript, me_, {{"r", SeededRequestId()}})
                         : Accept(me_, SeededRequestId(), "0");
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(Coins(AccountOf(me_)), 40);
    EXPECT_EQ(Coins(AccountOfFriend(kBo)), 0);
    EXPECT_TRUE(List(me_, kBo)["requests"].empty());
  }
}

// Only the receiver answers, and only a friend's request: a request to
// another player, one from a stranger or an unknown id is refused.
TEST_F(CoinRequestScriptsTest, ARequestNotHisOrNotAFriendsIsRefused) {
  // Both hold far more than the 10 offered below, and 10 is under both asks, so no refusal can be
  // about coins.
  SetCoins(AccountOf(me_), 500);
  SetCoins(AccountOf(stranger_), 500);
  // Sent through the script, so the request exists and is addressed to him; only the friendship is
  // missing.
  ASSERT_TRUE(Success(Call("sent_requests.php", stranger_,
                           {{"r", "700000009"}, {"t", kSeededPlayer}, {"a", "50"}})));
  const std::string strangers =
      std::to_string(server_.Db()
                         .Query("SELECT id FROM sent_requests WHERE request_id = '700000009'")
                         .at(0)["id"]
                         .get<std::int64_t>());
  EXPECT_EQ(List(me_, kBo)["requests"].size(), 1U) << "the stranger's request is not listed";
  struct Case {
    const char* name;
    std::string uid;
    std::string request;
  };
  // Each case breaks one condition: the wrong player answers, the right player answers a stranger,
  // or there is no such request.
  const std::vector<Case> cases = {
      {"a request to another player", stranger_, SeededRequestId()},
      {"a request from no friend", me_, strangers},
      {"an id no request has", me_, "999999"},
  };
  for (const Case& c : cases) {
    // All three get the same code, so the reply does not tell a player whether a request with that
    // id exists.
    ExpectRefused(Accept(c.uid, c.request, "10"), AccountScripts::kCodeNotAllowed, c.name);
    ExpectRefused(Call(CoinRequestScripts::kDeclineScript, c.uid, {{"r", c.request}}),
                  AccountScripts::kCodeNotAllowed, c.name);
  }
  EXPECT_EQ(Coins(AccountOf(me_)), 500);
  EXPECT_EQ(Coins(AccountOf(stranger_)), 500);
  EXPECT_EQ(Coins(AccountOfFriend(kBo)), 0);
  // The stranger's attempt to accept and decline Bo's request must not have closed it for its real
  // receiver.
  EXPECT_EQ(List(me_, kBo)["requests"].size(), 1U) << "the seeded request stays open";
}

}  // namespace
