// The invite popup's rows: a spoiled count is told and leaves every view
// hidden; a spoiled claim is asked again with its request id and, spoiled
// on every try, is told, presents nothing and closes the popup; the totals
// stay the server's.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/net/WwwManager.h"
#include "game/passport/InviteFriendsForTicketsController.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/PopupsManager.h"

using namespace game;

namespace {

InviteFriendsForTicketsController* Popup() {
  return engine::FindObjectOfType<InviteFriendsForTicketsController>();
}

void Open(bad_replies::BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  // His network user invited a seeded friend, who joined.
  test.server().Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, linked_at) "
      "VALUES ('facebook', '10001234567', ?, 0)",
      {test.account_});
  test.RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(InviteFriendsCityMenuItem::kPopupName);
}

BAD_REPLY_DRIVER(InviteFriendsForTicketsController::kRewardsScript) {
  const char* script = InviteFriendsForTicketsController::kRewardsScript;
  test.Spoil(script, kind, std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Open(test));
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > 0; }, 10));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->RewardView->gameObject()->activeSelf());
  EXPECT_FALSE(Popup()->InviteFriendsStartView->activeSelf());
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(InviteFriendsClaimRewards::kClaimScript) {
  const char* script = InviteFriendsClaimRewards::kClaimScript;
  ASSERT_NO_FATAL_FAILURE(Open(test));
  ASSERT_TRUE(
      test.RunUntil([] { return Popup() && Popup()->RewardView->gameObject()->activeSelf(); }, 10));
  engine::Ref<engine::GameObject> root(Popup()->gameObject());
  test.RunUntil([] { return !PopupsManager::Instance()->blockClicks; }, 5);
  test.Spoil(script, kind, std::nullopt);
  const size_t from = test.Calls(script).size();
  Popup()->RewardView->gameObject()->GetComponentInChildren<InviteFriendsClaimRewards>()->Clicked();
  test.Settle();
  test.Heal();
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  EXPECT_EQ(calls.back().Field(WwwManager::kRequestIdField),
            calls[from].Field(WwwManager::kRequestIdField));
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(test.RunUntil([&] { return !root; }, 5)) << "the popup stays";
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr) << "nothing presented";
  test.Settle();
  test.ExpectTotalsAsTheServers();
}

}  // namespace
