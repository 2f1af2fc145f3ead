// The season pass for the player: the switch and its first day, a season's
// life from start to rollover, the missions drawn and counted, and the
// claims of missions and tiers, the tier claims paid by the backend once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

using namespace game;

namespace {

constexpr int64_t kNow = 1'700'000'000;
// Thirty days in seconds, the length of a season.
constexpr int64_t kTimer = 2'592'000;
constexpr const char* kUserData = "get_user_additional_info.php";
constexpr const char* kUserDataSave = "set_user_additional_info.php";
constexpr const char* kClaim = TrekvalePassManager::kClaimTierScript;

class TrekvalePassManagerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // The tests compare expiries to the second, for example kNow + kTimer after LoadRecord has
    // waited for replies, so the clock must stay where it is set.
    world().clock().Set(kNow, 0);
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(10);
  }

  // The backend hands this pass record over; saves are accepted.
  void LoadRecord(const std::string& pass = R"({"Season":1,"ExpiresAt":0,"Tokens":0})") {
    const std::string body = R"({"success":true,"code":0,"data":{"Pass":)" + pass + "}}";
    // The body is captured by value because the handler is called after this function has
    // returned.
    server().Handle(kUserData, [body](const backend::ScriptCall&) {
      return backend::Reply::Text(body, backend::kJsonType);
    });
    Answer(kUserDataSave, R"({"success":true,"code":0})");
    UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return UserDataManager::Initialized(); }, 30));
    // The manager takes the season from the stored record, so it can load only once that record is
    // in.
    Manager()->LoadPassData();
  }
  static TrekvalePassManager* Manager() { return TrekvalePassManager::Instance(); }
  // The live record and not a copy: tests change it in place and the manager sees the change. It
  // needs a loaded record, so LoadRecord or its equivalent comes first.
  static UserPassData& Record() { return *UserDataManager::GetPassData(); }
  static void SetRemote(const std::string& key, const std::string& value) {
    (*FirebaseManager::RemoteConfig())[key] = value;
  }
  // A running season with this batch, ending in a day.
  void Running(std::vector<UserPassMission> missions, int tokens = 0) {
    // Writes the record directly, without StartPass and without marking it as changed. The batch
    // ends after an hour and the season after a day, so a test can let the first run out while the
    // second goes on. A mission's values are type, reward, target, current and claimed, in that
    // order.
    Record().ExpiresAt = kNow + 86400;
    Record().Tokens = tokens;
    Record().Missions = UserPassMissions{kNow + 3600, std::move(missions)};
  }
  // The claim script answers this body and keeps the calls.
  void ClaimAnswers(std::string body) {
    server().Handle(kClaim, [body](const backend::ScriptCall&) {
      return backend::Reply::Text(body, backend::kJsonType);
    });
  }
  // Claims the tier and waits for the answer.
  PassTierClaim Claim(int tier) {
    // Stays empty until the callback runs, which tells a missing answer from a failed claim. A
    // timeout fails the check and is then returned as Failed.
    std::optional<PassTierClaim> outcome;
    Manager()->RequestTierClaim(tier,
                                [&](PassTierClaim o, const TrekvalePassReward&) { outcome = o; });
    EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, 30));
    return outcome.value_or(PassTierClaim::Failed);
  }
};

TEST_F(TrekvalePassManagerTest, OnFromTheRemoteSwitchAndTheFirstDay) {
  // The first day is included: a minimum of 10 is off on day 9 and on from day 10. A missing
  // switch means off, while a missing minimum means no lower limit, so day 0 is on.
  const struct {
    const char* enabled;  // null: missing
    const char* minDay;   // null: missing
    int64_t day;
    bool on;
  } cases[] = {
      {"1", "10", 9, false},  {"1", "10", 10, true},   {nullptr, "10", 12, false},
      {"0", "10", 12, false}, {"1", nullptr, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day));
    // Both keys are erased first, or a null in the table would keep the value the case before had
    // set.
    auto& table = *FirebaseManager::RemoteConfig();
    table.erase("trekvale_pass_enabled");
    table.erase("trekvale_pass_min_day");
    if (c.enabled) SetRemote("trekvale_pass_enabled", c.enabled);
    if (c.minDay) SetRemote("trekvale_pass_min_day", c.minDay);
    CurrencyManager::SetTrekvaleDay(c.day);
    EXPECT_EQ(TrekvalePassManager::Enabled(), c.on);
  }
}

