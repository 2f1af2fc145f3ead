// The achievements: each one's progress against its goal, the banners that
// announce reached ones from the third game day one at a time, and the
// list that the settings popup opens, with its order, its two columns and
// a claim that pays once and can be tried again when it fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/AchievementItemScript.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/ReceivedAchievementScript.h"
#include "game/quiz/QuestionController.h"
#include "game/services/SettingsPopup.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using testing_support::kNoon;

namespace {

// The limit given to each RunUntil here, so a reply or banner that never comes ends in a failed
// check and not in an endless wait.
constexpr double kLimit = 15;

// Keeps hold of both sides of the game: the client through its managers and scripts, and the
// backend's database through account_. That way a test can compare what the player sees with what
// the server stored.
class AchievementsTest : public testing_support::GameTest {
 protected:
  // The clock is set and tied to the backend before the player is made, so the start date 20 days
  // earlier and the server's time share one base. The database knows the player by account and not
  // by uid, so the account is looked up through the devices table; at(0) fails here if the login
  // left no device row.
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<int64_t>();
  }

  // Returns at once when nothing is pending, so the calls to wait for must already be posted. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  }
  // Inserts or overwrites, so a counter may be set again within one test. Set it before
  // LoadedManager, so that the first load already sees the value.
  void SetCounter(const std::string& counter, int64_t value) {
    server().Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {account_, counter, value});
  }
  // The query must take the account id as its one parameter and name its result column n.
  int64_t ServerCount(const std::string& sql) {
    return server().Db().Query(sql, {account_}).at(0)["n"].get<int64_t>();
  }
  int64_t Claims() {
    return ServerCount("SELECT COUNT(*) AS n FROM achievement_claims WHERE account_id = ?");
  }
  // COALESCE around the inner SELECT yields a row even when the account has no wallet yet, so this
  // reads 0 where a plain SELECT would give no row and at(0) would fail.
  int64_t ServerCoins() {
    return ServerCount("SELECT COALESCE((SELECT coins FROM wallets WHERE account_id = ?), 0) AS n");
  }
  // The manager with its lists loaded from the backend.
  AchievementsManager* LoadedManager() {
    // The frames come before Settle to give the new manager time to post its requests; with
    // nothing pending yet, Settle would return before the lists arrive.
    AchievementsManager::Init();
    Frames(2);
    Settle();
    return AchievementsManager::instance().get();
  }
  static std::vector<ReceivedAchievementScript*> Banners() {
    return engine::FindObjectsOfType<ReceivedAchievementScript>(true);
  }
  // A banner that is still waiting exists already, but with its collider off, so finding one in
  // Banners() does not mean that the player can see or tap it.
  static bool Shown(const ReceivedAchievementScript* banner) {
    const auto* collider = banner->GetComponent<engine::BoxCollider2D>();
    return collider && collider->enabled();
  }
  // The list, opened from the settings popup's achievements button and
  // built to the end.
  AchievementsPopup* OpenListFromSettings() {
    PopupsManager::Instance()->ShowPopup(SettingsPopup::kSceneName);
    RunFor(1);
    engine::GameObject* button = engine::GameObject::Find("AchievementsButton");
    if (!button) return nullptr;
    button->SendMessage("Clicked");
    AchievementsPopup* list = nullptr;
    // The predicate looks the popup up afresh on each poll and leaves it in list. RunUntil's
    // result is not used, so the return below checks again: after a timeout list may be null or
    // point to a half-built list.
    RunUntil(
        [&] {
          list = engine::FindObjectOfType<AchievementsPopup>();
          return list && list->ListFullyLoaded;
        },
        kLimit);
    return list && list->ListFullyLoaded ? list : nullptr;
  }
  // Gives null when the list has no row for the id, so callers assert on the result before they
  // use it.
  static AchievementItemScript* Row(AchievementsPopup* list, int64_t id) {
    for (const auto& row : list->AllAchievements)
      if (row && row->achievement.Id == id) return row.get();
    return nullptr;
  }

  std::string uid_;
  int64_t account_ = 0;
};

