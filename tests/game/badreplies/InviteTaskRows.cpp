// The Pad's invite claim: a spoiled claim is asked again with its request
// id and pays once, or, spoiled on every try, is told with the lock
// released, the row unchanged and nothing paid.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/InviteScripts.h"
#include "backend/Server.h"
#include "game/activities/pad/PadController.h"
#include "game/common/Player.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;

// Searches the popups manager's cache, because the pad is cached before it is shown. Empty entries
// are skipped, and null means there is no manager yet or no cached pad.
PadController* CachedPad() {
  auto* popups = PopupsManager::Existing();
  if (!popups) return nullptr;
  for (auto& cached : popups->CachedPopups)
    if (cached)
      if (auto* pad = cached->GetComponent<PadController>()) return pad;
  return nullptr;
}

// Reads the payout from the database, not from the screen. An account with no payout row counts as
// 0 through COALESCE, so the query yields one row either way and at(0) has something to read.
int64_t Paid(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COALESCE((SELECT paid_friends FROM invite_payouts WHERE account_id = ?), 0) AS n",
      {test.account_});
  return rows.at(0)["n"].get<int64_t>();
}

BAD_REPLY_DRIVER(InviteFriendsPadTask::kClaimScript) {
  const char* script = InviteFriendsPadTask::kClaimScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  // City 6 must match the city_id in the counter row inserted below, or the claimed star would
  // belong to another city.
  Player::Data().currentCityId = 6;
  // One star claimed leaves room for the invite row.
  test.server().Db().Execute(
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, "
      "'star1_claimed', 1)",
      {test.account_});
  // Caching and showing are two steps: the row waits for the cached pad, lets its requests settle,
  // and only then shows it.
  PopupsManager::Instance()->CachePopup(PadController::kPopupName);
  test.RunUntil([] { return CachedPad() != nullptr; }, kLimit);
  test.Settle();
  PadController* pad = CachedPad();
  ASSERT_NE(pad, nullptr);
  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  test.Settle();
  test.RunFor(2);
  // Exactly one invite row is expected, so front() below is the row under test.
  ASSERT_EQ(pad->InviteTasks.size(), 1u);
  InviteFriendsPadTask* row = pad->InviteTasks.front().get();
  ASSERT_TRUE(row && row->ClaimButton->activeSelf());
  // Kept before the spoiled claim, to compare with afterwards.
  const std::string title = row->TaskName->text;

  test.Spoil(script, kind, std::nullopt);
  row->Claim();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The lock is static on PadTask, not held by this row, so one left set would outlast the failed
  // claim and still be there for the second one.
  EXPECT_FALSE(PadTask::Claiming()) << "the next claim may go";
  EXPECT_EQ(row->TaskName->text, title) << "the row is left as it was";
  EXPECT_EQ(Paid(test), 0) << "nothing paid";
  test.ExpectTotalsAsTheServers();

  // Only one reply is spoiled this time, so the same claim gets a true answer on its retry.
  test.Spoil(script, kind, 1);
  row->Claim();
  test.Settle();
  test.RunFor(3);
  // Paid was 0 after the failed claim, so the whole amount comes from this second claim and its
  // retry.
  EXPECT_EQ(Paid(test), backend::InviteScripts::kFriendsToInvite) << "paid once";
  EXPECT_FALSE(PadTask::Claiming());
  test.ExpectTotalsAsTheServers();
}

}  // namespace
