/*
 * Puts up the city star overlay and takes it through to the opening of the Pad popup. Show raises
 * a flag kept in the current World and instantiates the template. Two timers then run side by
 * side: one unlocks the tap, the other brings up the hint. An accepted tap plays the hide
 * animation, flies the overlay to the HUD's Pad button and ends in OpenPad, which also destroys
 * the overlay.
 */
#include "game/activities/ReceivedCityStar.h"

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/common/Yielders.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

struct ReceivedCityStarState {
  bool shown = false;
};

constexpr const char* kTapText = "Tap to continue";

}  // namespace

bool& ReceivedCityStar::Shown() {
  return engine::World::Current().State<ReceivedCityStarState>().shown;
}

void ReceivedCityStar::Show() {
  // Raised before the template is looked up, so the flag is set even when loading fails and no
  // overlay appears.
  Shown() = true;
  engine::Debug::Log(kShowLog);
  const engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) {
    engine::Debug::LogError(std::string("No city star overlay at ") + kTemplatePath);
    return;
  }
  engine::Instantiate(prefab);
}

engine::GameObject* ReceivedCityStar::Build() {
  engine::GameObject* root = engine::GameObject::Create("ReceivedCityStar");
  // Kept inactive until the fields are filled and the tap receiver is attached; the last step
  // switches it on.
  root->SetActive(false);
  // The star and its hint take the tap; the city around stays in reach,
  // so a star announced in the middle of play blocks nothing.
  engine::GameObject* screen = scene::Button("Screen", root->transform(), {0, -1, -5}, {4, 5});
  auto* overlay = root->AddComponent<ReceivedCityStar>();
  engine::Ref<ReceivedCityStar> self(overlay);
  screen->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  engine::GameObject* star = scene::Child("Star", root->transform(), {0, 0, -5.1f});
  scene::Sprite(star, "PadStar");
  overlay->StarAnimator = star->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "ReceivedCityStar";
  controller->AddState("Idle", 1, true);
  controller->AddState("Hide", 0.5);
  controller->AddParameter(kHideBool, engine::AnimatorParameterType::Bool);
  controller->AddTransition("Idle", "Hide").When(engine::AnimatorCondition::Mode::If, kHideBool);
  overlay->StarAnimator->set_controller(controller);
  overlay->TapToContinue =
      scene::Label("TapToContinue", root->transform(), {0, -3, -5.1f}, kTapText)->gameObject();
  overlay->TapToContinue->SetActive(false);
  overlay->audioSource = scene::Sound("StarSound", root->transform(), "PadStarSound", 1);
  root->SetActive(true);
  return root;
}

void ReceivedCityStar::Start() {
  StartCoroutine(ShowHint());
  StartCoroutine(AllowHide());
}

engine::Routine ReceivedCityStar::ShowHint() {
  engine::Ref<ReceivedCityStar> self(this);
  co_await Yielders::Get(kHintSeconds);
  // A tap is accepted from 1.5 s on, while the hint comes at 3 s: after a tap at 2 s, hidden is
  // already true here and the hint stays off.
  if (self && !hidden && TapToContinue) TapToContinue->SetActive(true);
}

engine::Routine ReceivedCityStar::AllowHide() {
  engine::Ref<ReceivedCityStar> self(this);
  co_await Yielders::Get(kAllowHideSeconds);
  if (self) allowHide = true;
}

void ReceivedCityStar::Clicked() {
  if (!hidden && allowHide) Hide();
}

void ReceivedCityStar::Hide() {
  // Set first, so that Clicked ignores further taps while the star is on its way.
  hidden = true;
  if (TapToContinue) TapToContinue->SetActive(false);
  if (audioSource) audioSource->Play();
  if (StarAnimator) StarAnimator->SetBool(kHideBool, true);
  CityHUD* hud = CityHUD::Instance();
  engine::GameObject* button = hud && hud->Pad ? hud->Pad->gameObject() : nullptr;
  // With no Pad button to fly to, the Pad opens at once.
  if (!button) return OpenPad();
  const engine::Vector3 to = RewardTargetPoint(button, gameObject(), transform()->position().z);
  engine::Ref<ReceivedCityStar> self(this);
  // The 0.5 s delay equals the length of the Hide state; with 1.2 s of flight the Pad opens about
  // 1.7 s after the tap.
  engine::Tweens::Move(transform(), to, kFlySeconds).SetDelay(kFlyDelay).OnComplete([self] {
    if (self) self->OpenPad();
  });
}

void ReceivedCityStar::OpenPad() {
  if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(kPadPopup, true, true);
  engine::Destroy(gameObject());
}

}  // namespace game
