// The rest of the Pad's rows: the city switcher, the souvenir and
// milestone claims, the news hearts and the achievements store's loads. A
// spoiled list hides the switcher and the next opening asks again; a
// spoiled claim or like is asked again with its request id and made once,
// or, spoiled on every try, told with the lock released and nothing made;
// a spoiled load of the store keeps what it had.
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
#include "game/passport/AchievementsManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;
// The seeded city_counters rows below write this id as a literal 6, so a change here must be made
// there too.
constexpr int64_t kRome = 6;

// Sets the server's account clock and the game world's clock to the same noon, so both sides agree
// on the day. The ASSERTs here return only from this helper, so each row wraps the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
}

// The account id is the only value bound, so the statement needs exactly one placeholder, and it
// must stand for the account.
void Sql(BadReplyTest& test, const std::string& sql) {
  test.server().Db().Execute(sql, {test.account_});
}

// The query must name its column n and take the account id as its one placeholder. COUNT(*) gives
// a row even when nothing matches, so at(0) finds one and the result is 0.
int64_t Count(BadReplyTest& test, const std::string& sql) {
  return test.server().Db().Query(sql, {test.account_}).at(0)["n"].get<int64_t>();
}

// Null while there is no popups manager or no cached popup carries a Pad, so it can be polled from
// the start.
PadController* CachedPad() {
  auto* popups = PopupsManager::Existing();
  if (!popups) return nullptr;
  for (auto& cached : popups->CachedPopups)
    if (cached)
      if (auto* pad = cached->GetComponent<PadController>()) return pad;
  return nullptr;
}

// Caches the Pad, waits for it to turn up among the cached popups, then shows it and selects the
// tab. A timeout is not checked at the wait itself but by the null test after it. Null also comes
// back when the popup has no Pad set, so callers assert on the result before using it.
PadController* Shown(BadReplyTest& test, int tab) {
  PopupsManager::Instance()->CachePopup(PadController::kPopupName);
  test.RunUntil([] { return CachedPad() != nullptr; }, kLimit);
  test.Settle();
  PadController* pad = CachedPad();
  if (!pad) return nullptr;
  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  test.Settle();
  test.RunFor(2);
  if (!pad->Pad) return nullptr;
  pad->SelectedTab(tab);
  test.RunFor(0.5);
  return pad;
}

// The first row that is claimable by its own state and also has its button showing. The pointer
// belongs to the Pad and is valid only as long as the Pad keeps the row.
PadMilestone* Claimable(PadController* pad) {
  for (auto& row : pad->Milestones)
    if (row && row->Claimable() && row->ClaimableButton->activeSelf()) return row.get();
  return nullptr;
}

PadNews* Item(PadController* pad, int64_t id) {
  for (auto& item : pad->News)
    if (item && item->News.Id == id) return item.get();
  return nullptr;
}

