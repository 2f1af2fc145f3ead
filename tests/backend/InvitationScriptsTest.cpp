// Tickets for accepted invitations: the server's count and value, a claim
// paying every pending invitation once, and nothing for invitations of
// anyone but the caller's own network user to his own friends who play.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "backend/InvitationScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::InvitationScripts;
using raw_post::Answer;
using raw_post::Success;

constexpr const char* kRome = "6";
// The seeded network user, whose invitation of Emma was accepted.
constexpr const char* kSeededPlayer = "10001234567";
// Both must stand in the seeded user's friend list as well as accept: the case of three counts the
// seeded invitation plus these two, and would come out lower if either were no friend.
constexpr const char* kAna = "20001000001";
constexpr const char* kBo = "20001000002";
// Linked here, but no friend of his.
constexpr const char* kStranger = "30001000001";

// Every test starts with one registered player, me_, linked to the seeded network user, so one
// accepted invitation is waiting for him. Links, wallets and claims are set or read straight in
// the database, while counting and claiming go through the scripts.
class InvitationScriptsTest : public job_player::JobPlayerTest {
 protected:
  void SetUp() override {
    me_ = Registered("invite-me", kRome);
    Link(me_, kSeededPlayer);
  }
  // A plain insert that replaces no earlier link, so a test that moves a network user to another
  // account deletes his old row first.
  void Link(const std::string& uid, const std::string& facebookId) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {facebookId, AccountOf(uid)});
  }
  // A player without a wallet row reads as 0, so a balance can be taken before his first ticket is
  // ever paid.
  std::int64_t Tickets(const std::string& uid) {
    const auto rows = server_.Db().Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?",
                                         {AccountOf(uid)});
    return rows.empty() ? 0 : rows[0]["tickets"].get<std::int64_t>();
  }
  // Asks the rewards script rather than the tables, and checks the value of one invitation on the
  // way, so each count also proves that the reply names the right price.
  std::int64_t Pending(const std::string& uid) {
    const Answer a = Call(InvitationScripts::kRewardsScript, uid, {});
    EXPECT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["invitation_value"], InvitationScripts::kInvitationTickets);
    return a.json["data"]["total_pending_invites"].get<std::int64_t>();
  }
  // The flag comes as text, hence the comparisons with "1" and "0". It must agree with the count
  // from Pending: set while something waits, cleared by the claim.
  std::string SocialFlag(const std::string& uid) {
    return Currency(uid)["pending_social_reward"].get<std::string>();
  }

  std::string me_;
};

TEST_F(InvitationScriptsTest, AClaimPaysEveryPendingInvitationOnce) {
  struct Case {
    const char* name;
    // Added on top of the seeded invitation, so pending is one more than the length of this list.
    std::vector<const char*> moreAccepted;
    std::int64_t pending;
  };
  // The order matters: accepted invitations stay in the database from case to case, so the larger
  // case must come last. Run the other way round, the seeded case would find three.
  const std::vector<Case> cases = {
      {"the seeded invitation", {}, 1},
      {"three at once", {kAna, kBo}, 3},
  };
  for (const Case& c : cases) {
    const std::string uid = Registered(std::string("invite-") + c.name, kRome);
    // Each case its own inviter: the seeded user's invitations pay once.
    server_.Db().Execute("DELETE FROM social_links WHERE external_id = ?", {kSeededPlayer});
    // Forgetting the claims makes the seeded invitation count again. Without this the second case
    // would find 2 pending instead of 1 + 2 = 3.
    server_.Db().Execute("DELETE FROM invitation_claims");
    Link(uid, kSeededPlayer);
    for (const char* id : c.moreAccepted)
      InvitationScripts::AddAcceptedInvitation(server_.Db(), kSeededPlayer, id);
    EXPECT_EQ(Pending(uid), c.pending) << c.name;
    EXPECT_EQ(SocialFlag(uid), "1") << c.name;
    // Taken just before the claim, so the checks measure what the claim adds and don't depend on
    // what a new player starts with.
    const std::int64_t before = Tickets(uid);

    const Answer a = Call(InvitationScripts::kClaimScript, uid, {});
    ASSERT_TRUE(Success(a)) << c.name << a.body;
    EXPECT_EQ(a.json["data"]["invites"], c.pending) << c.name;
    EXPECT_EQ(a.json["data"]["tickets"], c.pending * InvitationScripts::kInvitationTickets);
    EXPECT_EQ(Tickets(uid), before + c.pending * InvitationScripts::kInvitationTickets) << c.name;

    EXPECT_EQ(Pending(uid), 0) << c.name;
    EXPECT_EQ(SocialFlag(uid), "0") << c.name;
    ExpectRefused(Call(InvitationScripts::kClaimScript, uid, {}), AccountScripts::kCodeNotAllowed,
                  c.name);
    EXPECT_EQ(Tickets(uid), before + c.pending * InvitationScripts::kInvitationTickets)
        << c.name << ": a second claim paid";
  }
}