TEST_F(TrekvalePassManagerTest, ASeasonRunsEndsCoolsDownAndRollsOverToAFreshNext) {
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  ASSERT_TRUE(Manager()->PassCanStart());
  ASSERT_TRUE(Manager()->StartPass());
  EXPECT_EQ(Record().ExpiresAt, kNow + kTimer);
  EXPECT_FALSE(Manager()->PassCanStart());
  // Tokens, tiers and a batch are put in so that the rollover has something to clear.
  Record().Tokens = 300;
  Record().ClaimedTiers = std::vector<int>{1, 2};
  Record().Missions = UserPassMissions{kNow + 3600, std::vector<UserPassMission>{}};

  // The end itself is outside the season: it is active one second before ExpiresAt and over at
  // ExpiresAt.
  world().clock().Set(kNow + kTimer - 1, 0);
  EXPECT_TRUE(Manager()->PassIsActive());
  world().clock().Set(kNow + kTimer, 0);
  EXPECT_FALSE(Manager()->PassIsActive()) << "ended";
  EXPECT_FALSE(Manager()->PassCanStart());
  // The cooldown is two days, 172,800 seconds, and its last second still belongs to it. The next
  // season comes one second later, and it is LoadPassData that brings it, so the clock alone
  // changes nothing in the record.
  world().clock().Set(kNow + kTimer + 172800, 0);
  Manager()->LoadPassData();
  EXPECT_FALSE(Manager()->PassCanStart()) << "still cooling down";
  EXPECT_EQ(Record().Season, 1);

  world().clock().Set(kNow + kTimer + 172801, 0);
  Manager()->LoadPassData();
  EXPECT_EQ(Record().Season, 2);
  EXPECT_EQ(Record().ExpiresAt, 0);
  EXPECT_EQ(Record().Tokens, 0);
  // An absent list and an empty one both count as no claimed tiers.
  EXPECT_FALSE(Record().ClaimedTiers.has_value() && !Record().ClaimedTiers->empty());
  EXPECT_FALSE(Record().Missions.has_value());
  ASSERT_NE(TrekvalePassManager::Pass(), nullptr);
  // The definition has to move on with the record, since a season without one cannot start.
  EXPECT_EQ(TrekvalePassManager::Pass()->PassSeason, 2);
  EXPECT_TRUE(Manager()->PassCanStart());
}

TEST_F(TrekvalePassManagerTest, WithoutADefinitionNothingStarts) {
  // The key ends in the season's number, and the record loaded below is in season 1. It has to be
  // gone before the pass data is loaded.
  FirebaseManager::RemoteConfig()->erase("trekvale_pass_1");
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  EXPECT_FALSE(Manager()->PassIsValid());
  EXPECT_FALSE(Manager()->StartPass());
  EXPECT_EQ(Record().ExpiresAt, 0);
}

TEST_F(TrekvalePassManagerTest, RewardsFollowTheTargetsScale) {
  using T = UserPassMissionType;
  // The same target pays differently by type: 5 jobs give 70 tokens, 5 of Hotel5 give 40. The two
  // travels at the end give 140, the figure the backend test further down relies on.
  const struct {
    T type;
    int target;
    int reward;
  } cases[] = {
      {T::Jobs, 3, 40},        {T::Jobs, 4, 55},       {T::Jobs, 5, 70},
      {T::Jobs, 6, 85},        {T::Jobs, 7, 105},      {T::Jobs, 8, 120},
      {T::Jobs, 9, 135},       {T::Questions, 10, 40}, {T::Questions, 15, 50},
      {T::Questions, 20, 55},  {T::Questions, 25, 60}, {T::Questions, 30, 70},
      {T::Questions, 35, 80},  {T::Questions, 40, 85}, {T::Questions, 45, 90},
      {T::Questions, 50, 100}, {T::Coins, 500, 50},    {T::Coins, 1000, 55},
      {T::Coins, 5000, 95},    {T::Coins, 5500, 105},  {T::Coins, 10000, 150},
      {T::Hotel1, 3, 10},      {T::Hotel3, 4, 25},     {T::Hotel5, 5, 40},
      {T::Street, 6, 50},      {T::Street, 7, 65},     {T::Travels, 1, 80},
      {T::Travels, 2, 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TrekvalePassManager::MissionTypeName(c.type) + " " + std::to_string(c.target));
    EXPECT_EQ(TrekvalePassManager::GetRewardForMissionTypeFromTarget(c.type, c.target), c.reward);
  }
  // Halves go to the even neighbour.
  EXPECT_EQ(TrekvalePassManager::RoundToNearest(750, 500), 1000);
  // 750 / 500 is 1.5 and goes up to 2, while 1250 / 500 is 2.5 and goes down to 2, so both give
  // 1000. Rounding halves upwards would give 1500 here.
  EXPECT_EQ(TrekvalePassManager::RoundToNearest(1250, 500), 1000);
}