TEST_F(AchievementsTest, ProgressIsTheStatisticsShareOfTheGoal) {
  auto* manager =
      engine::GameObject::Create("AchievementsManager")->AddComponent<AchievementsManager>();
  ASSERT_EQ(AchievementsManager::instance().get(), manager);
  // Progress() gets only a field name from the entry and reads the value from these statistics
  // through the manager's instance. "five" is a string on purpose: numbers sent as text count too.
  manager->userAchievementStats =
      Json{{"four", 4}, {"five", "5"}, {"three", 3}, {"zero", 0}, {"half", "12.5"}};
  // An empty completed leaves the key out of the entry, while Json() writes an explicit null; both
  // mean unclaimed. Any other value, even "0" or false, means claimed, which forces progress to
  // 100 and claimable to false.
  const struct {
    const char* name;
    const char* stat;
    int goal;
    std::optional<Json> completed;
    float progress;
    bool claimable;
  } cases[] = {
      {"at the goal", "four", 4, std::nullopt, 100, true},
      {"above the goal", "five", 4, std::nullopt, 100, true},
      {"three of four", "three", 4, std::nullopt, 75, false},
      {"a goal of 0 is reached", "zero", 0, std::nullopt, 100, true},
      {"a statistic that is no whole number counts 0", "half", 4, std::nullopt, 0, false},
      {"a missing statistic counts 0", "absent", 4, std::nullopt, 0, false},
      {"completed null is not claimed", "three", 4, Json(), 75, false},
      {"completed \"0\" is claimed", "three", 4, Json("0"), 100, false},
      {"completed false is claimed", "zero", 0, Json(false), 100, false},
      {"completed a date is claimed", "three", 4, Json("2024-03-01"), 100, false},
  };
  // Worked through: 3 of 4 gives 75, and 5 of 4 would give 125 but stops at 100. "12.5" against 4
  // must give 0; if it were cut to 12 it would pass the goal and read 100.
  for (const auto& c : cases) {
    Json entry{{"id", 7}, {"stats_field", c.stat}, {"achievement_value", c.goal}};
    if (c.completed) entry["completed"] = *c.completed;
    const Achievement a = Achievement::Parse(entry);
    EXPECT_FLOAT_EQ(a.Progress(), c.progress) << c.name;
    EXPECT_EQ(a.Claimable(), c.claimable) << c.name;
  }

  manager->SetUserAchievementStat("three", 4);
  manager->SetUserAchievementStat("unknown", 9);
  EXPECT_EQ(manager->GetUserAchievementStat("three"), 4);
  EXPECT_FALSE(manager->userAchievementStats->contains("unknown")) << "only known ones change";
}

// Two reached achievements and a claimed one, as the backend lists them.
constexpr const char* kReachedList = R"({"success":true,"code":0,"data":[
  {"id":31,"name":"Claimed","stats_field":"jobs","achievement_value":1,"completed":"0"},
  {"id":32,"name":"First","stats_field":"jobs","achievement_value":1,"completed":null},
  {"id":33,"name":"Second","stats_field":"stars","achievement_value":1}]})";
// With jobs at 1 and stars at 2, both goals of 1 are met, so 32 and 33 are reached and unclaimed,
// while 31 is claimed because its "0" is not null.
constexpr const char* kReachedStats = R"({"success":true,"code":0,"data":{"jobs":1,"stars":2}})";

// The preference that marks an achievement's banner as dealt with, whether it was announced or
// passed over.
std::string Seen(int id) { return AchievementsManager::kBannerShownPrefix + std::to_string(id); }