// A claim belongs to the invitation, not to the account that made it: me_ is paid first, then the
// same network user is linked to another account, which must find nothing left.
TEST_F(InvitationScriptsTest, AnInvitationPaysOnceWhoeverLinksTheInviterLater) {
  ASSERT_TRUE(Success(Call(InvitationScripts::kClaimScript, me_, {})));
  const std::string other = Registered("invite-other", kRome);
  server_.Db().Execute("DELETE FROM social_links WHERE external_id = ?", {kSeededPlayer});
  Link(other, kSeededPlayer);
  const std::int64_t before = Tickets(other);
  EXPECT_EQ(Pending(other), 0);
  ExpectRefused(Call(InvitationScripts::kClaimScript, other, {}), AccountScripts::kCodeNotAllowed,
                "a relinked inviter");
  EXPECT_EQ(Tickets(other), before);
}

// Only invitations from his own network user to a friend his network lists
// who plays here count; the rest count nothing and a claim pays nothing.
TEST_F(InvitationScriptsTest, NoInvitationCountsButToHisOwnFriendsWhoPlay) {
  const std::string unlinked = Registered("invite-unlinked", kRome);
  const std::string stranger = Registered("invite-stranger", kRome);
  Link(stranger, kStranger);
  // Accepted, but of people who are no friends of his, or by nobody's id.
  server_.Db().Execute("DELETE FROM invitations");
  // With the seeded invitation gone, me_ has just the first two rows, neither naming a friend. The
  // third gives the stranger an accepted invitation of his own, so his 0 comes from the friend
  // list and not from a lack of rows.
  InvitationScripts::AddAcceptedInvitation(server_.Db(), kSeededPlayer, kStranger);
  InvitationScripts::AddAcceptedInvitation(server_.Db(), kSeededPlayer, "20009999999");
  InvitationScripts::AddAcceptedInvitation(server_.Db(), kStranger, kBo);
  struct Case {
    const char* name;
    std::string uid;
  };
  const std::vector<Case> cases = {
      {"invitations of people who are no friends", me_},
      {"a caller not linked to the network", unlinked},
      {"an inviter whose invitee does not list him", stranger},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pending(c.uid), 0) << c.name;
    EXPECT_EQ(SocialFlag(c.uid), "0") << c.name;
    const std::int64_t before = Tickets(c.uid);
    ExpectRefused(Call(InvitationScripts::kClaimScript, c.uid, {}), AccountScripts::kCodeNotAllowed,
                  c.name);
    EXPECT_EQ(Tickets(c.uid), before) << c.name;
  }
}

// NewDevice gives a uid without registering it, and both scripts must refuse that before they
// count or pay.
TEST_F(InvitationScriptsTest, AnUnregisteredDeviceIsRefused) {
  const std::string fresh = NewDevice("invite-fresh");
  for (const char* script : {InvitationScripts::kRewardsScript, InvitationScripts::kClaimScript})
    ExpectRefused(Call(script, fresh, {}), AccountScripts::kCodeNotRegistered, script);
}

}  // namespace
