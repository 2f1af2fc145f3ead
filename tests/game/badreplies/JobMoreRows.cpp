// More of the jobs' rows: the tourist center's application, the held jobs
// the city places, and the older result popup's save of a held job's
// earnings, and the swap of today's jobs a booster pays for. Held jobs that
// cannot be read are told and the next ask places them; a swap that cannot
// be read is told, and the next tap asks for it again without a second
// booster. An application whose reply
// names no job he now holds is no hire: told, nothing unlocked, and the card
// applies again. The save pays: spoiled for good it is told, the popup
// closes with no pay shown and the totals are the server's; spoiled once,
// the same request (same request id) is asked again and the result shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../jobs/JobRowChecks.h"
#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CameraHandler.h"
#include "game/common/DateTime.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobNewsGoldenJob.h"
#include "game/jobs/JobObjectScript.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/JobsTodaysJobsPopup.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/jobs/PreJobController.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// ---- the tourist center's application ----

bool Unlocked() {
  for (const char* key : JobObjectScript::kUnlockPrefs)
    if (engine::PlayerPrefs::GetInt(key, 0) != 1) return false;
  return true;
}

BAD_REPLY_DRIVER(JobObjectScript::kApplyScript) {
  const char* script = JobObjectScript::kApplyScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"user_job_id":77}})",
                                backend::kJsonType);
  });
  // Without a city scene to reload the card stays, and the unlocks tell
  // the hire.
  Player::Data().currentCitySceneName = std::nullopt;
  for (const char* key : JobObjectScript::kUnlockPrefs) engine::PlayerPrefs::DeleteKey(key);
  engine::Ref<JobObjectScript> card(
      GameObject::Create("JobObject")->AddComponent<JobObjectScript>());
  Job job;
  job.JobId = 9;
  job.Energy = 5;
  card->SetJob(job);

  test.Spoil(script, kind, std::nullopt);
  card->Apply();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Unlocked()) << "an application with no job in its reply counts as a hire";
  ASSERT_TRUE(card);
  test.ExpectTotalsAsTheServers();

  // The way on: the card applies again and is hired.
  card->Apply();
  test.Settle();
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for a hire";
}

// ---- the held jobs the city places ----

BAD_REPLY_DRIVER(JobsManager::kUserJobsScript) {
  const char* script = JobsManager::kUserJobsScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  GameObject::Create(CityScene::kCityHandlerObject);
  engine::Ref<JobsManager> manager(JobsManager::Init(6));
  ASSERT_TRUE(manager);
  CityController::FromSplash() = false;
  auto refresh = [&] {
    manager->RemoveAndRefresh();
    test.RunFor(JobsManager::kRefreshDelaySeconds + 0.1);
    test.Settle();
  };

  test.Spoil(script, kind, std::nullopt);
  refresh();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->VisiblePinPoints.empty());
  test.ExpectTotalsAsTheServers();

  // The way on: the next ask places the held jobs.
  refresh();
  EXPECT_FALSE(manager->VisiblePinPoints.empty());
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the swap of today's jobs ----

int64_t SwapBoosters(BadReplyTest& test) {
  return test.ServerTotals().boosters[BoosterTypes::BoosterSwapJobs];
}

BAD_REPLY_DRIVER(JobsTodaysJobsPopup::kSwapJobsScript) {
  const char* script = JobsTodaysJobsPopup::kSwapJobsScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Db().Execute(
      "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, 3) "
      "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = excluded.amount",
      {test.account_, std::string(BoosterTypes::BoosterSwapJobs)});
  CurrencyManager::Refresh(false);
  test.ExpectTotalsAsTheServers();
  ASSERT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterSwapJobs), 3);
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":[]})", backend::kJsonType);
  });
  engine::Ref<JobsTodaysJobsPopup> panel(
      GameObject::Create("TodaysJobs")->AddComponent<JobsTodaysJobsPopup>());
  // A yes with no usable data is still a yes: the rows ask for their jobs.
  const std::string name = kind.name;
  const bool readsAsYes = name == "DataNull" || name == "WrongType";

  test.Spoil(script, kind, std::nullopt);
  panel->SwapJobs();
  test.Settle();
  test.Heal();
  if (readsAsYes)
    EXPECT_EQ(ErrorPopup(), nullptr);
  else
    test.ExpectToldAndClosed(script);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->swapping) << "the swap button stays locked";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(SwapBoosters(test), 2);

  // The way on: the next tap swaps; a renewal not answered is asked for
  // again without a second booster.
  const int swaps = test.TimesPosted(script);
  panel->SwapJobs();
  test.Settle();
  EXPECT_EQ(test.TimesPosted(script), swaps + 1);
  EXPECT_EQ(SwapBoosters(test), readsAsYes ? 1 : 2) << "a booster spent for no swap";
  EXPECT_FALSE(panel->swapping);
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// ---- the older result popup's save ----

constexpr int64_t kNow = 1'700'000'000;
// The starter job of the start city.
constexpr int64_t kJob = 6;

PostJobControllerOld* ResultPopup() { return PostJobControllerOld::Instance(); }

