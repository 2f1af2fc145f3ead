/*
 * Builds the after-game popup in code and puts it back in its starting look whenever it is
 * enabled. Build wires the references and leaves the tree inactive; a game then sets the coins and
 * activates the root, which runs OnEnable. The ticket button changes two things on its way out,
 * the backdrop's alpha and the panel's close flag, and OnEnable undoes both for the next showing.
 */
#include "game/minigames/framework/AfterMiniGamePopUp.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/minigames/framework/AfterMiniGameCollectSalary.h"
#include "game/minigames/framework/AfterMiniGameTryAgainTicketButton.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kOrder = 400;

using scene::Child;

engine::TextLabel* Label(const char* name, Transform* parent, engine::Vector3 at,
                         const char* text) {
  // Text sorts at 410, ten above the backdrop's 400, so the backdrop cannot cover it.
  return scene::Label(name, parent, at, text, 0.5f, kOrder + 10);
}

GameObject* Button(const char* name, Transform* parent, engine::Vector3 at, const char* text) {
  GameObject* button = scene::Button(name, parent, at, {2.6f, 0.9f});
  Label("Text", button->transform(), {0, 0, -0.1f}, text);
  return button;
}

// The close flag is the one way from Shown to Closed. The ticket button raises it after an
// accepted spend, and no transition leads back.
std::shared_ptr<const engine::AnimatorController> PanelController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "MiniGames/AfterGamePanel";
  controller->AddState("Shown", 1, true);
  controller->AddState("Closed", 0.3);
  controller->AddParameter(AfterMiniGamePopUp::kCloseParameter,
                           engine::AnimatorParameterType::Bool);
  controller->AddTransition("Shown", "Closed")
      .When(engine::AnimatorCondition::Mode::If, AfterMiniGamePopUp::kCloseParameter);
  return controller;
}

}  // namespace

void AfterMiniGamePopUp::Awake() { ResetBackdrop(); }

// The panel is reached as the ticket button's parent, so this relies on the nesting made in Build.
// A close flag left true would let the transition out of Shown fire again.
void AfterMiniGamePopUp::OnEnable() {
  ResetBackdrop();
  // A popup shown again offers its try-again again.
  if (tryAgainTicketButton)
    if (engine::Transform* panel = tryAgainTicketButton->transform()->parent())
      if (auto* animator = panel->gameObject()->GetComponent<engine::Animator>())
        animator->SetBool(kCloseParameter, false);
}

// The ticket button's fade ends with the backdrop at alpha 0 and the next fade starts from the
// alpha it finds, so the full colour has to be restored between showings.
void AfterMiniGamePopUp::ResetBackdrop() {
  if (!transparentBackground) return;
  if (auto* r = transparentBackground->GetComponent<engine::ColoredRenderer>())
    r->set_color(kOpaqueBackdrop);
}

void AfterMiniGamePopUp::SetNumberOfCoins(int32_t numberOfCoins) {
  const std::string n = std::to_string(numberOfCoins);
  for (const auto& label : numberOfCoinsObjects) {
    // The description's placeholder is found once, by the first label.
    if (afterGameDescription) {
      std::string text = afterGameDescription->text;
      if (const auto at = text.find(kPlaceholder); at != std::string::npos) {
        // Only the marker is replaced: with 120 coins, "You earned {} coins" becomes "You earned
        // 120 coins".
        text.replace(at, std::string(kPlaceholder).size(), n);
        afterGameDescription->text = text;
      }
    }
    if (label) label->text = n;
  }
}

AfterMiniGamePopUp* AfterMiniGamePopUp::Build(Transform* parent) {
  engine::BuildScope scope;
  GameObject* root = Child(kObjectName, parent, {0, 0, -3});
  Transform* t = root->transform();
  auto* popup = root->AddComponent<AfterMiniGamePopUp>();

  // The fade looks for this object by name among the root's direct children, so it must keep both
  // its name and its place.
  GameObject* backdrop = Child(kBackgroundName, t, {0, 0, 0.5f});
  auto* dark = backdrop->AddComponent<engine::SpriteRenderer>();
  dark->sprite = std::make_shared<engine::Sprite>();
  dark->sprite->name = "AfterGameBackdrop";
  dark->sortingOrder = kOrder;
  popup->transparentBackground = backdrop;

  popup->afterGameDescription =
      Label("AfterGameDescription", t, {0, 1.8f, -0.1f}, "You earned {} coins");
  popup->numberOfCoinsObjects.emplace_back(Label("NumberOfCoins", t, {0, 0.8f, -0.1f}, "0"));

  Button("CollectSalary", t, {0, -0.4f, -0.1f}, "Collect")
      ->AddComponent<AfterMiniGameCollectSalary>();

  // The try-again sits in a panel whose "close" animation runs once it is
  // used.
  GameObject* panel = Child("TryAgainTicketPanel", t, {0, -1.6f, -0.1f});
  panel->AddComponent<engine::Animator>()->set_controller(PanelController());
  // The button climbs two parents after a spend, first to the panel it closes and then to the root
  // it fades, so another layer between them would break both steps.
  GameObject* ticket =
      Button("TryAgainTicketButton", panel->transform(), {0, 0, 0}, "Try again (1 ticket)");
  ticket->AddComponent<AfterMiniGameTryAgainTicketButton>();
  popup->tryAgainTicketButton = ticket;

  root->SetActive(false);
  return popup;
}

}  // namespace game
