// The Pad's rows: its load, the star and extra-task claims and the start
// of the extra tasks. A spoiled load leaves the Pad without a model and is
// told; the next showing loads it. A spoiled claim or start is asked again
// with its request id and made once, or, spoiled on every try, told with
// the lock released and nothing paid; the totals stay the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/activities/pad/PadController.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

// Drives the Pad against spoiled replies and checks the client's rows and lock beside the server's
// tables. Seeding comes first, since the Pad reads the server when it is cached; the claim and
// start drivers then show a good Pad before they spoil their script, while the load driver spoils
// before caching. A spoil without a count lasts until Heal, and a spoil of 1 leaves the repeat ask
// to succeed. Both claim drivers share one sequence and differ in seeding and in the query that
// counts what was made.
constexpr double kLimit = 30;
constexpr int64_t kRome = 6;

// Its ASSERTs return from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well. Server and client clocks get the same noon, so neither side sees a different day.
void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  // The SQL in these rows writes city 6 as a literal, so it has to change together with kRome.
  Player::Data().currentCityId = kRome;
}

// Sets the counter instead of adding to it: with "jobs" at 2, a call with 5 leaves 5.
void SetCounter(BadReplyTest& test, const std::string& counter, int64_t value) {
  test.server().Db().Execute(
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
      "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
      {test.account_, counter, value});
}

void AllStarsClaimed(BadReplyTest& test) {
  for (int s = 1; s <= 5; ++s) SetCounter(test, "star" + std::to_string(s) + "_claimed", 1);
}

// The query takes the account as its single parameter and names its number n. COUNT gives a row
// even when nothing matches, so at(0) holds and the answer is 0.
int64_t Count(BadReplyTest& test, const char* sql) {
  return test.server().Db().Query(sql, {test.account_}).at(0)["n"].get<int64_t>();
}

// Null means either no popup manager or no Pad cached yet, which lets Cache poll it from the first
// frame.
PadController* CachedPad() {
  auto* popups = PopupsManager::Existing();
  if (!popups) return nullptr;
  for (auto& cached : popups->CachedPopups)
    if (cached)
      if (auto* pad = cached->GetComponent<PadController>()) return pad;
  return nullptr;
}

// Caches the Pad as the city does and lets its load come back.
PadController* Cache(BadReplyTest& test) {
  PopupsManager::Instance()->CachePopup(PadController::kPopupName);
  // The wait's result is not checked here; a timeout comes back as null from CachedPad, which
  // callers assert on.
  test.RunUntil([] { return CachedPad() != nullptr; }, kLimit);
  test.Settle();
  return CachedPad();
}

PadController* Shown(BadReplyTest& test) {
  PadController* pad = Cache(test);
  if (!pad) return nullptr;
  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  test.Settle();
  test.RunFor(2);
  // A Pad that exists but has no model also gives null, so callers may use its rows at once.
  return pad && pad->Pad ? pad : nullptr;
}

PadTask* FirstClaimable(PadController* pad) {
  for (auto& row : pad->Tasks)
    if (row && row->ClaimButton && row->ClaimButton->activeSelf()) return row.get();
  return nullptr;
}

// A claim spoiled on every try, then once.
void ClaimTwice(BadReplyTest& test, const BadReply& kind, const char* script, const char* made) {
  PadController* pad = Shown(test);
  ASSERT_NE(pad, nullptr);
  PadTask* row = FirstClaimable(pad);
  ASSERT_NE(row, nullptr);
  // Spoiled only after Shown, so the row and its button come from a good load.
  test.Spoil(script, kind, std::nullopt);
  row->Claim();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(PadTask::Claiming()) << "the next claim may go";
  EXPECT_EQ(Count(test, made), 0) << "nothing claimed";
  test.ExpectTotalsAsTheServers();

  // Comparing pointers shows that the failed claim did not rebuild the row, so the second Claim
  // below acts on the same object.
  ASSERT_EQ(FirstClaimable(pad), row) << "the row keeps its claim button";
  test.Spoil(script, kind, 1);
  row->Claim();
  test.Settle();
  test.RunFor(6);
  test.Settle();
  EXPECT_EQ(Count(test, made), 1) << "claimed once";
  EXPECT_FALSE(PadTask::Claiming());
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadController::kPadScript) {
  const char* script = PadController::kPadScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  test.Spoil(script, kind, std::nullopt);
  // Cache is used because Shown would return null for a Pad without a model, and the checks below
  // need the Pad itself.
  PadController* pad = Cache(test);
  test.Heal();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->Pad, nullptr) << "nothing to draw";
  EXPECT_TRUE(pad->Tasks.empty());
  test.ExpectToldAndClosed(script);

  // The way on: showing it loads the city.
  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  test.Settle();
  test.RunFor(2);
  ASSERT_NE(pad->Pad, nullptr);
  EXPECT_EQ(pad->Tasks.size(), 5u);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadTask::kClaimStarScript) {
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // The query counts rows, not values, and names star 3, so the seeding has to make star 3's row
  // the first claimable one.
  ClaimTwice(test, kind, PadTask::kClaimStarScript,
             "SELECT COUNT(*) AS n FROM city_counters WHERE account_id = ? AND counter = "
             "'star3_claimed'");
}

BAD_REPLY_DRIVER(PadTask::kClaimExtraStarScript) {
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  AllStarsClaimed(test);
  test.server().Db().Execute(
      "INSERT INTO pad_extra_groups (account_id, city_id, group_number) VALUES (?, 6, 1)",
      {test.account_});
  // Must be in place before ClaimTwice loads the Pad, which fails at its assertion if no row can
  // be claimed.
  SetCounter(test, "jobs", 5);
  ClaimTwice(test, kind, PadTask::kClaimExtraStarScript,
             "SELECT COUNT(*) AS n FROM pad_extra_claims WHERE account_id = ?");
}

BAD_REPLY_DRIVER(PadController::kStartExtraStarsScript) {
  const char* script = PadController::kStartExtraStarsScript;
  const char* started = "SELECT COUNT(*) AS n FROM pad_extra_groups WHERE account_id = ?";
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  AllStarsClaimed(test);
  PadController* pad = Shown(test);
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->AllTasksCompleted->activeSelf());

  test.Spoil(script, kind, std::nullopt);
  pad->StartExtraTasks();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Count(test, started), 0);
  EXPECT_TRUE(pad->Tasks.empty()) << "nothing started";

  // The same Pad is used without a reload, so a failed start must leave it able to start again.
  test.Spoil(script, kind, 1);
  pad->StartExtraTasks();
  test.Settle();
  test.RunFor(1);
  EXPECT_EQ(Count(test, started), 1) << "started once";
  EXPECT_EQ(pad->Tasks.size(), 3u) << "the first group's tasks slide in";
  test.ExpectTotalsAsTheServers();
}

}  // namespace