// The player has just logged in to the start city and holds its starter
// jobs.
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

// The user job of the starter job, as the backend holds it.
std::string UserJob(BadReplyTest& test) {
  std::string userJob;
  bool done = false;
  WwwManager::DoPostJson(WwwManager::API_URL() + "get_user_jobs.php", FormFields{{"c", "6"}},
                         [&](const std::optional<Json>& reply) {
                           done = true;
                           const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
                           const Json* jobs = data ? JsonReader::Array(*data, "jobs") : nullptr;
                           if (jobs)
                             for (const Json& j : *jobs)
                               if (JsonReader::Long(j, "job_id") == kJob)
                                 userJob = std::to_string(JsonReader::Long(j, "user_job_id"));
                         });
  EXPECT_TRUE(test.RunUntil([&] { return done; }, 10));
  return userJob;
}

// Logged in, with the starter job started a while ago; its user job's id.
std::string StartedJob(BadReplyTest& test) {
  LogIn(test);
  const std::string userJob = UserJob(test);
  if (userJob.empty()) return userJob;
  bool started = false;
  WwwManager::DoPostJson(WwwManager::API_URL() + PreJobController::kStartJobScript,
                         FormFields{{"j", userJob}}, [&](const std::optional<Json>& reply) {
                           started = reply && JsonReader::Bool(*reply, "success");
                         });
  EXPECT_TRUE(test.RunUntil([&] { return started; }, 10));
  // The job is played before its save: the server pays no more than a
  // person could have earned since the start.
  test.RunFor(10);
  CurrencyManager::Refresh(false);
  test.ExpectTotalsAsTheServers();
  return started ? userJob : std::string{};
}

// The held job's result popup shown with 40 coins earned, its save
// answered `times` times in a row with the kind (every time when not given).
void ShowResult(BadReplyTest& test, const std::string& userJob, const BadReply& kind,
                std::optional<int> times) {
  test.server().ClearReceived();
  test.Spoil(PostJobControllerOld::kSaveScript, kind, times);
  ParameterPassing::PutParameter(PostJobControllerOld::kUserJobIdKey, userJob);
  ParameterPassing::PutParameter(PostJobControllerOld::kEarnedCashKey, "40");
  PopupsManager::Instance()->ShowPopup(PostJobControllerOld::kSceneName, true, true, true);
  ASSERT_TRUE(test.RunUntil([] { return ResultPopup() != nullptr; }, 10));
}

BAD_REPLY_DRIVER(PostJobControllerOld::kSaveScript) {
  const char* script = PostJobControllerOld::kSaveScript;
  const std::string userJob = StartedJob(test);
  ASSERT_FALSE(userJob.empty());
  const bad_replies::Totals before = test.ServerTotals();

  if (!kind.transport) {
    // Spoiled for good: told, the result popup closes, no pay shown, and
    // the totals are read again.
    ASSERT_NO_FATAL_FAILURE(ShowResult(test, userJob, kind, std::nullopt));
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return ResultPopup() == nullptr; }, 5))
        << "the result popup stays";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    EXPECT_FALSE(ParameterPassing::GetResultBundle().value_or(Bundle{}).count(
        PostJobControllerOld::kOnlyShowCash))
        << "a pay is shown that was not saved";
    test.Heal();
    test.ExpectTotalsAsTheServers();
    EXPECT_EQ(test.ServerTotals(), before) << "nothing paid for a result not saved";
  }

  // Spoiled once: the same request asked again saves the result.
  const int attempts = job_rows::OneAttempt(kind);
  ASSERT_NO_FATAL_FAILURE(ShowResult(test, userJob, kind, attempts));
  ASSERT_TRUE(test.RunUntil(
      [] { return ResultPopup() && ResultPopup()->PopUpContentObject->activeSelf(); }, 15));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for a save that went through";
  test.RunUntil(
      [] { return ResultPopup() && !ResultPopup()->GetComponent<Popup>()->DisableClosing; }, 30);
  EXPECT_EQ(ResultPopup()->totalEarnings, 40);
  engine::Time::set_timeScale(1);
  test.Heal();
  // The popup counts the pay into the wallet as the player collects it.
  EXPECT_EQ(test.ServerTotals().coins, before.coins + 40) << "paid once";
}

// ---- the held job's card ----

PreJobController* PreJob() {
  GameObject* o = GameObject::Find(PreJobController::kSceneName);
  return o ? o->GetComponent<PreJobController>() : nullptr;
}

