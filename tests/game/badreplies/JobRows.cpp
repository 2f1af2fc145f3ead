// The jobs' rows: a held job's start and its result's save, both steps
// that spend or earn. Spoiled for good (a reply kind; the backend never ran
// the step), the error popup closes, the screen leads on and the totals are
// the server's: no energy taken for a job that did not start, no pay shown
// that was not saved. Then spoiled once, the same request (same request id)
// is asked again and the job goes on with no word.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "../jobs/JobRowChecks.h"
#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/jobs/ResumePopup.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr int64_t kNow = 1'700'000'000;
// The starter job of the start city.
constexpr int64_t kJob = 6;

// The player has just logged in to the start city and holds its starter jobs.
void LogIn(BadReplyTest& test) {
  test.server().Db().Execute(
      "UPDATE accounts SET registered = 1, registered_at = ?, current_city_id = 6 WHERE id = ?",
      {kNow, test.account_});
  engine::PlayerPrefs::SetInt(TrekvaleKeys::kJustLoggedInPref, 1);
  test.world().clock().Set(kNow, 0);
  FirebaseManager::EnsureCreated();
  CameraHandler::BuildRig();
  test.Give(100, 10, 40);
}

// The player's user job of kJob, as the backend holds it.
std::string UserJob(BadReplyTest& test) {
  std::string userJob;
  bool done = false;
  WwwManager::DoPostJson(WwwManager::API_URL() + "get_user_jobs.php", FormFields{{"c", "6"}},
                         [&](const std::optional<Json>& reply) {
                           done = true;
                           const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
                           const Json* jobs = data ? JsonReader::Array(*data, "jobs") : nullptr;
                           if (jobs)
                             for (const Json& job : *jobs)
                               if (JsonReader::Long(job, "job_id") == kJob)
                                 userJob = std::to_string(JsonReader::Long(job, "user_job_id"));
                         });
  EXPECT_TRUE(test.RunUntil([&] { return done; }, 10));
  return userJob;
}

std::string Param(const char* key) {
  const auto bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  const auto it = bundle.find(key);
  return it == bundle.end() ? "<none>" : it->second;
}

// ---- the held job's start ----

PreJobController* PreJob() {
  GameObject* o = GameObject::Find(PreJobController::kSceneName);
  return o ? o->GetComponent<PreJobController>() : nullptr;
}
PreJobStartButton* StartButton() {
  PreJobController* screen = PreJob();
  return screen ? screen->gameObject()->GetComponentInChildren<PreJobStartButton>(true) : nullptr;
}

// The start tapped on the held job's card, answered `times` times in a row
// with the kind (every time when not given).
void TapStart(BadReplyTest& test, const BadReply& kind, std::optional<int> times) {
  test.server().ClearReceived();
  test.Spoil(PreJobController::kStartJobScript, kind, times);
  ASSERT_NE(StartButton(), nullptr);
  StartButton()->Clicked();
}

BAD_REPLY_DRIVER(PreJobController::kStartJobScript) {
  const char* script = PreJobController::kStartJobScript;
  ASSERT_NO_FATAL_FAILURE(LogIn(test));
  engine::PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 1);
  const std::string userJob = UserJob(test);
  ASSERT_FALSE(userJob.empty());
  ParameterPassing::PutParameter("select_user_job_id", userJob);
  PopupsManager::Instance()->ShowPopup(PreJobController::kSceneName, engine::Vector3{0, 0, 0});
  ASSERT_TRUE(test.RunUntil([] { return PreJob() && PreJob()->Job_.has_value(); }, 10));
  test.RunFor(0.5);
  const bad_replies::Totals before = test.ServerTotals();

  if (!kind.transport) {
    // Spoiled for good: told, and the card still leads on.
    ASSERT_NO_FATAL_FAILURE(TapStart(test, kind, std::nullopt));
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    ASSERT_NE(PreJob(), nullptr);
    EXPECT_TRUE(StartButton()->mayClick) << "the start button stays locked";
    EXPECT_FALSE(PreJob()->GetComponent<game::Popup>()->DisableClosing) << "the card cannot close";
    EXPECT_EQ(Param("job_id"), "<none>");
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    test.Heal();
    test.ExpectTotalsAsTheServers();
    EXPECT_EQ(test.ServerTotals(), before) << "no energy taken for a job that did not start";
  }

  // Spoiled once: the same request asked again starts the job.
  const int attempts = job_rows::OneAttempt(kind);
  ASSERT_NO_FATAL_FAILURE(TapStart(test, kind, attempts));
  ASSERT_TRUE(test.RunUntil([] { return Param("job_id") != "<none>"; }, 15));
  EXPECT_EQ(Param("job_id"), std::to_string(kJob));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr)
      << "no error for a start that went through";
  test.Heal();
  test.ExpectTotalsAsTheServers();
}

