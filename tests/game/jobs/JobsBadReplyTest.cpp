// A held job's start and its result's save, on the loopback backend, with
// every kind of bad reply. Spoiled once, the same request (same request id)
// is asked again and the job goes on; spoiled for good, the error popup
// closes, the screen leads on, and the player's totals are the server's:
// no energy taken for a job that did not start, no pay shown that was not
// saved.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplyKinds.h"
#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using job_bad_replies::BadKind;

namespace {

constexpr int64_t kNow = 1'700'000'000;
// The starter job of the start city the tests play.
constexpr int64_t kJob = 6;

class JobsBadReply : public job_bad_replies::BadReplyFixture<testing_support::GameTest> {
 protected:
  void SetUp() override {
    BadReplyFixture::SetUp();
    ASSERT_FALSE(GiveLoggedInPlayer(kNow, 40).empty());
    world().clock().Set(kNow, 0);
    FirebaseManager::EnsureCreated();
    CameraHandler::BuildRig();
    CurrencyManager::Refresh(false);
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }));
  }
  void TearDown() override { engine::Time::set_timeScale(1); }

  // The player's user job of kJob, as the backend holds it.
  std::string UserJob() {
    std::string userJob;
    bool done = false;
    WwwManager::DoPostJson(WwwManager::API_URL() + "get_user_jobs.php", FormFields{{"c", "6"}},
                           [&](const std::optional<Json>& reply) {
                             done = true;
                             const Json* data =
                                 reply ? JsonReader::Object(*reply, "data") : nullptr;
                             const Json* jobs = data ? JsonReader::Array(*data, "jobs") : nullptr;
                             if (jobs)
                               for (const Json& job : *jobs)
                                 if (JsonReader::Long(job, "job_id") == kJob)
                                   userJob = std::to_string(JsonReader::Long(job, "user_job_id"));
                           });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return userJob;
  }

  // ---- the result's save ----
  static PostJobController* ResultPopup() { return PostJobController::Instance(); }
  // A started job finished with 40 coins, its save answered `times` times
  // in a row with the kind (every time when not given).
  void DriveSave(const BadKind& kind, std::optional<int> times) {
    const std::string userJob = UserJob();
    ASSERT_FALSE(userJob.empty());
    bool started = false;
    WwwManager::DoPostJson(WwwManager::API_URL() + PreJobController::kStartJobScript,
                           FormFields{{"j", userJob}}, [&](const std::optional<Json>& reply) {
                             started = reply && JsonReader::Bool(*reply, "success");
                           });
    ASSERT_TRUE(RunUntil([&] { return started; }));
    // The job is played before its save: the server pays no more than a
    // person could have earned since the start.
    RunFor(10);
    CurrencyManager::Refresh(false);
    ASSERT_NO_FATAL_FAILURE(ExpectTotalsAsServer());
    server().ClearReceived();
    Inject(PostJobController::kSaveScript, kind, times);
    for (const auto& [key, value] : Bundle{{PostJobController::kJobIdKey, std::to_string(kJob)},
                                           {PostJobController::kEarnedCashKey, "40"},
                                           {PostJobController::kReceivedDiplomaKey, "0"}})
      ParameterPassing::PutParameter(key, value);
    PopupsManager::Instance()->ShowPopup(PostJobController::kSceneName, true, true, true);
    ASSERT_TRUE(RunUntil([] { return ResultPopup() != nullptr; }));
  }

  // ---- the held job's start ----
  static PreJobController* PreJob() {
    GameObject* o = GameObject::Find(PreJobController::kSceneName);
    return o ? o->GetComponent<PreJobController>() : nullptr;
  }
  static PreJobStartButton* StartButton() {
    PreJobController* screen = PreJob();
    return screen ? screen->gameObject()->GetComponentInChildren<PreJobStartButton>(true) : nullptr;
  }
  // The held job's card open and its start tapped, the start answered
  // `times` times in a row with the kind.
  void DriveStart(const BadKind& kind, std::optional<int> times) {
    engine::PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 1);
    const std::string userJob = UserJob();
    ASSERT_FALSE(userJob.empty());
    ParameterPassing::PutParameter("select_user_job_id", userJob);
    PopupsManager::Instance()->ShowPopup(PreJobController::kSceneName, engine::Vector3{0, 0, 0});
    ASSERT_TRUE(RunUntil([] { return PreJob() && PreJob()->Job_.has_value(); }));
    RunFor(0.5);
    server().ClearReceived();
    Inject(PreJobController::kStartJobScript, kind, times);
    StartButton()->Clicked();
  }
  static std::string Param(const char* key) {
    const auto bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
    const auto it = bundle.find(key);
    return it == bundle.end() ? "<none>" : it->second;
  }
};

