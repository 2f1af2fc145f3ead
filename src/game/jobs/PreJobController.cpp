#include "game/jobs/PreJobController.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/net/WwwManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

constexpr const char* kSelectUserJobIdKey = "select_user_job_id";
constexpr const char* kNoSelectionLog = "The pre-job screen opened without a held job; it closes";
constexpr const char* kUnlockedPrefs[] = {"JOB_QUIZ_UNLOCKED", "JOB_GAME_UNLOCKED",
                                          "NEWSPAPER_UNLOCKED"};
constexpr const char* kRefusedStartLog = "The job start was refused or did not arrive";

// The text of the user job id, or none when the bundle lacks it.
std::optional<std::string> SelectedUserJob() {
  const auto bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(kSelectUserJobIdKey);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

// The reply's "data" when it is a usable single job: success true and an
// object payload.
std::optional<Json> SingleJobData(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return std::nullopt;
  const Json* success = JsonReader::FindIgnoreCase(*reply, "success");
  if (!success || !JsonReader::ToBool(*success).value_or(false)) return std::nullopt;
  const Json* data = JsonReader::FindIgnoreCase(*reply, "data");
  if (!data || !data->is_object()) return std::nullopt;
  return *data;
}

void ReloadCurrency() {
  if (CurrencyManager::Instance())
    CurrencyManager::Refresh(true);
  else
    CurrencyManager::RefreshCoinsAndTickets();
}

}  // namespace

PreJobController::Hooks& PreJobController::hooks() {
  static Hooks h;
  return h;
}

void PreJobController::Awake() {
  if (contentObject) contentObject->SetActive(false);
}

void PreJobController::LockForFirstJob() {
  if (Popup* popup = GetComponent<Popup>())
    popup->DisableClosing = engine::PlayerPrefs::GetInt(kHasPlayedJobPref, 0) == 0;
}

void PreJobController::Start() {
  LockForFirstJob();
  if (container) container->SetActive(true);

  const auto selected = SelectedUserJob();
  std::optional<int64_t> read;
  if (selected) read = Job::WholeNumber(Json(*selected));
  ParameterPassing::ClearParameter(kSelectUserJobIdKey);
  if (!read) {
    engine::Debug::LogWarning(kNoSelectionLog);
    CloseScreen();
    return;
  }
  const int64_t userJobId = read.value_or(0);
  if (const Job* cached = JobsManager::GetJob(userJobId)) {
    Job_ = *cached;
    render(*Job_);
    return;
  }
  loadJob(userJobId);
}

void PreJobController::render(const Job& job) {
  if (JobName) JobName->text = job.getName();
  if (JobDescription) JobDescription->text = job.DescriptionBoss;
  if (contentObject) contentObject->SetActive(true);
}

void PreJobController::loadJob(int64_t userJobId) {
  engine::Ref<PreJobController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kGetJobScript,
                         FormFields{{kJobField, std::to_string(userJobId)}},
                         [self](const std::optional<Json>& reply) {
                           if (!self) return;
                           const auto data = SingleJobData(reply);
                           if (!data) {
                             // Nothing to start: a first-job player could
                             // not leave otherwise.
                             engine::Debug::LogWarning(kNoJobLog);
                             WwwManager::ReportUnusableReply(kGetJobScript, "no job in the reply");
                             self->CloseScreen();
                             return;
                           }
                           self->Job_ = Job::FromSingleJob(*data);
                           self->render(*self->Job_);
                         });
}

