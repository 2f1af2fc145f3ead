/*
 * Turns trigger contacts into steering or removal of animals. Each area registers its handler in
 * Awake, finds the animal behind the collider and then either sets its direction or passes it to
 * the controller, which destroys it and starts the next wave when needed. Colliders that belong to
 * no animal are ignored.
 */
#include "game/minigames/action/hunter/HunterFieldAreas.h"

#include "engine/Collision2D.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/minigames/action/hunter/HunterAnimal.h"
#include "game/minigames/action/hunter/HunterGameController.h"

namespace game {

// Looks on the collider's own object first and then up through its parents, so a collider on a
// child part still finds its animal. Null comes back as null, which spares the handlers a check.
HunterAnimal* AnimalOf(const engine::Collider2D* collider) {
  if (!collider) return nullptr;
  engine::GameObject* go = collider->gameObject();
  if (auto* animal = go->GetComponent<HunterAnimal>()) return animal;
  return go->GetComponentInParent<HunterAnimal>();
}

void HunterGameTopColliderScript::Awake() {
  Handle(engine::kOnTriggerEnter2D, &HunterGameTopColliderScript::OnTriggerEnter2D);
}

void HunterGameTopColliderScript::OnTriggerEnter2D(engine::Collider2D* other) {
  if (HunterAnimal* animal = AnimalOf(other)) animal->FlyDown();
}

void HunterGameBottom::Awake() {
  Handle(engine::kOnTriggerEnter2D, &HunterGameBottom::OnTriggerEnter2D);
}

void HunterGameBottom::OnTriggerEnter2D(engine::Collider2D* other) {
  if (HunterAnimal* animal = AnimalOf(other); animal && !animal->IsDead) animal->FlyUp();
}

void HunterGameSideColliderScript::Awake() {
  Handle(engine::kOnTriggerEnter2D, &HunterGameSideColliderScript::OnTriggerEnter2D);
}

void HunterGameSideColliderScript::OnTriggerEnter2D(engine::Collider2D* other) {
  HunterAnimal* animal = AnimalOf(other);
  if (!animal) return;
  // Birds are sent inward by side rather than reversed, so touching the same area twice cannot
  // turn one outward.
  if (animal->MoveType != BirdMoveType::FOX) {
    if (isLeftCollider)
      animal->FlyRight();
    else
      animal->FlyLeft();
    return;
  }
  // A fox running out through this side is gone.
  const bool outward = isLeftCollider ? animal->Direction.x < 0 : animal->Direction.x > 0;
  // A fox from the left begins inside the left area with direction 1 and is kept; at the right
  // area the same direction counts as outward and it is removed.
  if (!outward) return;
  if (animal->Controller)
    animal->Controller->RemoveBirdFromList(animal);
  else
    engine::Destroy(animal->gameObject());
}

void HunterGameDieCollider::Awake() {
  Handle(engine::kOnTriggerEnter2D, &HunterGameDieCollider::OnTriggerEnter2D);
}

void HunterGameDieCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  // Takes whatever reaches it, shot or alive.
  if (HunterAnimal* animal = AnimalOf(other); animal && Controller)
    Controller->RemoveBirdFromList(animal);
}

void HunterGameLeaveFieldCollider::Awake() {
  Handle(engine::kOnTriggerExit2D, &HunterGameLeaveFieldCollider::OnTriggerExit2D);
}

void HunterGameLeaveFieldCollider::OnTriggerExit2D(engine::Collider2D* other) {
  HunterAnimal* animal = AnimalOf(other);
  if (!animal || !Controller) return;
  // A body that turns from kinematic to dynamic (a shot animal) ends its
  // overlap and starts it anew; it has not left while it is still in.
  if (auto* field = GetComponent<engine::Collider2D>()) {
    // Judges by the animal's centre, not its whole collider: one that is still partly inside but
    // has its centre outside counts as gone.
    const engine::Vector3 at = animal->transform()->position();
    if (field->OverlapPoint({at.x, at.y})) return;
  }
  engine::Debug::Log(kLeavingLog);
  Controller->RemoveBirdFromList(animal);
}

void HunterGameBackgroundScript::Awake() {
  Handle(messages::kClicked, &HunterGameBackgroundScript::Clicked);
}

}  // namespace game
