// The city's held jobs: the manager's object, the run-long job cache, the
// rendering of a job list, and the refresh that follows a job's end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/JobScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobsManager.h"
#include "game/net/WwwManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Drives the manager of held jobs on its own, without a full city scene, against the loopback
// server. Job lists reach it either straight through RenderJobs or through a refresh that posts
// for them, and both end in the same two places: the pin points of the one manager and a cache
// looked up by user job id. The pin points go with the manager while the cache stays, so the tests
// check the two separately. The limit here is the longest a test waits for a request or its
// result, in seconds.
constexpr double kLimit = 10;

Json J(const char* text) { return Json::parse(text); }

class JobsManagerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    // Init hangs the manager under this object, so it has to exist before a test calls Init.
    GameObject::Create(CityScene::kCityHandlerObject);
  }
  std::string uid_;
};

TEST_F(JobsManagerTest, InitPutsANamedManagerUnderTheCityHandlerAndMakesItTheInstance) {
  // The manager's object name carries the stored uid, so the pref is written before Init builds
  // the name.
  engine::PlayerPrefs::SetString("uid", uid_);
  JobsManager* first = JobsManager::Init(6);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->cityId, 6);
  EXPECT_TRUE(first->VisiblePinPoints.empty());
  EXPECT_EQ(JobsManager::Instance(), first);
  EXPECT_EQ(first->gameObject()->name(), "JobsManager (cityId: 6, uid: " + uid_ + ")");
  GameObject* handler = GameObject::Find(CityScene::kCityHandlerObject);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(first->gameObject()->transform()->parent(), handler->transform());

  // A second Init takes over the instance even though the first manager was not destroyed.
  JobsManager* second = JobsManager::Init(1);
  EXPECT_EQ(JobsManager::Instance(), second);
  second->setCityId(3);
  EXPECT_EQ(second->cityId, 3);
}

TEST_F(JobsManagerTest, RenderedJobsAreCachedByUserJobIdForTheWholeRun) {
  JobsManager* manager = JobsManager::Init(6);
  EXPECT_EQ(JobsManager::GetJob(40), nullptr) << "no cache before the first render";
  // Of the six elements three are skipped: the id "4x" is no number, one has no user_job_id, and
  // one is a string. That leaves 40, 41 and 40 again, so three places are asked for but two ids
  // are cached.
  manager->RenderJobs(J(R"([
      {"user_job_id": 40, "job_id": 5, "name": "guide", "local_name": "Forum guide",
       "job_type": "QUIZ", "max_salary": "40", "salary_per_item": 8, "min_success_salary": 24,
       "energy": 5, "job_level": 1, "image_url": "x.png"},
      {"user_job_id": "4x", "job_id": 6},
      {"job_id": 7},
      "not an object",
      {"user_job_id": 41, "job_id": 6, "job_type": "quiz", "energy": "lots"},
      {"user_job_id": 40, "job_id": 9, "name": "second of the same id"}])"));
  // Each valid element asked for a place; the skipped ones did not.
  EXPECT_EQ(manager->VisiblePinPoints.size(), 3u);
  // The later element with id 40 overwrites the earlier one, so job 9 is found and not job 5.
  const Job* replaced = JobsManager::GetJob(40);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->JobId, 9);
  EXPECT_EQ(replaced->getName(), "second of the same id");
  const Job* other = JobsManager::GetJob(41);
  ASSERT_NE(other, nullptr);
  // An energy that is not a number reads as 0, and the job is kept.
  EXPECT_EQ(other->Energy, 0);
  EXPECT_EQ(JobsManager::GetJob(42), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "user_job_id"));

  // The next city scene has its own manager; the cache stays.
  engine::SceneManager::Register(
      "NextCity", [](engine::Scene&) { GameObject::Create(CityScene::kCityHandlerObject); });
  engine::SceneManager::LoadScene("NextCity");
  Frames(2);
  EXPECT_EQ(JobsManager::Instance(), nullptr);
  JobsManager::Init(1);
  ASSERT_NE(JobsManager::GetJob(41), nullptr);
  EXPECT_EQ(JobsManager::GetJob(41)->JobId, 6);
}

TEST_F(JobsManagerTest, EveryRenderEndsTheStartFromTheSplashScreen) {
  JobsManager* manager = JobsManager::Init(6);
  // None of these gives a job to place: an empty list, null, an object where a list belongs, and
  // an element without a user_job_id. The splash flag must still be cleared.
  for (const char* list : {"[]", "null", "{\"jobs\": []}", "[{\"job_id\": 1}]"}) {
    SCOPED_TRACE(list);
    CityController::FromSplash() = true;
    manager->RenderJobs(J(list));
    EXPECT_FALSE(CityController::FromSplash());
    EXPECT_TRUE(manager->VisiblePinPoints.empty());
  }
}