// ---- the result's save ----

PostJobController* ResultPopup() { return PostJobController::Instance(); }

// The started job's result popup shown with 40 coins earned, its save
// answered `times` times in a row with the kind (every time when not given).
void ShowResult(BadReplyTest& test, const BadReply& kind, std::optional<int> times) {
  test.server().ClearReceived();
  test.Spoil(PostJobController::kSaveScript, kind, times);
  for (const auto& [key, value] : Bundle{{PostJobController::kJobIdKey, std::to_string(kJob)},
                                         {PostJobController::kEarnedCashKey, "40"},
                                         {PostJobController::kReceivedDiplomaKey, "0"}})
    ParameterPassing::PutParameter(key, value);
  PopupsManager::Instance()->ShowPopup(PostJobController::kSceneName, true, true, true);
  ASSERT_TRUE(test.RunUntil([] { return ResultPopup() != nullptr; }, 10));
}

BAD_REPLY_DRIVER(PostJobController::kSaveScript) {
  const char* script = PostJobController::kSaveScript;
  ASSERT_NO_FATAL_FAILURE(LogIn(test));
  const std::string userJob = UserJob(test);
  ASSERT_FALSE(userJob.empty());
  bool started = false;
  WwwManager::DoPostJson(WwwManager::API_URL() + PreJobController::kStartJobScript,
                         FormFields{{"j", userJob}}, [&](const std::optional<Json>& reply) {
                           started = reply && JsonReader::Bool(*reply, "success");
                         });
  ASSERT_TRUE(test.RunUntil([&] { return started; }, 10));
  // The job is played before its save: the server pays no more than a
  // person could have earned since the start.
  test.RunFor(10);
  CurrencyManager::Refresh(false);
  test.ExpectTotalsAsTheServers();
  const bad_replies::Totals before = test.ServerTotals();

  if (!kind.transport) {
    // Spoiled for good: told, the result popup closes, no pay shown.
    ASSERT_NO_FATAL_FAILURE(ShowResult(test, kind, std::nullopt));
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return ResultPopup() == nullptr; }, 5))
        << "the result popup stays";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    test.Heal();
    test.ExpectTotalsAsTheServers();
    EXPECT_EQ(test.ServerTotals(), before) << "nothing paid for a result not saved";
  }

  // Spoiled once: the same request asked again saves the result.
  const int attempts = job_rows::OneAttempt(kind);
  ASSERT_NO_FATAL_FAILURE(ShowResult(test, kind, attempts));
  ASSERT_TRUE(
      test.RunUntil([] { return ResultPopup() && ResultPopup()->Content->activeSelf(); }, 15));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(ResultPopup()->earnings, 40);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr)
      << "no error for a save that went through";
  engine::Time::set_timeScale(1);
}

// ---- the newspaper of the day's jobs ----

NewspaperPopup* OpenNewspaper() {
  PopupsManager::Instance()->ShowPopup(NewspaperPopup::kTemplatePath, true, false, true, false,
                                       true);
  return NewspaperPopup::Instance();
}