void PreJobController::StartJob(PreJobStartButton* button) {
  if (!Job_) return;
  // The backend takes the energy and opens the start; a screen closed
  // meanwhile would drop its reply.
  if (Popup* popup = GetComponent<Popup>()) popup->DisableClosing = true;
  engine::Ref<PreJobController> self(this);
  engine::Ref<PreJobStartButton> start(button);
  auto again = [self, start] {
    if (start) start->mayClick = true;
    if (self) self->LockForFirstJob();
  };
  // The start takes energy: a reply that says neither a start nor a
  // refusal is asked again with the same request id before it is given up.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kStartJobScript,
      FormFields{{kJobField, std::to_string(Job_->UserJobId)}, {kSkipEnergyField, "1"}},
      [self, again](const Json& reply) {
        if (!reply.is_object()) return false;
        const Json* success = JsonReader::FindIgnoreCase(reply, "success");
        const bool succeeded = success && JsonReader::ToBool(*success).value_or(false);
        // No code is a start; one that is no whole number is not.
        const Json* sent = JsonReader::Find(reply, "code");
        const std::optional<int64_t> code =
            sent ? Job::WholeNumber(*sent) : std::optional<int64_t>(kCodeStarted);
        if (!code) {
          engine::Debug::LogWarning(std::string(kBadCodeLog) +
                                    sent->dump(-1, ' ', false, Json::error_handler_t::replace));
          return false;
        }
        // What a start sends beside its flag must be an object.
        const Json* data = JsonReader::Find(reply, "data");
        if (succeeded && *code == kCodeStarted && data && !data->is_object()) return false;
        // The backend took the job's energy itself; the HUD follows it.
        ReloadCurrency();
        // The backend refuses a start it cannot pay for with code 1.
        if (*code == kCodeNoEnergy) {
          engine::Debug::LogError(kNoEnergyLog);
          again();
          return true;
        }
        if (!succeeded || *code != kCodeStarted) {
          engine::Debug::LogWarning(kRefusedStartLog);
          again();
          return true;
        }
        if (self) self->Started();
        return true;
      },
      [again](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        // Whatever the backend did, the totals shown are its own.
        if (reply) WwwManager::ReportUnusableReply(kStartJobScript, "no start in the reply");
        CurrencyManager::Refresh(true);
        engine::Debug::LogWarning(kRefusedStartLog);
        again();
      });
}

void PreJobController::Started() {
  const Job& job = *Job_;
  ParameterPassing::PutParameter("job_name", job.LocalName.value_or(""));
  ParameterPassing::PutParameter("user_job_id", std::to_string(job.UserJobId));
  ParameterPassing::PutParameter("job_id", std::to_string(job.JobId));
  ParameterPassing::PutParameter("salary_per_item", std::to_string(job.SalaryPerItem));
  ParameterPassing::PutParameter("description", job.Description);
  ParameterPassing::PutParameter("min_success_salary", std::to_string(job.MinSuccessSalary));
  ParameterPassing::PutParameter("job_level", std::to_string(job.JobLevel));
  // A start the backend confirmed opens the job places and the newspaper.
  for (const char* unlocked : kUnlockedPrefs) engine::PlayerPrefs::SetInt(unlocked, 1);
  CurrencyManager::Data().blockAdsUntilNextCity = true;
  CurrencyManager::Data().pendingPopup = true;
  const std::string scene = job.SceneName.value_or("");
  if (scene == kQuizScene) {
    CloseScreen();
    if (hooks().openQuiz) hooks().openQuiz(false, CurrencyManager::TrekvaleDay() == 1);
    return;
  }
  if (!engine::World::Current().scenes().CanLoad(scene)) {
    // The start is on the server; without a game to play it the screen
    // must not hold the player.
    engine::Debug::LogError(std::string(kNoGameLog) + scene);
    CurrencyManager::Data().pendingPopup = false;
    CloseScreen();
    return;
  }
  SceneLoadingScript::Load(scene, false, false);
}

void PreJobController::CloseScreen() {
  if (Popup* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  PopupsManager* stack = PopupsManager::Existing();
  auto inStack = [this, stack] {
    return stack && std::any_of(stack->Popups.begin(), stack->Popups.end(),
                                [this](const auto& p) { return p.get() == gameObject(); });
  };
  const bool wasInStack = inStack();
  if (wasInStack) stack->ClosePopup(gameObject(), false);
  // The stack ignores closes right after an opening; the screen goes anyway.
  if (!wasInStack || inStack()) {
    const std::string name = gameObject()->name();
    engine::Destroy(gameObject());
    if (engine::SceneManager::GetSceneByName(name)) engine::SceneManager::UnloadSceneAsync(name);
  }
}

void PreJobController::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  GameObject* container = GameObject::Create("Container", root->transform());
  container->SetActive(false);
  GameObject* backdrop = GameObject::Create("Backdrop", container->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6, 5};
  GameObject* content = GameObject::Create("JobFace", container->transform());
  auto label = [content](const char* name, float y) {
    GameObject* o = GameObject::Create(name, content->transform());
    o->transform()->set_localPosition({0, y, 0});
    return o->AddComponent<engine::TextLabel>();
  };
  auto* controller = root->AddComponent<PreJobController>();
  controller->container = container;
  controller->contentObject = content;
  controller->JobName = label("JobName", 1.6f);
  controller->JobDescription = label("JobDescription", 0.4f);
  GameObject* start = GameObject::Create("PreJobStartButton", content->transform());
  start->transform()->set_localPosition({0, -1.5f, -0.1f});
  start->AddComponent<engine::BoxCollider2D>()->size = {2, 0.8f};
  start->AddComponent<engine::TextLabel>()->text = "Start";
  start->AddComponent<PreJobStartButton>()->preJobController = controller;
}

}  // namespace game
