// The friend popup's scripts: a friend's card, coins sent to him and a duel
// against him, each only for a friend his network lists who plays here.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "backend/FriendPopupScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::FriendPopupScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr const char* kRome = "6";
// The network user whose friends the seed holds, and one of them, in Lisbon.
constexpr const char* kSeededPlayer = "10001234567";
// The tests expect his balance to start at 0 and to move only by what they send him.
constexpr const char* kBo = "20001000002";
// Linked here, but no friend of his.
constexpr const char* kStranger = "30001000001";

class FriendPopupScriptsTest : public job_player::JobPlayerTest {
 protected:
  // Registration comes before each link, since Link looks the account up by uid. An odd 7 coins
  // makes the half round down: 3 may be sent, 4 may not.
  void SetUp() override {
    me_ = Registered("friend-me", kRome);
    Link(me_, kSeededPlayer);
    stranger_ = Registered("friend-stranger", kRome);
    Link(stranger_, kStranger);
    SetCoins(AccountOf(me_), 7);
  }
  // Writes the link straight into the table, so no login with the network runs. Whom the player
  // may name as a friend then follows from the id linked here.
  void Link(const std::string& uid, const std::string& facebookId) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {facebookId, AccountOf(uid)});
  }
  // Goes from a network id to the account id, the way a friend is known when only the seed made
  // him. With no such link `at(0)` throws, so a test stops there and does not go on with account
  // 0.
  std::int64_t AccountOfFriend(const std::string& facebookId) {
    return server_.Db()
        .Query("SELECT account_id FROM social_links WHERE external_id = ?", {facebookId})
        .at(0)["account_id"]
        .get<std::int64_t>();
  }
  // Sets the balance outright and adds nothing to it; the upsert works whether or not the account
  // has a wallet row yet.
  void SetCoins(std::int64_t account, std::int64_t coins) {
    server_.Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account, coins});
  }
  // An account without a wallet row counts as 0 coins, so a friend who was never paid can be
  // compared like anyone else.
  std::int64_t Coins(std::int64_t account) {
    const auto rows =
        server_.Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }
  // Counts the whole table and not one player's rows, so a duel made for the wrong pair would show
  // as well.
  std::int64_t Matches() {
    return server_.Db()
        .Query("SELECT COUNT(*) AS n FROM quiz_matches")
        .at(0)["n"]
        .get<std::int64_t>();
  }

  // Both hold device uids, as Call takes them. Database rows and the duel's "t" field need the
  // account id instead, which AccountOf gives.
  std::string me_;
  std::string stranger_;
};

