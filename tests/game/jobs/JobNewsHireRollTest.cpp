// The older newspaper's hire roll: the rejection chance by search pressure,
// chain, game day and second call, the draw from the seeded random source,
// and the application only a hired player sends.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "JobNewsFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::PlayerPrefs;
using job_news::JobNewsTestBase;
using job_news::kLimit;

namespace {

// The fixture adds nothing to its base. The tests set fields on the loaded ad directly, so a
// chance depends on what the test wrote and not on the listing the backend happened to send.
class JobNewsHireRollTest : public JobNewsTestBase {};

// Each row predicts the roll before it happens. A copy of the world's generator yields the draw,
// the table's chance turns it into an expected outcome, and Apply must agree in the call view, the
// failed key and the posted request.
TEST_F(JobNewsHireRollTest, TheRollHiresByTheTableAndOnlyAHireIsSent) {
  struct Case {
    int pressure;
    bool chain;
    int64_t day;
    bool callAgain;
    double r;
  };
  // On day 70 the chance is 0.2, 0.4 or 0.65 for pressure 1, 2 or 3, and a chain raises the last
  // two to 0.5 and 0.75. Day 55 takes half of that, day 45 a third, day 31 a quarter and day 30
  // nothing. A second call halves the result, so pressure 3 on day 45 gives 0.65 / 3 and then 0.65
  // / 6.
  const Case cases[] = {
      {1, false, 30, false, 0},        {3, false, 30, false, 0},
      {3, true, 30, false, 0},         {1, false, 31, false, 0.05},
      {2, false, 31, false, 0.1},      {2, true, 31, false, 0.125},
      {3, false, 31, false, 0.1625},   {3, true, 31, false, 0.1875},
      {1, true, 45, false, 0.2 / 3},   {2, false, 45, false, 0.4 / 3},
      {3, false, 45, false, 0.65 / 3}, {3, false, 45, true, 0.65 / 6},
      {3, true, 45, false, 0.25},      {1, false, 55, false, 0.1},
      {2, true, 55, false, 0.25},      {3, false, 55, false, 0.325},
      {3, true, 55, false, 0.375},     {1, false, 70, false, 0.2},
      {2, false, 70, false, 0.4},      {2, true, 70, false, 0.5},
      {2, true, 70, true, 0.25},       {3, false, 70, false, 0.65},
      {3, true, 70, false, 0.75},      {3, true, 70, true, 0.375},
  };
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  // Seeded once the page is open, so a draw made while opening cannot shift the sequence the rows
  // see.
  engine::World::Current().random().seed(2026);
  int hires = 0;
  int rejections = 0;
  for (const Case& c : cases) {
    const std::string what = "pressure " + std::to_string(c.pressure) +
                             (c.chain ? " chain" : " single") + " day " + std::to_string(c.day) +
                             (c.callAgain ? " again" : "");
    // The thirds have no exact binary form, hence a tolerance instead of equality.
    EXPECT_NEAR(JobNewsJobPrefab::RejectionChance(c.pressure, c.chain, c.day, c.callAgain), c.r,
                1e-9)
        << what;
    CurrencyManager::SetTrekvaleDay(c.day);
    ad->job.SearchPreassure = c.pressure;
    // Chain id 0 means a single job; another id makes the ad a chain step.
    ad->job.JobChainId = c.chain ? 1 : 0;
    // The draw the ad is about to make.
    std::mt19937 copy = engine::World::Current().random();
    // Maps the raw output to 0 through 1 with both ends possible. The draw comes from the copy,
    // because drawing from the world's own generator would use up the number Apply is about to
    // take.
    const double v = static_cast<double>(copy() - std::mt19937::min()) /
                     static_cast<double>(std::mt19937::max() - std::mt19937::min());
    // At a chance of 0 every draw is a hire, since v cannot fall below 0.
    const bool expected = v >= c.r;
    // The request log keeps growing over the rows, so each row compares against its own starting
    // count.
    const int sent = TimesPosted(JobNewsJobPrefab::kApplyScript);
    ad->Apply(c.callAgain);
    EXPECT_EQ(Call(paper)->GotJob, expected) << what << " v " << v;
    EXPECT_EQ(PlayerPrefs::GetInt(JobNewsJobPrefab::CallFailedKey(ad->job.JobId)), expected ? 0 : 1)
        << what;
    // All rows use the same ad, and a key left by a rejection would make the next hire's check for
    // 0 fail.
    PlayerPrefs::DeleteKey(JobNewsJobPrefab::CallFailedKey(ad->job.JobId));
    // A hire's request leaves some time after Apply returns. Waiting for it here keeps it out of
    // the next row's starting count.
    EXPECT_TRUE(RunUntil(
        [&] { return TimesPosted(JobNewsJobPrefab::kApplyScript) == sent + (expected ? 1 : 0); },
        kLimit))
        << what;
    (expected ? hires : rejections)++;
  }
  // The seed gives both outcomes.
  EXPECT_GT(rejections, 0);
  EXPECT_GT(hires, 0);

  // v equal to r is hired; a golden job is hired whatever v is.
  EXPECT_TRUE(JobNewsJobPrefab::Hired(0.25, 0.25, false));
  EXPECT_FALSE(JobNewsJobPrefab::Hired(0.2499, 0.25, false));
  EXPECT_TRUE(JobNewsJobPrefab::Hired(0, 0.75, true));
}

// Follows one hire from the ad to the backend's table and back to the unlock prefs, then checks
// that the golden flag overrides the worst chance.
TEST_F(JobNewsHireRollTest, AHireReachesTheBackendAsAHeldJobAndAGoldenOneSaysSo) {
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  ad->Apply();
  ASSERT_TRUE(RunUntil([&] { return Posted(JobNewsJobPrefab::kApplyScript); }, kLimit));
  EXPECT_TRUE(paper->HasActiveJob);
  EXPECT_TRUE(Call(paper)->GotJob);
  const auto call = Calls(JobNewsJobPrefab::kApplyScript).at(0);
  EXPECT_EQ(call.Field("j"), std::to_string(ad->job.JobId));
  // An ordinary job leaves the field out altogether instead of sending a 0.
  EXPECT_EQ(call.Field("golden"), std::nullopt);
  // The backend's confirmation unlocks the job screens.
  EXPECT_TRUE(RunUntil(
      [] { return PlayerPrefs::GetInt(JobNewsJobPrefab::kNewspaperUnlockedPref) == 1; }, kLimit));
  EXPECT_EQ(PlayerPrefs::GetInt(JobNewsJobPrefab::kQuizUnlockedPref), 1);
  // The confirmation has arrived by now, so the row must already be stored. Exactly one row also
  // rules out a doubled application.
  EXPECT_EQ(
      server().Db().Query("SELECT id FROM user_jobs WHERE job_id = ?", {ad->job.JobId}).size(), 1u);

  // A golden job on day 70 at pressure 3: hired and sent as golden.
  CurrencyManager::SetTrekvaleDay(70);
  JobNewsJobPrefab* other = Ad(paper, 1);
  ASSERT_NE(other, nullptr);
  other->job.Golden = true;
  other->job.SearchPreassure = 3;
  // At a chance of 0.65 or more, twenty hires in a row by luck would come up less than once in a
  // billion runs, so passing shows that the golden flag decides.
  for (int i = 0; i < 20; ++i) {
    other->Apply();
    EXPECT_TRUE(Call(paper)->GotJob);
  }
  // One request from the ordinary job plus twenty from the golden one.
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(JobNewsJobPrefab::kApplyScript) == 21; }, kLimit));
  EXPECT_EQ(Calls(JobNewsJobPrefab::kApplyScript).at(1).Field("golden"), "1");
}

