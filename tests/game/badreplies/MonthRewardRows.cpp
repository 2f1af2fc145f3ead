// The monthly calendar's rows: a spoiled month closes the popup and is
// told; a spoiled claim is asked again with its request id and, spoiled on
// every try, is told, presents nothing and offers the claim again; the
// totals stay the server's.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/events/MonthlyRewardsPopup.h"
#include "game/net/WwwManager.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

MonthlyRewardsPopup* Popup() { return engine::FindObjectOfType<MonthlyRewardsPopup>(); }

BAD_REPLY_DRIVER(MonthlyRewardsPopup::kGetScript) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.Spoil(MonthlyRewardsPopup::kGetScript, kind, std::nullopt);
  PopupsManager::Instance()->ShowPopup(MonthlyRewardsPopup::kSceneName);
  EXPECT_TRUE(test.RunUntil([&] { return test.LoggedAbout(MonthlyRewardsPopup::kGetScript); }, 30));
  test.Settle();
  test.Heal();
  EXPECT_TRUE(test.RunUntil([] { return Popup() == nullptr; }, 5)) << "closed";
  test.ExpectToldAndClosed(MonthlyRewardsPopup::kGetScript);
}

BAD_REPLY_DRIVER(MonthlyRewardsPopup::kClaimScript) {
  const char* script = MonthlyRewardsPopup::kClaimScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  PopupsManager::Instance()->ShowPopup(MonthlyRewardsPopup::kSceneName);
  ASSERT_TRUE(
      test.RunUntil([] { return Popup() && !Popup()->refreshing && Popup()->CanClaim; }, 30));
  test.Spoil(script, kind, std::nullopt);
  const size_t from = test.Calls(script).size();
  Popup()->ClaimReward();
  test.Settle();
  test.Heal();
  MonthlyRewardsPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  EXPECT_EQ(calls.back().Field(WwwManager::kRequestIdField),
            calls[from].Field(WwwManager::kRequestIdField));
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(popup->Rewards[0]->TickShown());
  EXPECT_EQ(popup->UserClaims, 0);
  EXPECT_TRUE(popup->ClaimButton->activeSelf()) << "offered again";
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr) << "nothing presented";
  test.ExpectTotalsAsTheServers();
}

}  // namespace