TEST_F(AchievementsTest, ReachedOnesArePassedOverSilentlyBeforeDayThree) {
  // The canned replies must be in place before LoadedManager sends the first requests.
  Answer(AchievementsManager::kAchievementsScript, kReachedList);
  Answer(AchievementsManager::kStatsScript, kReachedStats);
  CurrencyManager::SetTrekvaleDay(1);
  AchievementsManager* manager = LoadedManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Seen(31)), 1) << "claimed ones are never announced";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Seen(32)), 1);
  // The first refresh marks the claimed 31 and then one reached achievement, 32; it takes a second
  // refresh to get to 33.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Seen(33)), 0) << "one a refresh";
  manager->RefreshAchievementStats();
  Settle();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Seen(33)), 1);
  EXPECT_TRUE(Banners().empty());
  EXPECT_FALSE(ReceivedAchievementScript::ShowingBanner());

  // Both marks were set before day three, so reaching that day must not bring the banners back.
  // The two further seconds give a wrongly made banner time to appear.
  CurrencyManager::SetTrekvaleDay(3);
  manager->RefreshAchievementStats();
  Settle();
  RunFor(2);
  EXPECT_TRUE(Banners().empty()) << "passed over for good";
}

TEST_F(AchievementsTest, FromDayThreeTwoReachedTogetherGiveTwoBannersOneAfterTheOther) {
  Answer(AchievementsManager::kAchievementsScript, kReachedList);
  Answer(AchievementsManager::kStatsScript, kReachedStats);
  CurrencyManager::SetTrekvaleDay(3);
  AchievementsManager* manager = LoadedManager();
  ASSERT_NE(manager, nullptr);
  Frames(2);
  std::vector<std::string> shown;
  bool refreshed = false;
  // The predicate also serves as a recorder: it runs on each poll, checks that at most one banner
  // exists and notes each new name. It is done only when two names were seen and the last banner
  // has gone.
  const bool bothShown = RunUntil(
      [&] {
        const auto banners = Banners();
        EXPECT_LE(banners.size(), 1u) << "one banner at a time";
        // One banner stays up over many polls, so a name is added only when it differs from the
        // last one noted. A banner that came back later would be added again and spoil the
        // expected list.
        for (auto* b : banners)
          if (Shown(b) && (shown.empty() || shown.back() != b->AchievementNameText->text))
            shown.push_back(b->AchievementNameText->text);
        // A refresh while the first shows (a city load) waits for it too.
        if (!shown.empty() && !refreshed) {
          // The flag limits this to a single extra refresh, sent while the first banner is still
          // up.
          refreshed = true;
          manager->RefreshAchievementStats();
        }
        return shown.size() == 2 && Banners().empty();
      },
      kLimit);
  EXPECT_TRUE(bothShown);
  EXPECT_EQ(shown, (std::vector<std::string>{"\"First\"", "\"Second\""})) << "in list order";
  EXPECT_FALSE(ReceivedAchievementScript::ShowingBanner());
}

TEST_F(AchievementsTest, ABannerWaitsForAnOpenPopupButShowsAtOnceInAQuiz) {
  CurrencyManager::SetTrekvaleDay(2);
  EXPECT_EQ(ReceivedAchievementScript::Show("Too early"), nullptr);
  EXPECT_FALSE(ReceivedAchievementScript::ShowingBanner());

  CurrencyManager::SetTrekvaleDay(3);
  PopupsManager::Instance()->ShowPopup(SettingsPopup::kSceneName);
  RunFor(1);
  ReceivedAchievementScript* banner = ReceivedAchievementScript::Show("Waiting");
  ASSERT_NE(banner, nullptr);
  // The Ref turns false once the banner is destroyed, so it can be tested after the tap, when the
  // raw pointer would dangle.
  engine::Ref<ReceivedAchievementScript> waiting(banner);
  RunFor(5);
  ASSERT_TRUE(waiting);
  EXPECT_FALSE(Shown(waiting.get())) << "held back by the open popup";
  // ShowingBanner() covers a waiting banner as well as a visible one.
  EXPECT_TRUE(ReceivedAchievementScript::ShowingBanner());

  // The settings popup is still open here, so it is the running quiz alone that releases the
  // banner.
  QuestionController::Instance()->started = true;
  RunFor(1.5);
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(Shown(waiting.get())) << "a quiz does not hold it back";
  waiting->SendMessage("Clicked");
  RunFor(1);
  EXPECT_FALSE(waiting) << "a tap sends it away";
  EXPECT_FALSE(ReceivedAchievementScript::ShowingBanner());
}

