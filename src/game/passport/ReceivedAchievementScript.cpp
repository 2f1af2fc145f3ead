/*
 * Creates an achievement banner and runs it from waiting to removal. Show instantiates the
 * template and raises a flag shared through the world's state; Start launches Life, which waits,
 * plays the animation and then calls Disappear, as a tap does. The animation's completion message
 * lowers the flag, asks the achievements manager to check for another banner and destroys this
 * one.
 */
#include "game/passport/ReceivedAchievementScript.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr float kWaitStep = 1;
constexpr engine::Vector3 kBannerAt{0, 3.2f, -5};

struct BannerState {
  bool showingBanner = false;
};

// Built on the first call and shared by every banner after that.
std::shared_ptr<const engine::AnimatorController> BannerController() {
  static const auto controller = AnimatorControllers::Banner(
      ReceivedAchievementScript::kTemplatePath, ReceivedAchievementScript::kDisappearTrigger,
      ReceivedAchievementScript::kAnimationCompleted);
  return controller;
}

// Read without making the quiz: a quiz nobody opened has not started.
bool QuizStarted() {
  const QuestionController* quiz = engine::InstanceSlot<QuestionController>().get();
  return quiz && quiz->started;
}

// Entries whose popup is already gone count as closed; with no popup stack at all nothing is open.
bool AnyPopupOpen() {
  const PopupsManager* stack = PopupsManager::Existing();
  if (!stack) return false;
  for (const auto& popup : stack->Popups)
    if (popup) return true;
  return false;
}

}  // namespace

bool& ReceivedAchievementScript::ShowingBanner() {
  return engine::World::Current().State<BannerState>().showingBanner;
}

engine::GameObject* ReceivedAchievementScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create("ReceivedAchievement");
  // Near the top, nearest the camera: over what is shown, clear of the
  // middle where most buttons are.
  root->transform()->set_localPosition(kBannerAt);
  auto* banner = root->AddComponent<ReceivedAchievementScript>();
  scene::Label("Title", root->transform(), {0, 0.25f, 0},
               TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  banner->AchievementNameText =
      scene::Label("AchievementNameText", root->transform(), {0, -0.2f, 0});
  auto* animator = root->AddComponent<engine::Animator>();
  animator->set_controller(BannerController());
  // Stays off until Life enables it, so the animation does not run while the banner still waits
  // behind a popup.
  animator->set_enabled(false);
  root->AddComponent<engine::BoxCollider2D>()->size = {4, 1};
  return root;
}

ReceivedAchievementScript* ReceivedAchievementScript::Show(const std::string& achievementName) {
  if (CurrencyManager::TrekvaleDay() < kFirstDay) return nullptr;
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  engine::GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* banner = obj ? obj->GetComponent<ReceivedAchievementScript>() : nullptr;
  if (!banner) return nullptr;
  // Raised only once the banner exists, so the early returns above leave the flag alone.
  // holdsFlag_ records that this banner is the one that must lower it.
  ShowingBanner() = true;
  banner->holdsFlag_ = true;
  if (engine::GameObject* container = engine::GameObject::Find(PopupsManager::kSceneContainer)) {
    obj->transform()->SetParent(container->transform(), false);
    obj->transform()->set_localScale({1, 1, 1});
  }
  obj->set_name(kObjectPrefix + achievementName + ")");
  if (banner->AchievementNameText)
    banner->AchievementNameText->text = "\"" + achievementName + "\"";
  return banner;
}

void ReceivedAchievementScript::Awake() {
  Handle(messages::kClicked, &ReceivedAchievementScript::Clicked);
  Handle(kAnimationCompleted, &ReceivedAchievementScript::AnimationCompleted);
}

void ReceivedAchievementScript::Start() { StartCoroutine(Life()); }

engine::Routine ReceivedAchievementScript::Life() {
  auto* collider = GetComponent<engine::BoxCollider2D>();
  // A waiting banner must not take taps: one would set disappearing_ before the banner had been
  // shown. The wait below rechecks once a second.
  if (collider) collider->set_enabled(false);
  while (!QuizStarted() && AnyPopupOpen()) co_await Yielders::Get(kWaitStep);
  if (collider) collider->set_enabled(true);
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(true);
  // The four seconds count from the end of the wait, not from Show. If a tap came first, the call
  // after this does nothing.
  co_await Yielders::Get(kShownSeconds);
  Disappear();
}

void ReceivedAchievementScript::Disappear() {
  // Both the timer and a tap lead here, and the trigger must fire only once.
  if (disappearing_) return;
  disappearing_ = true;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kDisappearTrigger);
}

void ReceivedAchievementScript::Clicked() { Disappear(); }

void ReceivedAchievementScript::AnimationCompleted() {
  // The order matters. The flag is lowered before the manager is asked, since a banner shown from
  // there raises it again; with holdsFlag_ already cleared, this banner's OnDestroy cannot lower
  // the flag of its successor.
  if (holdsFlag_) ShowingBanner() = false;
  holdsFlag_ = false;
  if (AchievementsManager* manager = AchievementsManager::instance().get())
    manager->CheckUnseenAchievementBanner();
  engine::Destroy(gameObject());
}

void ReceivedAchievementScript::OnDestroy() {
  // Reached with holdsFlag_ still set when the banner is destroyed before its animation completed,
  // for example with its parent.
  if (holdsFlag_) ShowingBanner() = false;
  holdsFlag_ = false;
}

}  // namespace game