// One heart tap spoiled on every try on item `spoiled`, one spoiled once
// on item `once`; `made` counts the server's likes of an item.
void Heart(BadReplyTest& test, const BadReply& kind, const char* script, int64_t spoiled,
           int64_t once, int64_t madeOnce) {
  PadController* pad = Shown(test, PadController::kNewsTab);
  ASSERT_NE(pad, nullptr);
  PadNews* first = Item(pad, spoiled);
  PadNews* second = Item(pad, once);
  ASSERT_TRUE(first && second);
  // The news id is joined into the text because Count binds nothing but the account id.
  const auto likes = [&](int64_t id) {
    return Count(test,
                 "SELECT COUNT(*) AS n FROM pad_news_likes WHERE account_id = ? AND "
                 "news_id = " +
                     std::to_string(id));
  };
  // Taken from the server rather than assumed zero: it is 0 when the row tests a like and 1 when
  // it tests an unlike.
  const int64_t before = likes(spoiled);
  test.Spoil(script, kind, std::nullopt);
  first->HeartClicked();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(first->pendingLike) << "the heart takes taps again";
  EXPECT_EQ(likes(spoiled), before) << "nothing made";

  // The second tap goes to another item, so its count does not depend on what the first one left
  // behind. Only one answer is spoiled here, which leaves the retry a good one.
  test.Spoil(script, kind, 1);
  second->HeartClicked();
  test.Settle();
  EXPECT_EQ(likes(once), madeOnce) << "made once";
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadChangeLocationContainer::kScript) {
  const char* script = PadChangeLocationContainer::kScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  PadController* pad = Shown(test, PadController::kTasksTab);
  ASSERT_NE(pad, nullptr);
  test.Spoil(script, kind, std::nullopt);
  pad->ChangeLocation();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(pad->ChangeLocationContainer->activeSelf()) << "the switcher hides";
  EXPECT_EQ(pad->Location()->LocationId, kRome) << "the shown city stays";

  // The way on: asking again lists the cities.
  pad->ChangeLocation();
  test.Settle();
  test.RunFor(1);
  auto* switcher = pad->ChangeLocationContainer->GetComponent<PadChangeLocationContainer>();
  ASSERT_NE(switcher, nullptr);
  EXPECT_FALSE(switcher->Tiles.empty());
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadSight::kClaimScript) {
  const char* script = PadSight::kClaimScript;
  // The counter row a claim of the first sight's souvenir leaves on the server, counted before and
  // after the retry.
  const std::string made =
      "SELECT COUNT(*) AS n FROM city_counters WHERE account_id = ? AND counter = "
      "'souvenir_1_claimed'";
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // The completed sight must be in place before the Pad opens, since that is what puts the claim
  // button on show.
  Sql(test, "INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, 1, 0)");
  PadController* pad = Shown(test, PadController::kSightsTab);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->Sight1->ClaimButton->activeSelf());
  test.Spoil(script, kind, std::nullopt);
  pad->Sight1->Claim();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The claim lock is static, shared by the sights rather than held by this one; left set, it
  // would outlive this claim.
  EXPECT_FALSE(PadSight::Claiming()) << "the next claim may go";
  EXPECT_EQ(Count(test, made), 0) << "nothing claimed";
  test.ExpectTotalsAsTheServers();

  test.Spoil(script, kind, 1);
  pad->Sight1->Claim();
  test.Settle();
  test.RunFor(5);
  EXPECT_EQ(Count(test, made), 1) << "claimed once";
  EXPECT_FALSE(PadSight::Claiming());
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadMilestone::kClaimScript) {
  const char* script = PadMilestone::kClaimScript;
  // Counts the account's claims of whatever achievement. None are seeded, so the count goes from 0
  // to exactly 1.
  const std::string made = "SELECT COUNT(*) AS n FROM achievement_claims WHERE account_id = ?";
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // A single job counted in the start city is enough to make a milestone claimable.
  Sql(test,
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, 'jobs', 1)");
  PadController* pad = Shown(test, PadController::kMilestonesTab);
  ASSERT_NE(pad, nullptr);
  PadMilestone* row = Claimable(pad);
  ASSERT_NE(row, nullptr);
  test.Spoil(script, kind, std::nullopt);
  row->Claim();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(row->claiming);
  EXPECT_FALSE(pad->ClaimClickBlock->activeSelf()) << "the Pad takes taps again";
  // Compares pointers: the search must find the very same row, with its button showing again.
  EXPECT_EQ(Claimable(pad), row) << "the row stays claimable";
  EXPECT_EQ(Count(test, made), 0) << "nothing claimed";
  test.ExpectTotalsAsTheServers();

  test.Spoil(script, kind, 1);
  row->Claim();
  test.Settle();
  test.RunFor(3);
  EXPECT_EQ(Count(test, made), 1) << "claimed once";
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(PadNews::kLikeScript) {
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Item 3 is spoiled on every try and item 2 once. No likes are seeded, so item 3 stays at 0 and
  // item 2 ends at 1.
  Heart(test, kind, PadNews::kLikeScript, 3, 2, 1);
}

BAD_REPLY_DRIVER(PadNews::kUnlikeScript) {
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Both items are liked before the Pad loads them, so the same heart tap now asks for the unlike.
  // Item 3 keeps its like, 1 before and after, while item 2 goes from 1 to 0.
  Sql(test, "INSERT INTO pad_news_likes (account_id, news_id) VALUES (?, 3)");
  Sql(test, "INSERT INTO pad_news_likes (account_id, news_id) VALUES (?, 2)");
  Heart(test, kind, PadNews::kUnlikeScript, 3, 2, 0);
}

BAD_REPLY_DRIVER(AchievementsManager::kAchievementsScript) {
  const char* script = AchievementsManager::kAchievementsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  Sql(test,
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, 'jobs', 1)");
  test.Spoil(script, kind, std::nullopt);
  AchievementsManager::Init();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  AchievementsManager* manager = AchievementsManager::instance().get();
  ASSERT_NE(manager, nullptr);
  // The server does hold one claimable achievement from the seeded job, so 0 here means the list
  // was not loaded, not that nothing was due.
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 0) << "nothing loaded, nothing counted";

  // The statistics are refreshed from the load's callback, because the count needs the list in
  // place first.
  manager->loadAchievements([manager] { manager->RefreshAchievementStats(); });
  test.Settle();
  EXPECT_FALSE(manager->Achievements.empty());
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 1);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(AchievementsManager::kStatsScript) {
  const char* script = AchievementsManager::kStatsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  Sql(test,
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, 'jobs', 1)");
  // A good load comes first, so there is a count of 1 for the spoiled one to put at risk.
  AchievementsManager::Init();
  test.Settle();
  ASSERT_EQ(AchievementsManager::UnclaimedCount(), 1);
  test.Spoil(script, kind, std::nullopt);
  AchievementsManager::Init(true);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // A store that cleared its statistics before reading the reply would show 0 here.
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 1) << "the statistics stay as they were";
  test.ExpectTotalsAsTheServers();
}

}  // namespace
