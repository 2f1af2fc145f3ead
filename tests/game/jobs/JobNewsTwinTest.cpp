// The older newspaper's in-scene twin: one instance, its page on the keys
// Y and H, its own roll by game day, and its offer without the day gate.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "JobNewsFixture.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsControllerAlt.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using job_news::JobNewsTestBase;
using job_news::kLimit;

namespace {

// Unlike the main page, the twin stays in the scene and is opened and closed by keys, so its tests
// work on one instance over several openings.
class JobNewsTwinTest : public JobNewsTestBase {
 protected:
  // Builds the twin on first use and reuses it after that. The checks are not fatal because the
  // method returns a value, so after a failed wait the caller still gets the twin, perhaps with
  // too few ads.
  JobNewsControllerAlt* OpenTwin(std::size_t ads) {
    JobNewsControllerAlt* twin = JobNewsControllerAlt::instance();
    if (!twin) twin = JobNewsControllerAlt::Build();
    // The twin needs a frame to start before a key press can reach it.
    Frames(1);
    const int asked = TimesPosted(City::kJobsForCityScript);
    engine::World::Current().input().PressKey(engine::KeyCode::Y);
    // Waited for before the ads, because those of an earlier opening could already satisfy the
    // count.
    EXPECT_TRUE(RunUntil([&] { return TimesPosted(City::kJobsForCityScript) > asked; }, kLimit));
    EXPECT_TRUE(RunUntil([&] { return twin->jobObjects.size() >= ads; }, kLimit));
    return twin;
  }
};

TEST_F(JobNewsTwinTest, OneTwinOpensOnYClosesOnHAndStays) {
  JobNewsControllerAlt* twin = JobNewsControllerAlt::Build();
  // A second build must neither replace the first instance nor remain beside it.
  JobNewsControllerAlt::Build();
  Frames(2);
  EXPECT_EQ(JobNewsControllerAlt::instance(), twin);
  EXPECT_FALSE(twin->Content->activeSelf());
  EXPECT_FALSE(Posted(City::kJobsForCityScript)) << "nothing on its first frame";
  ASSERT_EQ(OpenTwin(4), twin);
  EXPECT_TRUE(twin->Content->activeSelf());
  EXPECT_EQ(twin->jobObjects.size(), 4u);
  EXPECT_EQ(twin->GoldenJob.get(), nullptr);
  engine::World::Current().input().PressKey(engine::KeyCode::H);
  // The page is hidden when its closing time is over, not on the key press itself.
  RunFor(JobNewsControllerAlt::kCloseSeconds + 0.1);
  EXPECT_FALSE(twin->Content->activeSelf());
  // Closing marks it and keeps it.
  twin->CloseFromPaper();
  Frames(2);
  EXPECT_EQ(JobNewsControllerAlt::instance(), twin);
  // Each opening rebuilds its ads.
  OpenTwin(4);
  // Time for surplus ads to appear: an opening that added to the old ones would end with eight.
  RunFor(0.2);
  EXPECT_EQ(twin->jobObjects.size(), 4u);
  EXPECT_EQ(TimesPosted(City::kJobsForCityScript), 2);
}

TEST_F(JobNewsTwinTest, TheTwinsRollByGameDayAndOnlyAHireIsSent) {
  JobNewsControllerAlt* twin = OpenTwin(1);
  // The opening's checks do not stop the test, so an empty list has to be caught before it is
  // indexed.
  JobNewsJobPrefab* ad =
      twin->jobObjects.empty() ? nullptr : twin->jobObjects[0]->GetComponent<JobNewsJobPrefab>();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->Twin);
  struct Case {
    int64_t day;
    int pressure;
    double r;
  };
  // Pressure 3 climbs from 0 through 0.65 / 3 and 0.325 to 0.65 over days 1, 3, 5 and 6, and
  // pressure 2 does the same towards 0.4.
  const Case cases[] = {{1, 3, 0}, {3, 3, 0.65 / 3}, {5, 3, 0.325}, {6, 3, 0.65},
                        {1, 2, 0}, {3, 2, 0.4 / 3},  {5, 2, 0.2},   {6, 2, 0.4}};
  engine::World::Current().random().seed(99);
  int rejections = 0;
  for (const Case& c : cases) {
    // Four draws a row make 32 in all, of which the eight on day 1 cannot reject.
    for (int round = 0; round < 4; ++round) {
      CurrencyManager::SetTrekvaleDay(c.day);
      ad->job.SearchPreassure = c.pressure;
      ad->job.JobChainId = 0;
      EXPECT_NEAR(JobNewsJobPrefab::AltRejectionChance(c.pressure, false, 1, c.day), c.r, 1e-9);
      std::mt19937 copy = engine::World::Current().random();
      const double v = static_cast<double>(copy() - std::mt19937::min()) /
                       static_cast<double>(std::mt19937::max() - std::mt19937::min());
      const bool expected = v >= c.r;
      const int sent = TimesPosted(JobNewsJobPrefab::kApplyScript);
      // Passed as a second call, yet the prediction uses the whole chance: the twin does not halve
      // it. On day 6 at pressure 3 a draw of 0.5 is a rejection, where half of 0.65 would have
      // hired.
      ad->Apply(true);
      EXPECT_EQ(Call(twin)->GotJob, expected) << "day " << c.day << " v " << v;
      EXPECT_TRUE(RunUntil(
          [&] { return TimesPosted(JobNewsJobPrefab::kApplyScript) == sent + (expected ? 1 : 0); },
          kLimit));
      if (!expected) ++rejections;
      // The same ad rolls again in the next round, which must not start with this round's failed
      // key.
      PlayerPrefs::DeleteKey(JobNewsJobPrefab::CallFailedKey(ad->job.JobId));
    }
  }
  EXPECT_GT(rejections, 0);
  for (const auto& call : Calls(JobNewsJobPrefab::kApplyScript))
    EXPECT_EQ(call.Field("golden"), std::nullopt);
}

