/*
 * Runs a tap game from a job's parameters to its result. Start reads the ids and the pay and
 * starts the clock, Update counts it down, and taps on the items arrive through ItemTapped. The
 * clock, the last item and the exit button all lead to EndGame, where the ended flag lets the
 * result out once. timerRunning also serves as the pause flag: while it is false, time stands
 * still and taps pay nothing. BuildScene creates the objects and gives the items and the exit
 * button the controller they report to.
 */
#include "game/minigames/framework/JobGameController.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityMusic.h"
#include "game/city/CityScene.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/WholeNumber.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/JobsManager.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

std::optional<std::string> Get(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return std::nullopt;
  return it->second;
}

// A missing key and text that does not parse both give 0, which EndGame treats as "no id" for the
// job and its record.
int64_t Number(const std::optional<std::string>& text) {
  return text ? ParseWhole(*text).value_or(0) : 0;
}

// Clamps instead of wrapping: -5 becomes 0 and 3000000000 becomes 2147483647, so a tap can't lower
// the earnings.
int32_t Int32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

JobGameController* JobGameController::Instance() {
  return engine::InstanceSlot<JobGameController>().get();
}

void JobGameController::Awake() { engine::InstanceSlot<JobGameController>() = this; }

void JobGameController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void JobGameController::Start() {
  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  // Only a warning: the game can still be played, but JobId stays 0 and EndGame then writes no
  // result.
  if (!Get(bundle, "job_id")) engine::Debug::LogWarning(kMissingJobLog);
  JobName = Get(bundle, "job_name").value_or("");
  JobId = Number(Get(bundle, "job_id"));
  UserJobId = Number(Get(bundle, "user_job_id"));
  SalaryPerItem = Int32(Number(Get(bundle, "salary_per_item")));
  MinSuccessSalary = Int32(Number(Get(bundle, "min_success_salary")));
  JobLevel = Int32(Number(Get(bundle, "job_level")));
  // Read once: a later scene must not take this job's keys for its own.
  ParameterPassing::ClearParameter("job_id");
  ParameterPassing::ClearParameter("user_job_id");
  if (nameText) nameText->text = JobName;
  if (earningsText) earningsText->text = "0";
  timeLeft = kGameSeconds;
  timerRunning = true;
}

void JobGameController::Update() {
  if (!timerRunning || ended) return;
  timeLeft -= static_cast<float>(engine::Time::deltaTime());
  // The cast drops the fraction, so 0.9 s left reads 0 while play goes on. The max keeps a long
  // last frame from showing a negative number.
  if (timerText) timerText->text = std::to_string(static_cast<int>(std::max(0.0f, timeLeft)));
  if (timeLeft <= 0) EndGame();
}

// Continues with the timeLeft at which StopTimer left it. After the end it does nothing, so a late
// "no" to the quit question can't revive the game.
void JobGameController::RestartTimer() {
  if (!ended) timerRunning = true;
}

void JobGameController::ItemTapped(JobGameItem* item) {
  // A stopped timer also blocks taps, so nothing is earned while the quit question is open. The
  // taken flag keeps an item from paying twice.
  if (ended || !timerRunning || !item || item->taken) return;
  item->taken = true;
  item->gameObject()->SetActive(false);
  earnings += SalaryPerItem;
  if (earningsText) earningsText->text = std::to_string(earnings);
  // Ten items at 5 each: the tenth tap brings the earnings to 50 and the count to 0, which ends
  // the game before its time.
  if (--itemsLeft_ <= 0) EndGame();
}

void JobGameController::EndGame() {
  if (ended) return;
  // Set before the result is written, so a second call from another ending returns at the check
  // above.
  ended = true;
  timerRunning = false;
  // A result without its job would be saved as job 0.
  if (JobId > 0) {
    ParameterPassing::PutResult("post_job", "1");
    ParameterPassing::PutResult("job_id", std::to_string(JobId));
    ParameterPassing::PutResult("earned_cash", std::to_string(earnings));
    // Reaching the minimum is enough: with a minimum of 40, earnings of 40 give "1" and 39 give
    // "0".
    ParameterPassing::PutResult("received_diploma", earnings >= MinSuccessSalary ? "1" : "0");
    if (UserJobId > 0) ParameterPassing::PutResult("user_job_id", std::to_string(UserJobId));
  } else {
    engine::Debug::LogError(kNoResultLog);
  }
  EnergyProgressCircle::WaitForPopups() = true;
  if (auto* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  if (auto* jobs = JobsManager::Instance()) jobs->RemoveAndRefresh();
  std::string city = Player::Data().currentCitySceneName.value_or("");
  if (city.empty()) {
    // The exit button is dead once the game has ended: the player must not
    // stay here.
    engine::Debug::LogError(kNoCityLog);
    city = CityScene::kRomeScene;
  }
  SceneLoadingScript::Load(city, false, false);
}

void JobGameItem::Awake() { Handle(messages::kClicked, &JobGameItem::Clicked); }

void JobGameItem::Clicked() {
  if (controller) controller->ItemTapped(this);
}

void JobGameController::BuildScene(const std::string& sceneName) {
  using engine::GameObject;
  engine::BuildScope scope;
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(sceneName);
  auto* game = root->AddComponent<JobGameController>();
  auto label = [root](const char* name, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name, root->transform());
    o->transform()->set_localPosition(at);
    return o->AddComponent<engine::TextLabel>();
  };
  game->nameText = label("JobGameTitle", {0, 4, 0});
  game->earningsText = label("JobGameEarnings", {-3, 3.4f, 0});
  game->timerText = label("JobGameTimer", {3, 3.4f, 0});
  // itemsLeft_ starts from kItems too; the number built here must match it, or taking all items
  // would not end the game at the right tap.
  for (int i = 0; i < kItems; ++i) {
    GameObject* item =
        GameObject::Create("JobGameItem " + std::to_string(i + 1), root->transform());
    // Two rows of five, 1.2 apart: i = 4 lands at (2.4, 1.2), i = 5 starts the lower row at (-2.4,
    // -0.6), and i = 7 sits at (0, -0.6).
    item->transform()->set_localPosition(
        {-2.4f + 1.2f * static_cast<float>(i % 5), i < 5 ? 1.2f : -0.6f, 0});
    item->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    item->AddComponent<JobGameItem>()->controller = game;
  }
  GameObject* exit = GameObject::Create("JobExitButton", root->transform());
  exit->transform()->set_localPosition({2.2f, 4, 0});
  exit->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  // With controller set, the button stops and ends this game instead of looking for a
  // MiniGameBehaviour.
  exit->AddComponent<JobExitButton>()->controller = game;
}

}  // namespace game
