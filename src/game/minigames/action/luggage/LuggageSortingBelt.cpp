/*
 * Moves bags in two ways: the fixed belt overwrites the velocity of a body resting on it, while
 * the lever only reverses a surface effector that does the pushing. A tap arrives as the raycast
 * handler's message; ChangeSpeed then keeps the effector, the arrow and the texture scroll in
 * step. The scroller is for show and drives no body.
 */
#include "game/minigames/action/luggage/LuggageSortingBelt.h"

#include "engine/Material.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/minigames/action/luggage/LuggageSortingAudioController.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void LuggageSortinGameBelt::Awake() {
  Handle(engine::kOnCollisionEnter2D, &LuggageSortinGameBelt::OnCollisionEnter2D);
  Handle(engine::kOnCollisionStay2D, &LuggageSortinGameBelt::OnCollisionStay2D);
}

void LuggageSortinGameBelt::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
  if (LuggageSortingAudioController* audio = LuggageSortingAudioController::instance())
    audio->PlayBounceSound();
}

void LuggageSortinGameBelt::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (!collision.rigidbody) return;
  const engine::Vector3 v =
      transform()->right() * speed * static_cast<float>(engine::Time::deltaTime());
  // Set, not added, so a long contact does not speed the body up. Both axes are replaced: on a
  // level belt the vertical speed becomes 0.
  collision.rigidbody->set_velocity({v.x, v.y});
}

void LuggageSortingGameLever::Awake() {
  Handle(RaycastHandler::kClicked, &LuggageSortingGameLever::Clicked);
}

void LuggageSortingGameLever::Start() {
  // The lever's speed replaces whatever the effector was given, so the two agree before the first
  // tap.
  if (effector) effector->speed = static_cast<float>(speed);
}

void LuggageSortingGameLever::Clicked() {
  if (LuggageSortingAudioController* audio = LuggageSortingAudioController::instance())
    audio->PlayLeverSound();
  ChangeSpeed();
  // clicked still holds the state before this tap: the first tap turns by -75 degrees, the second
  // by +75, back to the start. The flag must therefore change after the turn.
  transform()->Rotate({0, 0, clicked ? kTurnDegrees : -kTurnDegrees});
  clicked = !clicked;
}

void LuggageSortingGameLever::ChangeSpeed() {
  speed = -speed;
  animSpeed = -animSpeed;
  if (!effector) return;
  effector->speed = static_cast<float>(speed);
  // The arrow is a sibling of the effector's object, so it is looked up under their common parent.
  if (engine::Transform* parent = effector->transform()->parent())
    if (engine::Transform* arrow = parent->Find(kArrowName))
      if (auto* sprite = arrow->gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->flipX = !sprite->flipX;
  if (auto* scroller = effector->GetComponent<LuggageSortingSpriteScroller>())
    scroller->Scroll = {animSpeed, 0};
}

void LuggageSortingSpriteScroller::Update() {
  Offset += Scroll * static_cast<float>(engine::Time::deltaTime());
  if (auto* r = GetComponent<engine::MeshRenderer>())
    if (r->material) r->material->mainTextureOffset = Offset;
}

}  // namespace game