TEST_F(JobNewsHireRollTest, ARejectedAdTurnsRedOffersToCallAgainAndIsOpenTheNextDay) {
  CurrencyManager::SetTrekvaleDay(70);
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  // At pressure 3 (r 0.65) a first draw below the chance rejects, so the
  // backend never hears of the job.
  ad->job.SearchPreassure = 3;
  ad->job.JobChainId = 0;
  // Searches for a seed whose first draw rejects instead of fixing a number, so the test still
  // holds if the chance changes. At 0.65 about two seeds in three qualify, and the loop ends
  // quickly.
  unsigned seed = 1;
  for (;; ++seed) {
    std::mt19937 probe(seed);
    const double v = static_cast<double>(probe() - std::mt19937::min()) /
                     static_cast<double>(std::mt19937::max() - std::mt19937::min());
    if (v < JobNewsJobPrefab::RejectionChance(3, false, 70, false)) break;
  }
  // Nothing may draw between this seeding and Apply, or the roll would get a later number than the
  // one probed.
  engine::World::Current().random().seed(seed);
  ad->Apply();
  ASSERT_TRUE(ad->CallFailed);
  // Leaves time for a wrongly sent application to show up before the check that there is none.
  RunFor(0.6);
  EXPECT_FALSE(Posted(JobNewsJobPrefab::kApplyScript));
  EXPECT_TRUE(ad->RedFrame->activeSelf());
  EXPECT_TRUE(ad->RedHeader->activeSelf());
  EXPECT_TRUE(ad->CallAgainButton->activeSelf());
  EXPECT_TRUE(paper->HasRejectedJob);
  // Taps on a rejected ad do nothing.
  ad->Clicked();
  EXPECT_FALSE(paper->DetailPopup->gameObject()->activeSelf());

  // The backend's paper, filled again: red the same day, open the next.
  const int64_t jobId = ad->job.JobId;
  // Rebuilds the page and looks the job up by id, because its place on the page may differ. It
  // reassigns the captured paper, and pointers into the destroyed scene such as ad must not be
  // used afterwards, which is why the id was copied first.
  const auto reopen = [&]() -> JobNewsJobPrefab* {
    engine::Destroy(engine::GameObject::Find(JobNewsController::kSceneName));
    // Lets the destruction finish, so that the lookup of the new page cannot meet the old one.
    Frames(2);
    paper = Open(4);
    if (!paper) return nullptr;
    for (std::size_t i = 0; i < paper->jobObjects.size(); ++i)
      if (Ad(paper, i) && Ad(paper, i)->job.JobId == jobId) return Ad(paper, i);
    return nullptr;
  };
  JobNewsJobPrefab* again = reopen();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->CallFailed);
  EXPECT_TRUE(again->RedHeader->activeSelf());
  EXPECT_TRUE(paper->HasRejectedJob);

  // No key is deleted here; the change of day alone has to open the ad again.
  CurrencyManager::SetTrekvaleDay(71);
  JobNewsJobPrefab* fresh = reopen();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->CallFailed);
  EXPECT_TRUE(fresh->GreenHeader->activeSelf());
  EXPECT_FALSE(fresh->RedFrame->activeSelf());
  EXPECT_FALSE(fresh->CallAgainButton->activeSelf());
  EXPECT_FALSE(paper->HasRejectedJob);
  // Made a single job, so the tap does not hinge on an earlier chain step.
  fresh->job.JobChainId = 0;
  fresh->Clicked();
  EXPECT_TRUE(paper->DetailPopup->gameObject()->activeSelf());
}