TEST_F(JobsManagerTest, AfterAJobTheHeldJobsAreAskedForHalfASecondLater) {
  ASSERT_TRUE(RegisterInStartCity());
  JobsManager* manager = JobsManager::Init(6);
  // Places one job so that RemoveAndRefresh has something to remove. Its id 900 lies outside the
  // range counted further down.
  manager->RenderJobs(J(R"([{"user_job_id": 900, "job_id": 5}])"));
  ASSERT_EQ(manager->VisiblePinPoints.size(), 1u);
  manager->RemoveAndRefresh();
  EXPECT_TRUE(manager->VisiblePinPoints.empty());
  // Stops 0.05 s short of the delay, so a request sent at once or too early is caught.
  RunFor(JobsManager::kRefreshDelaySeconds - 0.05);
  EXPECT_FALSE(Posted(JobsManager::kUserJobsScript));
  ASSERT_TRUE(RunUntil([&] { return Posted(JobsManager::kUserJobsScript); }, kLimit));
  const auto call = Calls(JobsManager::kUserJobsScript).at(0);
  EXPECT_EQ(call.Field("c"), "6");
  // The new player's starter jobs, as seeded, come back and are rendered.
  const size_t starters =
      server().Db().Query("SELECT id FROM jobs WHERE city_id = 6 AND starter = 1").size();
  ASSERT_TRUE(RunUntil([&] { return manager->VisiblePinPoints.size() == starters; }, kLimit));
  size_t held = 0;
  // The cache is probed for ids 1 to 9, where the new player's user jobs fall. Job 900 may still
  // be cached but is not counted.
  for (int64_t id = 1; id < 10; ++id) held += JobsManager::GetJob(id) != nullptr;
  EXPECT_EQ(held, starters);

  // Refresh keeps what is placed and adds the rendered jobs behind it.
  manager->Refresh();
  // Refresh does not clear first as RemoveAndRefresh does, so the same starter jobs are placed a
  // second time and the count doubles.
  ASSERT_TRUE(RunUntil([&] { return manager->VisiblePinPoints.size() == 2 * starters; }, kLimit));
}

TEST_F(JobsManagerTest, AHeldJobsReplyThatIsNotAListOfJobsIsIgnored) {
  JobsManager* manager = JobsManager::Init(6);
  const struct {
    const char* name;
    std::optional<std::string> body;
  } cases[] = {
      {"refused", R"({"success": false, "data": {"jobs": [{"user_job_id": 1}]}})"},
      {"no success", R"({"data": {"jobs": [{"user_job_id": 1}]}})"},
      {"data a list", R"({"success": true, "data": [{"user_job_id": 1}]})"},
      {"jobs an object", R"({"success": true, "data": {"jobs": {"user_job_id": 1}}})"},
      {"no jobs", R"({"success": true, "data": {}})"},
      {"no reply", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.body) {
      Answer(JobsManager::kUserJobsScript, *c.body);
    } else {
      server().InjectFault(JobsManager::kUserJobsScript, backend::Fault::Drop());
    }
    CityController::FromSplash() = true;
    // Posts add up over the loop, so a new request is recognised by the count rising above this
    // one.
    const int before = TimesPosted(JobsManager::kUserJobsScript);
    manager->Refresh();
    ASSERT_TRUE(
        RunUntil([&] { return TimesPosted(JobsManager::kUserJobsScript) > before; }, kLimit));
    // Leaves time for the reply to arrive and be handled. Without it the checks below would pass
    // merely because nothing had come back yet.
    RunFor(1);
    EXPECT_TRUE(manager->VisiblePinPoints.empty());
    EXPECT_EQ(JobsManager::GetJob(1), nullptr);
    // Nothing was rendered, so the splash start is still pending.
    EXPECT_TRUE(CityController::FromSplash());
  }
}

TEST_F(JobsManagerTest, AReplyForAManagerThatIsGoneFindsNothingToRender) {
  // The reply is held for 200 ms, which gives the test time to destroy the manager while its
  // request is still open.
  server().InjectFault(
      JobsManager::kUserJobsScript,
      backend::Fault::Delay(
          std::chrono::milliseconds(200),
          backend::Reply::Text(R"({"success": true, "data": {"jobs": [{"user_job_id": 7}]}})",
                               "application/json")));
  JobsManager* manager = JobsManager::Init(6);
  manager->Refresh();
  ASSERT_TRUE(RunUntil([&] { return Posted(JobsManager::kUserJobsScript); }, kLimit));
  engine::Destroy(manager->gameObject());
  // Two seconds outlast the 200 ms delay, so the late reply has come in before the checks.
  RunFor(2);
  EXPECT_EQ(JobsManager::Instance(), nullptr);
  EXPECT_EQ(JobsManager::GetJob(7), nullptr);
}

}  // namespace