TEST_F(TrekvalePassManagerTest, ABatchHoldsThreeDifferentMissionsWithTheirOwnRewards) {
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  // Not running: an empty batch that still ends 3 to 11 hours ahead.
  const UserPassMissions idle = Manager()->GetNewMissions();
  ASSERT_TRUE(idle.Missions.has_value());
  EXPECT_TRUE(idle.Missions->empty());
  EXPECT_GE(idle.ExpiresAt, kNow + 3 * 3600);
  EXPECT_LE(idle.ExpiresAt, kNow + 11 * 3600);

  ASSERT_TRUE(Manager()->StartPass());
  // The draws are random, so one good batch proves little; forty make a repeated type or a target
  // out of range likely to show.
  for (int draw = 0; draw < 40; ++draw) {
    const UserPassMissions batch = Manager()->GetNewMissions();
    ASSERT_EQ(batch.Missions->size(), 3u);
    std::set<UserPassMissionType> types;
    for (const UserPassMission& m : *batch.Missions) {
      types.insert(m.MissionType);
      const int low = TrekvalePassManager::GetMissionTypeMinValue(m.MissionType);
      const int high = TrekvalePassManager::GetMissionTypeMaxValue(m.MissionType);
      EXPECT_GE(m.Target, low);
      EXPECT_LE(m.Target, high);
      // The reward is worked out again from the target drawn, so a batch cannot pair a small
      // target with a large reward.
      EXPECT_EQ(m.Reward,
                TrekvalePassManager::GetRewardForMissionTypeFromTarget(m.MissionType, m.Target));
      EXPECT_EQ(m.Current, 0);
      EXPECT_FALSE(m.Claimed);
    }
    EXPECT_EQ(types.size(), 3u) << "three different types";
    EXPECT_GE(batch.ExpiresAt, kNow + 3 * 3600);
    EXPECT_LE(batch.ExpiresAt, kNow + 11 * 3600);
  }
}

TEST_F(TrekvalePassManagerTest, ProgressCountsOnEveryMatchingMissionClaimedOrPastItsTarget) {
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  using T = UserPassMissionType;
  // Two coin missions show that one report reaches both: 700 coins take the first from 0 to 700
  // and the claimed one from 400 to 1100, past its target of 500. The jobs go from 2 by 1 and 2 to
  // 5, past a target of 3.
  Running(
      {{T::Coins, 50, 1000, 0, false}, {T::Coins, 50, 500, 400, true}, {T::Jobs, 40, 3, 2, false}});
  TrekvalePassManager::CollectMissionScores(T::Coins, 700);
  TrekvalePassManager::CollectMissionScores(T::Jobs, 1);
  TrekvalePassManager::CollectMissionScores(T::Jobs, 2);
  const auto& m = *Record().Missions->Missions;
  EXPECT_EQ(m[0].Current, 700);
  EXPECT_EQ(m[1].Current, 1100) << "a claimed mission counts too";
  EXPECT_EQ(m[2].Current, 5) << "no cap at the target";

  // A type the batch lacks, and any type once the batch or season is over,
  // change nothing and save nothing.
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
  // Lets a save still held back by the save window go out before the posts are counted, or it
  // would be blamed on the calls below.
  RunFor(11);
  const int saves = TimesPosted(kUserDataSave);
  TrekvalePassManager::CollectMissionScores(T::Travels, 1);
  // Exactly the end of the batch, which already counts as over, while the season still has most of
  // its day left.
  world().clock().Set(kNow + 3600, 0);
  TrekvalePassManager::CollectMissionScores(T::Coins, 5);
  EXPECT_EQ(m[0].Current, 700);
  // A save may come late, so the count is compared after the same wait as before.
  RunFor(11);
  EXPECT_EQ(TimesPosted(kUserDataSave), saves);
}

TEST_F(TrekvalePassManagerTest, AMissionClaimAddsItsTokensAndSavesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  using T = UserPassMissionType;
  // The jobs mission stands at 3 of 3 and can be claimed, the street one at 0 of 4 cannot. The
  // claim adds 40 to the 60 tokens, which makes 100.
  Running({{T::Jobs, 40, 3, 3, false}, {T::Street, 25, 4, 0, false}}, 60);
  // Earlier calls must be done first, or a late save could pass for the one the claim sends.
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
  const int saves = TimesPosted(kUserDataSave);
  EXPECT_TRUE(Manager()->PassCanClaimMission());
  Manager()->ClaimPassMission(T::Jobs);
  EXPECT_EQ(Record().Tokens, 100);
  EXPECT_TRUE(Record().Missions->Missions->at(0).Claimed);
  // Inside the save window, yet the record goes now: the backend pays tiers
  // by the tokens it holds.
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kUserDataSave) > saves; }, 1));
  // The save must already carry the new total; one sent before the tokens were added would hold
  // 60.
  EXPECT_NE(Calls(kUserDataSave).back().Field("data")->find(R"("Tokens":100)"), std::string::npos);
}

