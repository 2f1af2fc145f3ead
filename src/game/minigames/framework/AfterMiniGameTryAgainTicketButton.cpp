#include "game/minigames/framework/AfterMiniGameTryAgainTicketButton.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/common/Messages.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

void AfterMiniGameTryAgainTicketButton::Awake() {
  Handle(messages::kClicked, &AfterMiniGameTryAgainTicketButton::Clicked);
}

// An accepted spend keeps the guard up while the popup fades: a tap then
// would buy the new game a second time. The popup's next showing lifts it.
void AfterMiniGameTryAgainTicketButton::OnEnable() { spending_ = false; }

void AfterMiniGameTryAgainTicketButton::Clicked() {
  // One spend at a time: a second tap before the answer would buy twice.
  if (spending_) return;
  spending_ = true;
  engine::Ref<AfterMiniGameTryAgainTicketButton> self(this);
  // The game is reset only for an accepted spend; a refusal shows the
  // economy's own popup and leaves this one open.
  CurrencyManager::AddTickets(-1, true, [self](bool accepted) {
    if (!self) return;
    if (accepted)
      self->Accepted();
    else
      self->spending_ = false;
  });
}

void AfterMiniGameTryAgainTicketButton::Accepted() {
  if (engine::GameObject* handler = engine::GameObject::Find(MiniGameBehaviour::kObjectName))
    handler->SendMessage(AfterMiniGamePopUp::kResetGame);
  engine::Transform* panel = transform()->parent();
  if (!panel) return;
  if (auto* animator = panel->gameObject()->GetComponent<engine::Animator>())
    animator->SetBool(AfterMiniGamePopUp::kCloseParameter, true);
  engine::Transform* popup = panel->parent();
  if (popup) StartCoroutine(FadeOut(popup->gameObject()));
}

engine::Routine AfterMiniGameTryAgainTicketButton::FadeOut(engine::GameObject* popup) {
  engine::Ref<engine::GameObject> target(popup);
  engine::Ref<engine::ColoredRenderer> backdrop;
  for (engine::Transform* child : popup->transform()->children())
    if (child->gameObject()->name() == AfterMiniGamePopUp::kBackgroundName)
      backdrop = child->gameObject()->GetComponent<engine::ColoredRenderer>();
  const float startAlpha = backdrop ? backdrop->alpha() : 1;
  float elapsed = 0;
  while (elapsed < AfterMiniGamePopUp::kFadeSeconds) {
    co_await engine::NextFrame();
    elapsed += static_cast<float>(engine::Time::deltaTime());
    if (backdrop)
      backdrop->set_alpha(std::max(0.0f, startAlpha - elapsed / AfterMiniGamePopUp::kFadeSeconds));
  }
  if (target) target->SetActive(false);
}

}  // namespace game