class JobsSpoiledOnce : public JobsBadReply, public ::testing::WithParamInterface<BadKind> {};

TEST_P(JobsSpoiledOnce, TheResultIsSavedByTheSameRequestAskedAgain) {
  const BadKind& kind = GetParam();
  ASSERT_NO_FATAL_FAILURE(DriveSave(kind, OneAttempt(kind)));
  ASSERT_TRUE(RunUntil([] { return ResultPopup() && ResultPopup()->Content->activeSelf(); }, 15));
  EXPECT_TRUE(OneRequestId(PostJobController::kSaveScript, OneAttempt(kind) + 1));
  EXPECT_EQ(ResultPopup()->earnings, 40);
  EXPECT_EQ(Popup(), nullptr) << "no error for a save that went through";
}

TEST_P(JobsSpoiledOnce, TheStartIsMadeByTheSameRequestAskedAgain) {
  const BadKind& kind = GetParam();
  ASSERT_NO_FATAL_FAILURE(DriveStart(kind, OneAttempt(kind)));
  ASSERT_TRUE(RunUntil([] { return Param("job_id") != "<none>"; }, 15));
  EXPECT_EQ(Param("job_id"), std::to_string(kJob));
  EXPECT_TRUE(OneRequestId(PreJobController::kStartJobScript, OneAttempt(kind) + 1));
  EXPECT_EQ(Popup(), nullptr) << "no error for a start that went through";
}

INSTANTIATE_TEST_SUITE_P(Kinds, JobsSpoiledOnce, ::testing::ValuesIn(job_bad_replies::Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

class JobsSpoiled : public JobsBadReply, public ::testing::WithParamInterface<BadKind> {};

TEST_P(JobsSpoiled, AnUnsavedResultSaysSoClosesAndShowsNoPay) {
  ASSERT_NO_FATAL_FAILURE(DriveSave(GetParam(), std::nullopt));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorPopup(15));
  EXPECT_TRUE(LoggedError(PostJobController::kSaveScript));
  EXPECT_TRUE(RunUntil([] { return ResultPopup() == nullptr; }, 5)) << "the result popup stays";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(OneRequestId(PostJobController::kSaveScript, 2));
  ExpectTotalsAsServer();
}

TEST_P(JobsSpoiled, AStartNotMadeSaysSoAndLeavesTheCardUsable) {
  ASSERT_NO_FATAL_FAILURE(DriveStart(GetParam(), std::nullopt));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorPopup(15));
  EXPECT_TRUE(LoggedError(PreJobController::kStartJobScript));
  ASSERT_NE(PreJob(), nullptr);
  EXPECT_TRUE(StartButton()->mayClick) << "the start button stays locked";
  EXPECT_FALSE(PreJob()->GetComponent<game::Popup>()->DisableClosing) << "the card cannot close";
  EXPECT_EQ(Param("job_id"), "<none>");
  EXPECT_TRUE(OneRequestId(PreJobController::kStartJobScript, 2));
  ExpectTotalsAsServer();
}

INSTANTIATE_TEST_SUITE_P(Kinds, JobsSpoiled, ::testing::ValuesIn(job_bad_replies::ReplyKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