TEST_F(FriendPopupScriptsTest, AFriendsCardCarriesHisCityStarsAndTheCallersOwnCoins) {
  // The stars are written first, so the 3 on the card has to come from the friend's own row.
  server_.Db().Execute("UPDATE accounts SET stars = 3 WHERE id = ?", {AccountOfFriend(kBo)});
  const Answer a = Call(FriendPopupScripts::kFriendInfoScript, me_, {{"f", kBo}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& data = a.json["data"];
  EXPECT_EQ(data["id"], AccountOfFriend(kBo));
  EXPECT_EQ(data["name"], "Bo Lindqvist");
  EXPECT_EQ(data["location_name"], "Lisbon");
  EXPECT_EQ(data["stars"], 3);
  EXPECT_GT(data["max_stars"].get<std::int64_t>(), 3);
  EXPECT_EQ(data["my_coins"], 7) << "his own coins, not the friend's";
}

// Anyone but a listed friend who plays is refused by all three scripts,
// and nothing is paid or made.
TEST_F(FriendPopupScriptsTest, NoFriendIsRefusedWithNothingPaidOrMade) {
  // Registered but never linked. He and the stranger get 7 coins so that the 2 they try to send is
  // within their half, and a refusal can only come from the friend check.
  const std::string unlinked = Registered("friend-unlinked", kRome);
  SetCoins(AccountOf(unlinked), 7);
  SetCoins(AccountOf(stranger_), 7);
  struct Case {
    const char* name;
    std::string uid;
    std::string facebookId;
    int code;
  };
  // The last case differs in kind: "a b" is malformed and refused as a bad field, while the
  // well-formed ids above it are refused because the caller may not name them.
  const std::vector<Case> cases = {
      {"a linked player his network does not list", me_, kStranger,
       AccountScripts::kCodeNotAllowed},
      {"an id nobody links", me_, "20009999999", AccountScripts::kCodeNotAllowed},
      {"himself", me_, kSeededPlayer, AccountScripts::kCodeNotAllowed},
      {"a caller not linked to the network", unlinked, kBo, AccountScripts::kCodeNotAllowed},
      {"a stranger naming a seeded friend", stranger_, kBo, AccountScripts::kCodeNotAllowed},
      {"an id that is no social id", me_, "a b", AccountScripts::kCodeBadFields},
  };
  const std::int64_t bo = AccountOfFriend(kBo);
  for (const Case& c : cases) {
    // Read anew for each case, because the caller changes from case to case.
    const std::int64_t before = Coins(AccountOf(c.uid));
    ExpectRefused(Call(FriendPopupScripts::kFriendInfoScript, c.uid, {{"f", c.facebookId}}), c.code,
                  c.name);
    ExpectRefused(
        Call(FriendPopupScripts::kSendCoinsScript, c.uid, {{"f", c.facebookId}, {"c", "2"}}),
        c.code, c.name);
    EXPECT_EQ(Coins(AccountOf(c.uid)), before) << c.name;
    // Bo is checked in every case, also where another id was named, so coins that went to the
    // wrong friend would be noticed.
    EXPECT_EQ(Coins(bo), 0) << c.name;
  }
  // The duel names a user id: the stranger's, and Bo's to the stranger.
  ExpectRefused(Call(FriendPopupScripts::kCreateMatchScript, me_,
                     {{"t", std::to_string(AccountOf(stranger_))}, {"j", "0"}}),
                AccountScripts::kCodeNotAllowed, "a duel against no friend");
  // Bo is a friend of the seeded player, but that does not help this caller: the list that counts
  // is the caller's own.
  ExpectRefused(Call(FriendPopupScripts::kCreateMatchScript, stranger_,
                     {{"t", std::to_string(bo)}, {"j", "0"}}),
                AccountScripts::kCodeNotAllowed, "a duel by no friend");
  EXPECT_EQ(Matches(), 0);
}

// 1 to half of his coins on the server's count, as he holds them now: 7
// let 3 go, the 4 left 2, the 2 left 1, the last coin none.
TEST_F(FriendPopupScriptsTest, SendsOneToHalfHisCoinsToTheFriend) {
  struct Case {
    const char* amount;
    int code;  // -1: sent
  };
  // The rows share one wallet and must stay in this order. The first "3" is sent from 7 coins; the
  // second is refused, because 4 are left and half of that is 2.
  const std::vector<Case> cases = {
      {"0", AccountScripts::kCodeBadFields},
      {"-1", AccountScripts::kCodeBadFields},
      {"abc", AccountScripts::kCodeBadFields},
      {"4", FriendPopupScripts::kCodeTooManyCoins},
      {"3", -1},
      {"3", FriendPopupScripts::kCodeTooManyCoins},
      {"2", -1},
      {"1", -1},
      {"1", FriendPopupScripts::kCodeTooManyCoins},
  };
  const std::int64_t bo = AccountOfFriend(kBo);
  // The expected balances run along with the cases and move only on a sent amount. After all rows
  // they stand at 1 and 6, from 3 + 2 + 1 sent.
  std::int64_t mine = 7;
  std::int64_t his = 0;
  for (const Case& c : cases) {
    const Answer a = Call(FriendPopupScripts::kSendCoinsScript, me_, {{"f", kBo}, {"c", c.amount}});
    if (c.code < 0) {
      EXPECT_TRUE(Success(a)) << c.amount << ": " << a.body;
      mine -= std::stoll(c.amount);
      his += std::stoll(c.amount);
    } else {
      ExpectRefused(a, c.code, c.amount);
    }
    // Compared after refused rows too, so a refusal that had already taken or paid coins would
    // fail here.
    EXPECT_EQ(Coins(AccountOf(me_)), mine) << "after " << c.amount;
    EXPECT_EQ(Coins(bo), his) << "after " << c.amount;
  }
}

TEST_F(FriendPopupScriptsTest, ASentRequestRetriedPaysOnce) {
  // Both calls send the same "rid", which marks the second as a retry. Taken as a new request it
  // would be refused, as 3 is more than half of the 4 coins left.
  const backend::Fields fields{{"f", kBo}, {"c", "3"}, {"rid", "0123456789abcdef0123456789abcdef"}};
  const Answer first = Call(FriendPopupScripts::kSendCoinsScript, me_, fields);
  ASSERT_TRUE(Success(first)) << first.body;
  const Answer retry = Call(FriendPopupScripts::kSendCoinsScript, me_, fields);
  // The retry gets the first reply word for word, so the caller can't tell that nothing was paid
  // this time.
  EXPECT_EQ(retry.body, first.body);
  EXPECT_EQ(Coins(AccountOf(me_)), 4);
  EXPECT_EQ(Coins(AccountOfFriend(kBo)), 3);
}

// One open duel a pair, and a bound on his open duels.
TEST_F(FriendPopupScriptsTest, ADuelAgainstAFriendIsMadeOnceAndBounded) {
  // A duel names the friend by account id in "t", where the card and the coins name him by network
  // id in "f".
  const std::string bo = std::to_string(AccountOfFriend(kBo));
  const Answer a = Call(FriendPopupScripts::kCreateMatchScript, me_, {{"t", bo}, {"j", "0"}});
  ASSERT_TRUE(Success(a)) << a.body;
  // The duel's id comes as a bare number. Without this check two replies with null data would pass
  // as the same duel below.
  ASSERT_TRUE(a.json["data"].is_number_integer()) << a.body;
  // "j" is left out this time, and the open duel of the pair still comes back.
  const Answer again = Call(FriendPopupScripts::kCreateMatchScript, me_, {{"t", bo}});
  ASSERT_TRUE(Success(again)) << again.body;
  EXPECT_EQ(again.json["data"], a.json["data"]);
  EXPECT_EQ(Matches(), 1);

  // Full of duels against others, he may make no new one.
  server_.Db().Execute("DELETE FROM quiz_matches");
  // The table was emptied first for two reasons: the loop then ends exactly at the bound, and no
  // duel with Bo is left open, which would be returned in place of a refusal. Each key carries
  // `i`, so every opponent is another player.
  for (std::int64_t i = 0; i < FriendPopupScripts::kMaxOpenMatches; ++i)
    server_.Db().Execute(
        "INSERT INTO quiz_matches (account_id, opponent_id, job_id, created_at) "
        "VALUES (?, ?, 0, 0)",
        {AccountOf(me_), AccountOf(Registered("friend-opponent-" + std::to_string(i), kRome))});
  ExpectRefused(Call(FriendPopupScripts::kCreateMatchScript, me_, {{"t", bo}, {"j", "0"}}),
                AccountScripts::kCodeTooMany, "past the bound");
  // Still the bound and not one more: the refused call left no row behind.
  EXPECT_EQ(Matches(), FriendPopupScripts::kMaxOpenMatches);
}

}  // namespace