TEST_F(JobNewsTwinTest, TheTwinOffersANewPaperOnDayFiveAndShowsTheStatesItself) {
  // On this day the main page still holds its offer back.
  CurrencyManager::SetTrekvaleDay(5);
  Answer(City::kJobsForCityScript,
         R"({"success":true,"code":0,"new_paper_price":5,"data":[
             {"id":1,"job_level":1,"search_preassure":1,"applied":1,"played":1,"success":1},
             {"id":2,"job_level":1,"search_preassure":1,"applied":1,"played":1,"success":0},
             {"id":3,"job_level":1,"search_preassure":1,"applied":1,"played":0,"success":0}]})");
  JobNewsControllerAlt* twin = OpenTwin(3);
  auto ad = [&](int i) { return twin->jobObjects[i]->GetComponent<JobNewsJobPrefab>(); };
  // Green stands for a passed job, red for a failed one and gray for one applied for but not yet
  // played.
  EXPECT_TRUE(ad(0)->GreenFrame->activeSelf());
  EXPECT_TRUE(ad(1)->RedFrame->activeSelf());
  EXPECT_TRUE(ad(2)->GrayFrame->activeSelf());
  // One mark a played ad, though the twin gives the look after the ad's
  // own filling.
  const auto shown = [](engine::GameObject* marks) {
    int n = 0;
    for (engine::Transform* mark : marks->transform()->children())
      n += mark->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(ad(0)->GreenMarksContainer.get()), 1);
  EXPECT_EQ(shown(ad(1)->RedMarksContainer.get()), 1);
  // An active job keeps the offer away, on any day.
  RunFor(JobNewsController::kOfferDelay + 0.2);
  EXPECT_FALSE(twin->NewNewspaperContainer->activeSelf());

  // The same day with the active job gone. The played job that is left is now enough for the
  // offer, which shows that the active one held it back before.
  Answer(City::kJobsForCityScript,
         R"({"success":true,"code":0,"data":[
             {"id":1,"job_level":1,"search_preassure":1,"applied":1,"played":1,"success":1}]})");
  OpenTwin(1);
  // The delay runs anew for this opening, so it has to be waited out again.
  RunFor(JobNewsController::kOfferDelay + 0.2);
  EXPECT_TRUE(twin->NewNewspaperContainer->activeSelf());
}

}  // namespace