TEST_F(AchievementsTest, TheListPutsClaimedThenReachedThenTheMostAdvancedFirstInTwoColumns) {
  SetCounter("jobs", 1);
  // The claim is written straight to the table, so achievement 4 is claimed without the client
  // having posted anything.
  server().Db().Execute(
      "INSERT INTO achievement_claims (account_id, achievement_id, claimed_at) VALUES (?, 4, 0)",
      {account_});
  ASSERT_NE(LoadedManager(), nullptr);
  AchievementsPopup* list = OpenListFromSettings();
  ASSERT_NE(list, nullptr) << "the settings popup opens the achievements";
  std::vector<int64_t> ids;
  for (const auto& row : list->AllAchievements) ids.push_back(row->achievement.Id);
  // Claimed 4; First job reached; Steady worker 10 %, Hard worker 2 %,
  // Star collector 0 %.
  EXPECT_EQ(ids, (std::vector<int64_t>{4, 1, 5, 3, 2}));

  const engine::Vector3 first = list->AchievementTemplate->transform()->localPosition();
  // Rows fill left to right: even k takes the template's x and odd k its mirror image. The integer
  // division comes before the cast, so k = 0 to 4 lands in rows 0, 0, 1, 1, 2.
  for (size_t k = 0; k < list->AllAchievements.size(); ++k) {
    const engine::Vector3 at = list->AllAchievements[k]->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, k % 2 == 0 ? first.x : -first.x) << k;
    EXPECT_FLOAT_EQ(at.y, first.y - AchievementsPopup::kRowStep * static_cast<float>(k / 2)) << k;
  }
  // The fifth row sits alone, and the scroll still reaches past it.
  const float scale = list->AchievementsContainer->transform()->lossyScale().y;
  // The fifth entry lies two steps below the first, and the limit is computed from three, one step
  // beyond it. The container's scale turns the local distance into the scroll's units.
  EXPECT_FLOAT_EQ(list->ScrollContainer->MaxScroll,
                  -(first.y - 3 * AchievementsPopup::kRowStep) * scale);
  ASSERT_TRUE(list->scrollTarget.has_value()) << "the first unclaimed row is in the first row";
  // The first unclaimed entry is id 1 at index 1, which shares row 0 with the claimed one, so the
  // target is the template's own y.
  EXPECT_FLOAT_EQ(*list->scrollTarget, first.y);

  AchievementItemScript* claimed = Row(list, 4);
  AchievementItemScript* reached = Row(list, 1);
  AchievementItemScript* steady = Row(list, 5);
  AchievementItemScript* none = Row(list, 2);
  AchievementItemScript* hard = Row(list, 3);
  ASSERT_TRUE(claimed && reached && steady && none && hard);
  // A row shows one of three states: claimed hides the rewards, reached swaps the progress for the
  // claim button, and the rest show a percentage with a bar that is left out at 0.
  EXPECT_TRUE(claimed->CompletedContainer->activeSelf());
  EXPECT_FALSE(claimed->RewardsContainer->activeSelf());
  EXPECT_TRUE(reached->ClaimContainer->activeSelf());
  EXPECT_FALSE(reached->ProgressContainer->activeSelf());
  EXPECT_EQ(steady->ProgressText->text, "10%");
  EXPECT_TRUE(steady->ProgressBar->activeSelf());
  EXPECT_EQ(none->ProgressText->text, "0%");
  EXPECT_FALSE(none->ProgressBar->activeSelf()) << "no bar at 0";
  EXPECT_FALSE(hard->TicketRewardContainer->activeSelf()) << "no tickets to win";
  EXPECT_EQ(hard->CoinsAmountText->text, "500");
  EXPECT_EQ(none->CoinsAmountText->text, "0") << "coins show also when 0";
}

