// The held jobs as places of a real city: one job place per held job of the
// matching type, the first opened by day, none at night or on the render
// after a start from the splash screen, hidden after a job and shown again
// by the registry's refresh; in the start city every held job placed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"

using namespace game;

namespace {

constexpr const char* kCity = "Lisbon";
constexpr int64_t kCityId = 1;

Json J(const char* text) { return Json::parse(text); }

// Two held jobs of each kind: the first element is a game job.
constexpr const char* kHeldJobs = R"([
    {"user_job_id": "x", "job_id": 1, "job_type": "QUIZ"},
    {"user_job_id": 71, "job_id": 2, "job_type": "GAME"},
    {"user_job_id": 72, "job_id": 1, "job_type": "QUIZ"},
    {"user_job_id": 73, "job_id": 3, "job_type": "quiz"}])";

class JobPlacesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    engine::SceneManager::Register(kCity, [](engine::Scene&) { CityScene::Build(kCity, kCityId); });
    engine::SceneManager::LoadScene(kCity);
    Frames(2);
    ASSERT_NE(CityController::Instance(), nullptr);
  }
  // The registry of the city, which makes the city's jobs manager.
  JobsManager* Registry() {
    PinPointManager::Init(kCityId, CurrencyManager::Instance());
    Frames(2);
    JobsManager* jobs = JobsManager::Instance();
    EXPECT_NE(jobs, nullptr);
    return jobs;
  }
  static std::optional<std::string> OpenedJob() {
    const auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle) return std::nullopt;
    const auto it = bundle->find(PinPointScript::kSelectUserJobIdKey);
    if (it == bundle->end()) return std::nullopt;
    return it->second;
  }
  static std::vector<PinPointScript*> Places(JobsManager* jobs) {
    std::vector<PinPointScript*> out;
    for (auto& p : jobs->VisiblePinPoints) out.push_back(p.get());
    return out;
  }
};

TEST_F(JobPlacesTest, TheRegistryMakesTheJobsManagerOfItsCity) {
  EXPECT_EQ(JobsManager::Instance(), nullptr);
  JobsManager* jobs = Registry();
  ASSERT_NE(jobs, nullptr);
  EXPECT_EQ(jobs->cityId, kCityId);
}

TEST_F(JobPlacesTest, EachHeldJobGetsAPlaceOfItsTypeAndTheFirstOpensByDay) {
  Player::Data().timeStatus = DayTime::Day;
  CityController::FromSplash() = false;
  JobsManager* jobs = Registry();
  jobs->RenderJobs(J(kHeldJobs));
  const auto places = Places(jobs);
  ASSERT_EQ(places.size(), 3u);
  const PinPointTypes expected[] = {PinPointTypes::JOB_GAME, PinPointTypes::JOB_QUIZ,
                                    PinPointTypes::JOB_GAME};
  const int64_t ids[] = {71, 72, 73};
  for (size_t i = 0; i < places.size(); ++i) {
    ASSERT_NE(places[i], nullptr) << i;
    EXPECT_EQ(places[i]->PinpointType, expected[i]) << i;
    EXPECT_EQ(places[i]->ObjectId, ids[i]) << i;
  }
  // The skipped first element does not count: the first valid job opens.
  EXPECT_EQ(OpenedJob(), "71");
}

TEST_F(JobPlacesTest, NoPlaceOpensAtNightOrOnTheRenderAfterTheSplashScreen) {
  const struct {
    const char* name;
    DayTime time;
    bool fromSplash;
  } cases[] = {
      {"night", DayTime::Night, false},
      {"no day state yet", DayTime::NONE, false},
      {"from the splash screen", DayTime::Day, true},
  };
  JobsManager* jobs = Registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearParameter(PinPointScript::kSelectUserJobIdKey);
    Player::Data().timeStatus = c.time;
    CityController::FromSplash() = c.fromSplash;
    jobs->RemoveAndRefresh();
    jobs->StopAllCoroutines();
    jobs->RenderJobs(J(kHeldJobs));
    EXPECT_EQ(Places(jobs).size(), 3u);
    EXPECT_EQ(OpenedJob(), std::nullopt);
    EXPECT_FALSE(CityController::FromSplash());
  }
  // The next render of the same scene after a job, by day, opens the first
  // job; the hidden places were freed for it.
  Player::Data().timeStatus = DayTime::Day;
  jobs->RemoveAndRefresh();
  jobs->StopAllCoroutines();
  jobs->RenderJobs(J(kHeldJobs));
  for (PinPointScript* p : Places(jobs)) EXPECT_NE(p, nullptr);
  EXPECT_EQ(OpenedJob(), "71");
}

TEST_F(JobPlacesTest, AfterAJobThePlacesAreHiddenAtOnceAndShowAllShowsThemAgain) {
  Player::Data().timeStatus = DayTime::Night;
  JobsManager* jobs = Registry();
  jobs->RenderJobs(J(kHeldJobs));
  auto places = Places(jobs);
  ASSERT_EQ(places.size(), 3u);
  Frames(2);
  jobs->ShowAll();
  Frames(2);
  for (PinPointScript* p : places) EXPECT_TRUE(p->IsShown());
  std::vector<engine::Ref<PinPointScript>> kept(jobs->VisiblePinPoints);
  jobs->RemoveAndRefresh();
  EXPECT_TRUE(jobs->VisiblePinPoints.empty());
  for (auto& p : kept) EXPECT_FALSE(p->IsShown());
}

using testing_support::kNoon;

// The start city as the backend fills it: every job the player holds there
// has its place, when the city comes in and after a job, when the held jobs
// are placed again.
class StartCityJobPlacesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 40);
  }
  // The user jobs he holds in the city, by the backend's records.
  std::vector<int64_t> Held() {
    std::vector<int64_t> ids;
    for (const auto& row : server().Db().Query(
             "SELECT u.id AS id FROM user_jobs u JOIN devices d ON d.account_id = u.account_id "
             "WHERE d.uid = ? AND u.city_id = ? AND u.played = 0",
             {std::stoll(uid_), int64_t{CityScene::kRomeCityId}}))
      ids.push_back(row.at("id").get<int64_t>());
    return ids;
  }
  static bool Placed(int64_t userJobId) {
    for (auto* p : engine::FindObjectsOfType<PinPointScript>())
      if ((p->PinpointType == PinPointTypes::JOB_QUIZ ||
           p->PinpointType == PinPointTypes::JOB_GAME) &&
          p->ObjectId == userJobId)
        return true;
    return false;
  }
  std::string uid_;
};

TEST_F(StartCityJobPlacesTest, EveryHeldJobHasItsPlaceWhenTheCityComesInAndAfterAJob) {
  CityController::FromSplash() = true;
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(RunUntil(
      [] { return CityController::Instance() && CityController::Instance()->initiated; }, 30));
  Frames(5);
  const std::vector<int64_t> held = Held();
  ASSERT_GE(held.size(), 2u) << "the start city's starter jobs";
  for (int64_t id : held) EXPECT_TRUE(Placed(id)) << "user job " << id;

  const int asked = TimesPosted(JobsManager::kUserJobsScript);
  JobsManager::Instance()->RemoveAndRefresh();
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(JobsManager::kUserJobsScript) > asked; }, 10));
  RunFor(2);
  for (int64_t id : Held()) EXPECT_TRUE(Placed(id)) << "user job " << id << " after a job";
  EXPECT_FALSE(Logged(engine::LogLevel::Error, PinPointManager::kNotFoundError));
}

}  // namespace