TEST_F(JobNewsHireRollTest, TheTwinsChanceByPressureOrChainLevelAndItsOwnDays) {
  struct Case {
    int pressure;
    bool chain;
    int level;
    int64_t day;
    double r;
  };
  // Single jobs go by pressure and chain jobs by level: 0.2, 0.5 and 0.75 for levels 1 to 3. Day 1
  // gives 0, day 3 a third, day 5 half and day 6 the whole. A level 1 chain on day 5 therefore
  // gives 0.1 even at pressure 3, and the out-of-range pressure 9 falls to 0.2.
  const Case cases[] = {
      {3, false, 1, 1, 0},       {3, true, 3, 1, 0},       {3, false, 1, 3, 0.65 / 3},
      {2, false, 1, 3, 0.4 / 3}, {1, true, 2, 3, 0.5 / 3}, {3, false, 1, 5, 0.325},
      {3, true, 1, 5, 0.1},      {2, true, 3, 5, 0.375},   {3, false, 1, 6, 0.65},
      {1, true, 3, 6, 0.75},     {3, true, 2, 6, 0.5},     {9, false, 1, 6, 0.2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(JobNewsJobPrefab::AltRejectionChance(c.pressure, c.chain, c.level, c.day), c.r,
                1e-9)
        << c.pressure << (c.chain ? " chain " : " single ") << c.level << " day " << c.day;
}

}  // namespace

namespace {

TEST_F(JobNewsHireRollTest, CallingAgainPaysFirstAndWithAnActiveJobOnlyTells) {
  CurrencyManager::SetTrekvaleDay(70);
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  // A price of 0 changes nothing, so nothing calls back and nobody calls.
  paper->CallAgainPrice = 0;
  ad->CallAgain();
  RunFor(0.5);
  EXPECT_FALSE(Posted(CurrencyManager::kAddTicketsScript));
  EXPECT_FALSE(Posted(JobNewsJobPrefab::kApplyScript));
  EXPECT_FALSE(paper->JobCallContent->activeSelf());

  // With an active job the has-job popup shows instead.
  paper->HasActiveJob = true;
  paper->CallAgainPrice = 2;
  ad->CallAgain();
  EXPECT_EQ(TextPopupScript::Title(), JobNewsJobPrefab::kHasJobTitle);
  RunFor(0.5);
  EXPECT_FALSE(Posted(CurrencyManager::kAddTicketsScript));

  // Paid: the failed key goes and the second roll halves the chance.
  paper->HasActiveJob = false;
  // Puts the ad in the state a rejected first call leaves behind.
  PlayerPrefs::SetInt(JobNewsJobPrefab::CallFailedKey(ad->job.JobId), 1);
  ad->CallAgain();
  ASSERT_TRUE(RunUntil([&] { return Posted(CurrencyManager::kAddTicketsScript); }, kLimit));
  // Spending is sent as a negative amount.
  EXPECT_EQ(Calls(CurrencyManager::kAddTicketsScript).at(0).Field("t"), "-2");
  // The start stock of two tickets pays it.
  EXPECT_TRUE(RunUntil([&] { return paper->JobCallContent->activeSelf(); }, kLimit));
}

TEST_F(JobNewsHireRollTest, ASecondCallRollsAtHalfTheChance) {
  // Enough tickets for both paid calls below. The backend's wallet is changed directly, so the
  // client has to load its totals again before it can spend them.
  server().Db().Execute("UPDATE ticket_wallets SET tickets = 20");
  bool loaded = false;
  CurrencyManager::RefreshCoinsAndTickets([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, kLimit));
  // After the totals, which bring the backend's game day.
  CurrencyManager::SetTrekvaleDay(70);
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  ad->job.SearchPreassure = 3;
  ad->job.JobChainId = 0;
  const double r = JobNewsJobPrefab::RejectionChance(3, false, 70, false);
  // A draw between half the chance and the chance is a hire only on a
  // second call; one below half is a rejection either way.
  struct Case {
    const char* what;
    double low;
    double high;
    bool hired;
  };
  // With r at 0.65 the halved chance is 0.325: a draw of 0.5 is hired on the second call, while
  // 0.2 is rejected.
  const Case cases[] = {{"between half and whole", r / 2, r, true},
                        {"below half", 0, r / 2, false}};
  std::mt19937& random = engine::World::Current().random();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned seed = 1;
    for (;; ++seed) {
      std::mt19937 probe(seed);
      const double v = static_cast<double>(probe() - std::mt19937::min()) /
                       static_cast<double>(std::mt19937::max() - std::mt19937::min());
      // The lower end is included because a draw equal to the chance is a hire.
      if (v >= c.low && v < c.high) break;
    }
    // Set again for each case, since a totals reply puts the backend's day back.
    CurrencyManager::SetTrekvaleDay(70);
    // The first case ends in a hire, which marks an active job. Without this reset the second
    // CallAgain would show the has-job popup and not roll.
    paper->HasActiveJob = false;
    // Hidden again so that the wait below sees this case's call and not the one before.
    paper->JobCallContent->SetActive(false);
    PlayerPrefs::SetInt(JobNewsJobPrefab::CallFailedKey(ad->job.JobId), 1);
    const int sent = TimesPosted(JobNewsJobPrefab::kApplyScript);
    // The roll comes after the payment, so the generator must stay untouched from here until the
    // call view opens.
    random.seed(seed);
    ad->CallAgain();
    ASSERT_TRUE(RunUntil([&] { return paper->JobCallContent->activeSelf(); }, kLimit));
    EXPECT_EQ(Call(paper)->GotJob, c.hired);
    EXPECT_EQ(PlayerPrefs::GetInt(JobNewsJobPrefab::CallFailedKey(ad->job.JobId)), c.hired ? 0 : 1);
    RunFor(0.5);
    EXPECT_EQ(TimesPosted(JobNewsJobPrefab::kApplyScript), sent + (c.hired ? 1 : 0));
  }
}

TEST_F(JobNewsHireRollTest, APressureOutsideTheGaugeShowsNoPicture) {
  // The values lie just outside and far outside the gauge's range of 1 to 3.
  for (const int pressure : {-1, 0, 4, 1000})
    EXPECT_EQ(JobNewsJobPopup::PressureSprite(pressure), "") << pressure;
  EXPECT_EQ(JobNewsJobPopup::PressureSprite(2), "Pressure 2");
  JobNewsController* paper = Open();
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ASSERT_NE(ad, nullptr);
  ad->job.JobChainId = 0;
  // A bad pressure must cost the popup its gauge text and nothing else: it still opens.
  ad->job.SearchPreassure = 7;
  ad->Clicked();
  EXPECT_TRUE(paper->DetailPopup->gameObject()->activeSelf());
  EXPECT_EQ(paper->DetailPopup->JobPreassure->text, "");
}

}  // namespace
