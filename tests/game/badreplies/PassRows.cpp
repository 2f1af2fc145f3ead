// The season pass row: a tier claim whose answer is spoiled is asked again
// with its request id, and spoiled on every try is told, leaves the tier
// claimable and pays nothing; the totals stay the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

BAD_REPLY_DRIVER(TrekvalePassManager::kClaimTierScript) {
  const char* script = TrekvalePassManager::kClaimTierScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  FirebaseManager::EnsureCreated();
  CurrencyManager::SetTrekvaleDay(10);
  UserDataManager::Init();
  ASSERT_TRUE(test.RunUntil([] { return UserDataManager::Initialized(); }, 30));
  TrekvalePassManager* pass = TrekvalePassManager::Instance();
  pass->LoadPassData();
  ASSERT_TRUE(pass->StartPass());
  // Two travels earn 140 tokens, past tier 1's 100; the server takes
  // tokens only from claimed missions.
  UserPassData* record = UserDataManager::GetPassData();
  record->Missions = UserPassMissions{
      record->ExpiresAt - 1,
      std::vector<UserPassMission>{{UserPassMissionType::Travels, 140, 2, 2, false}}};
  UserDataManager::SetDirty(true);
  pass->ClaimPassMission(UserPassMissionType::Travels);
  test.Settle();

  test.Spoil(script, kind, std::nullopt);
  const size_t from = test.Calls(script).size();
  std::optional<PassTierClaim> outcome;
  pass->RequestTierClaim(1, [&](PassTierClaim o, const TrekvalePassReward&) { outcome = o; });
  test.Settle();
  test.Heal();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, PassTierClaim::Failed);
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  EXPECT_EQ(calls.back().Field(WwwManager::kRequestIdField),
            calls[from].Field(WwwManager::kRequestIdField));
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(pass->PassTierClaimed(1));
  EXPECT_TRUE(pass->PassCanClaimTier()) << "still claimable";
  test.ExpectTotalsAsTheServers();
}

}  // namespace
