// The invite reward as the Pad claims it: the server's own count of
// friends who joined through his link, paid once per target reached, a
// retried request run once, and a claim below the target refused with
// nothing written.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/InviteScripts.h"
#include "backend/PadScripts.h"

namespace {

using backend::AccountScripts;
using backend::InviteScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr const char* kRome = "6";
constexpr const char* kRid = "0123456789abcdef0123456789abcdef";

class InviteScriptsTest : public job_player::JobPlayerTest {
 protected:
  Json Invites(const std::string& uid) {
    const Answer a = Call(backend::PadScripts::kPadScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"]["invites"] : Json();
  }
  std::int64_t Tickets(const std::string& uid) {
    return Currency(uid)["tickets"].get<std::int64_t>();
  }
  Answer Claim(const std::string& uid, backend::Fields fields = {}) {
    return Call(InviteScripts::kClaimScript, uid, std::move(fields));
  }
};

TEST_F(InviteScriptsTest, SevenJoinedOfFivePaysOnceAndLeavesTwo) {
  const std::string uid = Registered("inviter", kRome);
  const Json before = Invites(uid);
  EXPECT_EQ(before["invites"], InviteScripts::kSeededJoins);
  EXPECT_EQ(before["friends_to_invite"], InviteScripts::kFriendsToInvite);
  EXPECT_EQ(before["ticket_reward"], InviteScripts::kInviteTickets);
  const std::int64_t tickets = Tickets(uid);

  const Answer paid = Claim(uid, {{"rid", kRid}});
  ASSERT_TRUE(Success(paid)) << paid.body;
  EXPECT_EQ(Code(paid), 0);
  EXPECT_EQ(paid.json["data"]["invites"], InviteScripts::kSeededJoins - 5);
  // The client's retry of the same request is answered, not run again.
  const Answer retried = Claim(uid, {{"rid", kRid}});
  EXPECT_EQ(retried.json, paid.json);
  EXPECT_EQ(Tickets(uid), tickets + InviteScripts::kInviteTickets);
  EXPECT_EQ(Invites(uid)["invites"], 2);

  // Two of five: a new claim is refused and writes nothing.
  ExpectRefused(Claim(uid), AccountScripts::kCodeNotAllowed, "below the target");
  EXPECT_EQ(Tickets(uid), tickets + InviteScripts::kInviteTickets);
  EXPECT_EQ(Invites(uid)["invites"], 2);
  // Another player's count is his own.
  EXPECT_EQ(Invites(Registered("bystander", kRome))["invites"], InviteScripts::kSeededJoins);
}

TEST_F(InviteScriptsTest, FriendsCountWhenTheyRegisterThroughHisLink) {
  const std::string uid = Registered("host", kRome);
  ASSERT_TRUE(Success(Claim(uid)));
  ASSERT_EQ(Invites(uid)["invites"], 2);
  // Three friends come with his id as their referrer; one never registers,
  // and his own account naming himself counts for nothing.
  for (const char* key : {"friend-1", "friend-2", "friend-3"}) {
    const std::string f = Registered(key, kRome);
    ASSERT_TRUE(Success(Call("track_referrer.php", f, {{"ref", uid}})));
  }
  const std::string stranger = NewDevice("not-registered");
  Call("track_referrer.php", stranger, {{"ref", uid}});
  Call("track_referrer.php", uid, {{"ref", uid}});
  EXPECT_EQ(Invites(uid)["invites"], 5);
  EXPECT_TRUE(Success(Claim(uid)));
  EXPECT_EQ(Invites(uid)["invites"], 0);
}

TEST_F(InviteScriptsTest, StrangersAndUnregisteredDevicesAreRefused) {
  const std::string uid = Registered("owner", kRome);
  ExpectRefused(Claim(uid, {{"st", std::string(64, 'b')}}), AccountScripts::kCodeBadSession,
                "his id without his session secret");
  ExpectRefused(Claim(NewDevice("fresh")), AccountScripts::kCodeNotRegistered,
                "a device that has not registered");
  EXPECT_EQ(Invites(uid)["invites"], InviteScripts::kSeededJoins) << "nothing paid out";
}

}  // namespace