// The held job's card cannot read its job: told, it closes (a first-job
// player could not leave it otherwise), and the next opening shows the job.
BAD_REPLY_DRIVER(PreJobController::kGetJobScript) {
  const char* script = PreJobController::kGetJobScript;
  ASSERT_NO_FATAL_FAILURE(LogIn(test));
  engine::PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 1);
  const std::string userJob = UserJob(test);
  ASSERT_FALSE(userJob.empty());
  auto open = [&] {
    test.RunFor(0.5);
    ParameterPassing::PutParameter("select_user_job_id", userJob);
    PopupsManager::Instance()->ShowPopup(PreJobController::kSceneName, engine::Vector3{0, 0, 0});
    test.RunUntil([] { return PreJob() != nullptr; }, 10);
    test.Settle();
    test.RunFor(1);
  };

  test.Spoil(script, kind, std::nullopt);
  open();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(test.RunUntil([] { return PreJob() == nullptr; }, 5)) << "an empty card stays";
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening shows the job.
  open();
  ASSERT_NE(PreJob(), nullptr);
  ASSERT_TRUE(PreJob()->Job_.has_value());
  EXPECT_EQ(PreJob()->Job_->JobId, kJob);
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the golden job's unlock ----

// The unlock spends tickets. Spoiled for good it is told, the job stays
// locked and nothing is charged; spoiled once, the same request (same
// request id) is asked again and the job unlocks for one charge.
BAD_REPLY_DRIVER(JobNewsGoldenJob::kUnlockScript) {
  const char* script = JobNewsGoldenJob::kUnlockScript;
  static constexpr int64_t kPrice = 10;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 20, 40));
  const int64_t account = test.account_;
  test.server().Handle(script, [&test, account](const backend::ScriptCall&) {
    test.server().Db().Execute(
        "UPDATE ticket_wallets SET tickets = tickets - ? WHERE account_id = ?", {kPrice, account});
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{}})", backend::kJsonType);
  });
  engine::Ref<JobNewsGoldenJob> slot(JobNewsGoldenJob::Build(GameObject::Create("Paper"), nullptr));
  ASSERT_TRUE(slot);
  slot->UnlockNowPrice = kPrice;
  slot->UnlocksAt = DateTime::Now() + TimeSpan::FromHours(1);
  auto unlock = [&](std::optional<int> times) {
    test.server().ClearReceived();
    test.Spoil(script, kind, times);
    slot->UnlockConfirmed();
    test.Settle();
  };

  if (!kind.transport) {
    unlock(std::nullopt);
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    EXPECT_GT(slot->UnlocksAt, DateTime::Now()) << "unlocked by a reply that said nothing";
    test.Heal();
    test.ExpectTotalsAsTheServers();
    EXPECT_EQ(test.ServerTotals().tickets, 20);
  }

  const int attempts = job_rows::OneAttempt(kind);
  unlock(attempts);
  test.Heal();
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for an unlock that went through";
  EXPECT_LE(slot->UnlocksAt, DateTime::Now());
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().tickets, 20 - kPrice) << "charged once";
}

// ---- the start of a newspaper or wheel job ----

std::string Param(const char* key) {
  const auto bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  const auto it = bundle.find(key);
  return it == bundle.end() ? "<none>" : it->second;
}

// The start takes energy. Spoiled for good it is told, the card's play
// takes a tap again and no energy is taken; spoiled once, the same request
// (same request id) is asked again and the job starts for one charge.
BAD_REPLY_DRIVER(JobSpinnerSelectedJobOverlay::kApplyAndStartScript) {
  const char* script = JobSpinnerSelectedJobOverlay::kApplyAndStartScript;
  static constexpr int64_t kEnergy = 5;
  constexpr const char* kMiniGame = "BadReplyMiniGame";
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  FirebaseManager::EnsureCreated();
  CameraHandler::BuildRig();
  engine::SceneManager::Register(kMiniGame,
                                 [](engine::Scene&) { GameObject::Create("MiniGameRoot"); });
  const int64_t account = test.account_;
  test.server().Handle(script, [&test, account](const backend::ScriptCall&) {
    test.server().Db().Execute("UPDATE accounts SET energy = energy - ? WHERE id = ?",
                               {kEnergy, account});
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{}})", backend::kJsonType);
  });
  engine::Ref<JobSpinnerSelectedJobOverlay> card(
      JobSpinnerSelectedJobOverlay::Create(GameObject::Create("Wheel"), nullptr, nullptr));
  ASSERT_TRUE(card);
  JobModel job;
  job.Id = 7;
  job.Name = "Porter";
  job.SceneName = kMiniGame;
  card->SetJob(job, false);
  ParameterPassing::ClearParameter(JobSpinnerSelectedJobOverlay::kJobIdKey);
  auto play = [&](std::optional<int> times) {
    test.server().ClearReceived();
    test.Spoil(script, kind, times);
    card->Play();
    test.Settle();
  };

  if (!kind.transport) {
    play(std::nullopt);
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->playing) << "play stays locked";
    EXPECT_EQ(Param(JobSpinnerSelectedJobOverlay::kJobIdKey), "<none>");
    test.Heal();
    test.ExpectTotalsAsTheServers();
    EXPECT_EQ(test.ServerTotals().energy, 40) << "energy taken for a job that did not start";
  }

  const int attempts = job_rows::OneAttempt(kind);
  play(attempts);
  test.Heal();
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(Param(JobSpinnerSelectedJobOverlay::kJobIdKey), "7") << "the job did not start";
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for a start that went through";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().energy, 40 - kEnergy) << "charged once";
}

}  // namespace