TEST_F(TrekvalePassManagerTest, ATierIsPaidOnceAndMarkedOnlyWhenTheBackendSaysSo) {
  ASSERT_NO_FATAL_FAILURE(LoadRecord());
  ASSERT_TRUE(Manager()->StartPass());
  // Enough for tier 2 and short of tier 3, which makes 3 the next tier.
  Record().Tokens = 250;
  ASSERT_TRUE(Manager()->PassCanClaimTier(2));
  EXPECT_FALSE(Manager()->PassCanClaimTier(3));
  EXPECT_EQ(Manager()->GetNextTier(), 3);

  ClaimAnswers(
      R"({"success":true,"code":0,"data":{"reward_type":"coins","amount":1000,"item_id":0}})");
  EXPECT_EQ(Claim(1), PassTierClaim::Paid);
  EXPECT_TRUE(Manager()->PassTierClaimed(1));
  const auto calls = Calls(kClaim);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Field("s"), "1");
  EXPECT_EQ(calls[0].Field("t"), "1");
  // The record the claim is judged on went ahead of it.
  const auto posted = ScriptsPosted();
  const auto claimAt = std::find(posted.begin(), posted.end(), kClaim);
  // Both checks are needed before stepping back one entry: the claim must have been posted, and
  // something must have been posted before it.
  ASSERT_NE(claimAt, posted.end());
  ASSERT_NE(claimAt, posted.begin());
  // The save must be the call right before the claim, with nothing in between.
  EXPECT_EQ(*(claimAt - 1), kUserDataSave);
  EXPECT_NE(Calls(kUserDataSave).back().Field("data")->find(R"("Tokens":250)"), std::string::npos);

  // A stale record claims tier 1 again: the backend says paid, it is only
  // marked.
  Record().ClaimedTiers->clear();
  ClaimAnswers(R"({"success":true,"code":1})");
  EXPECT_EQ(Claim(1), PassTierClaim::AlreadyPaid);
  EXPECT_TRUE(Manager()->PassTierClaimed(1));

  // Refused, or an answer that cannot be read: still claimable.
  for (const char* body : {R"({"success":false,"code":2})", R"({"code":0})", R"([1,2])"}) {
    SCOPED_TRACE(body);
    world().log().Clear();
    ClaimAnswers(body);
    EXPECT_EQ(Claim(2), PassTierClaim::Failed);
    EXPECT_FALSE(Manager()->PassTierClaimed(2));
    // Without a number it asks whether some tier can be claimed. Tier 1 is marked by now, so tier
    // 2 must still be open.
    EXPECT_TRUE(Manager()->PassCanClaimTier());
    EXPECT_GE(world().log().Count(engine::LogLevel::Warning), 1u);
  }
}

// The loopback backend pays a tier the stored tokens reach, once; tokens
// a save raises beyond what its claimed missions earn are not taken.
TEST_F(TrekvalePassManagerTest, TheBackendPaysATierItsRecordReachesOnce) {
  // No replies are set in this test, so a registered player is needed for the backend's own
  // scripts to keep a record for.
  ASSERT_TRUE(RegisterInStartCity());
  UserDataManager::Init();
  ASSERT_TRUE(RunUntil([] { return UserDataManager::Initialized(); }, 30));
  Manager()->LoadPassData();
  ASSERT_TRUE(Manager()->StartPass());
  // Two travels earn 140 tokens, past tier 1's 100.
  Running({{UserPassMissionType::Travels, 140, 2, 2, false}});
  // Running changed the record directly, so it has to be marked as changed for the batch to be
  // saved.
  UserDataManager::SetDirty(true);
  Manager()->ClaimPassMission(UserPassMissionType::Travels);
  ASSERT_EQ(Record().Tokens, 140);
  EXPECT_EQ(Claim(1), PassTierClaim::Paid);
  // Clears the client's list alone. The backend keeps its own account of paid tiers and answers
  // that tier 1 was paid.
  Record().ClaimedTiers->clear();
  EXPECT_EQ(Claim(1), PassTierClaim::AlreadyPaid);
  // The 140 tokens do not reach tier 2, so this claim fails on the backend's side.
  EXPECT_EQ(Claim(2), PassTierClaim::Failed);
  // Forged tokens: the save is refused and the stored record comes back.
  Record().Tokens = 9000;
  // Marks the raised total for saving, so that it goes to the backend ahead of the claim for tier
  // 3.
  UserDataManager::SetDirty(true);
  EXPECT_EQ(Claim(3), PassTierClaim::Failed);
  // The stored record arrives after the claim has been answered, so the tokens are compared only
  // once it is in.
  ASSERT_TRUE(RunUntil([] { return !UserDataManager::Instance()->pendingInit; }, 30));
  EXPECT_EQ(Record().Tokens, 140);
}

}  // namespace