// Needs no world or player, as the label depends on the number alone. 66.5 goes down to 66 and
// 67.5 up to 68, while 66.6 rounds as usual; 99.4 stays at 99%, so an unreached goal does not read
// as full there.
TEST(AchievementProgressLabel, HalvesGoToTheEvenNeighbour) {
  const struct {
    float progress;
    const char* label;
  } cases[] = {{66.5f, "66%"}, {67.5f, "68%"}, {66.6f, "67%"}, {0, "0%"}, {99.4f, "99%"}};
  for (const auto& c : cases)
    EXPECT_EQ(AchievementItemScript::ProgressLabel(c.progress), c.label) << c.progress;
}

struct FailedClaim {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  backend::Fault fault;
  // The server said it was claimed before: the row counts as claimed.
  bool claimedBefore;
};

class AchievementClaimTest : public AchievementsTest,
                             public testing::WithParamInterface<FailedClaim> {};

// Each parameter spoils the first claim in its own way; then the same row is claimed again with
// the fault removed, to show that the failure left nothing behind on either side.
TEST_P(AchievementClaimTest, AFailedClaimLeavesTheRowClaimableAndTheNextPaysOnce) {
  SetCounter("jobs", 1);
  ASSERT_NE(LoadedManager(), nullptr);
  AchievementsPopup* list = OpenListFromSettings();
  ASSERT_NE(list, nullptr);
  AchievementItemScript* row = Row(list, 1);
  ASSERT_NE(row, nullptr);
  const int64_t coins = ServerCoins();

  server().InjectFault(AchievementItemScript::kClaimScript, GetParam().fault);
  row->Claim();
  Settle();
  server().ClearFaults();
  EXPECT_FALSE(row->claiming) << "every reply frees the row";
  EXPECT_EQ(row->achievement.Completed, GetParam().claimedBefore);
  // Holds for the claimed-before case too: the injected reply only says so, and no claim is
  // stored.
  EXPECT_EQ(Claims(), 0);
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), GetParam().claimedBefore ? 0 : 1);
  // A row that now counts as claimed has nothing left to retry.
  if (GetParam().claimedBefore) return;

  // Counted after the failed attempt, so the difference below covers the retry alone.
  const int posted = TimesPosted(AchievementItemScript::kClaimScript);
  // The second call comes with no frame in between, while the first is still unanswered, and must
  // post nothing.
  row->Claim();
  row->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(AchievementItemScript::kClaimScript), posted + 1) << "one claim in flight";
  EXPECT_TRUE(row->achievement.Completed);
  EXPECT_EQ(Claims(), 1);
  EXPECT_EQ(ServerCoins(), coins + 100);
  EXPECT_EQ(AchievementsManager::UnclaimedCount(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AchievementItemScript::kClaimedPref), 1);
  // The row changes its look over time after the reply, so the containers are checked only after a
  // few seconds. The Settle below then waits for any call made meanwhile, before the client's
  // coins are compared with the server's.
  RunFor(3);
  EXPECT_TRUE(row->CompletedContainer->activeSelf());
  EXPECT_FALSE(row->RewardsContainer->activeSelf());
  Settle();
  EXPECT_EQ(CurrencyManager::Coins(), ServerCoins()) << "the totals follow the server";
  row->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(AchievementItemScript::kClaimScript), posted + 1) << "claimed is claimed";
}

// The replies differ in how they fail: none at all, a refusal, a success whose data is a number
// where it cannot be read, and a success with code 4, the only one that marks the row as claimed.
INSTANTIATE_TEST_SUITE_P(
    Replies, AchievementClaimTest,
    testing::Values(
        FailedClaim{"NoConnection", backend::Fault::Drop(), false},
        FailedClaim{"Refused", backend::Fault::Body(R"({"success":false,"code":3})"), false},
        FailedClaim{"UnreadableData", backend::Fault::Body(R"({"success":true,"code":0,"data":7})"),
                    false},
        FailedClaim{"ClaimedBefore", backend::Fault::Body(R"({"success":true,"code":4})"), true}),
    [](const testing::TestParamInfo<FailedClaim>& info) { return info.param.name; });

}  // namespace