// The city's jobs button opens the newspaper; its jobs cannot be read. It
// closes behind the error popup (nothing on it could be tapped), keeps no
// reply for the day, and the next opening shows the jobs.
BAD_REPLY_DRIVER(NewspaperPopup::kNewspaperScript) {
  const char* script = NewspaperPopup::kNewspaperScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  FirebaseManager::EnsureCreated();
  CurrencyManager::SetTrekvaleDay(2);
  CurrencyManager::Data().maxEnergy = 100;
  Player::Data().currentCityId = 1;
  Player::Data().currentCityName = "Lisbon";
  NewspaperPopup::JobModels() = std::nullopt;
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"success":true,"code":0,"data":[{"id":1,"category_id":2,"scene_name":"Question",)"
        R"("local_name":"Job 1","job_level":1}]})",
        backend::kJsonType);
  });

  test.Spoil(script, kind, std::nullopt);
  engine::Ref<NewspaperPopup> paper(OpenNewspaper());
  ASSERT_TRUE(paper);
  EXPECT_TRUE(test.RunUntil([paper] { return !paper; }, 15)) << "an empty newspaper stays";
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(NewspaperPopup::JobModels());
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening asks again and shows the jobs.
  paper = OpenNewspaper();
  ASSERT_TRUE(paper);
  EXPECT_TRUE(test.RunUntil(
      [paper] { return !paper || (paper->SwapButtonContainer->activeSelf() && !paper->swapping); },
      10));
  ASSERT_TRUE(paper) << "the newspaper opens again";
  ASSERT_TRUE(NewspaperPopup::JobModels());
  EXPECT_EQ(NewspaperPopup::JobModels()->size(), 1u);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

// ---- the résumé ----

// The résumé opened from the city; its reply cannot be read. Told, and it
// stays hidden with its close button, which closes it.
BAD_REPLY_DRIVER(ResumePopup::kResumeScript) {
  const char* script = ResumePopup::kResumeScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  CameraHandler::BuildRig();
  test.RunFor(0.5);
  test.Spoil(script, kind, std::nullopt);
  PopupsManager::Instance()->ShowPopup(ResumePopup::kSceneName);
  engine::Ref<GameObject> root;
  ASSERT_TRUE(test.RunUntil(
      [&] {
        root = GameObject::Find(ResumePopup::kSceneName);
        return static_cast<bool>(root);
      },
      10));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(root);
  ResumePopup* resume = root->GetComponent<ResumePopup>();
  EXPECT_FALSE(resume->loaded);
  EXPECT_TRUE(resume->Rows().empty());
  test.ExpectTotalsAsTheServers();
  // The way on: its close button closes it, once the stack takes closes.
  test.RunUntil([] { return !PopupsManager::Instance()->blockClicks; }, 5);
  root->transform()->Find("CloseButton")->gameObject()->GetComponent<OnClickEvent>()->Clicked();
  EXPECT_TRUE(test.RunUntil([&] { return !root; }, 5)) << "the résumé cannot be closed";
}

// ---- the older newspaper's job listing ----

JobNewsController* JobNews() {
  GameObject* o = GameObject::Find(JobNewsController::kSceneName);
  return o ? o->GetComponent<JobNewsController>() : nullptr;
}

// The older newspaper opened in the start city; its listing cannot be read.
// Told, nothing on its page, and back closes it to the city.
BAD_REPLY_DRIVER(City::kJobsForCityScript) {
  const char* script = City::kJobsForCityScript;
  ASSERT_NO_FATAL_FAILURE(LogIn(test));
  Player::Data().currentCityId = 6;
  CurrencyManager::SetTrekvaleDay(1);
  test.Spoil(script, kind, std::nullopt);
  JobNewsController::BuildScene();
  engine::Ref<JobNewsController> paper(JobNews());
  ASSERT_TRUE(paper);
  test.Settle();
  test.RunFor(1.5);
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(paper);
  EXPECT_TRUE(paper->jobObjects.empty());
  test.ExpectTotalsAsTheServers();
  // The way on: back closes the page.
  engine::World::Current().input().PressBack();
  test.RunFor(JobNewsController::kDestroyDelay + 0.2);
  EXPECT_EQ(JobNews(), nullptr) << "the page cannot be closed";
}

}  // namespace
