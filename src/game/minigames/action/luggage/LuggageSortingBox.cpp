/*
 * Sorts a bag that enters the box's trigger: it finds the bag, marks it, compares destinations,
 * pays through the game controller on a match, then removes the bag and puts up an effect. The
 * mark is set before anything is paid, so one bag is never paid for twice.
 */
#include "game/minigames/action/luggage/LuggageSortingBox.h"

#include "engine/Collision2D.h"
#include "engine/Rigidbody2D.h"
#include "game/minigames/action/luggage/LuggageSortingAudioController.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"

namespace game {

void LuggageSortingBox::Awake() { Handle(engine::kOnTriggerEnter2D, &LuggageSortingBox::OnTouch); }

engine::GameObject* LuggageSortingBox::Sort(engine::Collider2D* other) {
  if (!other) return nullptr;
  engine::GameObject* go = other->gameObject();
  auto* bag = go->GetComponent<LuggageSortingLuggage>();
  // The collider may sit on a part of the bag; the object of its body is then tried instead.
  if (!bag)
    if (engine::Rigidbody2D* body = other->attachedRigidbody()) {
      go = body->gameObject();
      bag = go->GetComponent<LuggageSortingLuggage>();
    }
  if (!bag || bag->sorted) return nullptr;
  bag->sorted = true;
  LuggageSortingAudioController* audio = LuggageSortingAudioController::instance();
  const bool right = bag->dest == dest;
  if (right) {
    // A bag looks its controller up in Start, so one sorted before that has none yet and the
    // scene's instance is used.
    LuggageSortingGameController* game =
        bag->controller ? bag->controller.get() : LuggageSortingGameController::instance();
    if (game) game->AddGold(0);
    if (audio) audio->PlayRightBoxSound();
  } else if (audio) {
    audio->PlayWrongBoxSound();
  }
  // Out of the physics at once: a later step of this frame must not sort
  // it again.
  go->SetActive(false);
  engine::Destroy(go);
  const engine::Prefab& effect = right ? scoreEffect : wrongEffect;
  // Null here does not mean that nothing was sorted: the bag is already gone and, on a match, paid
  // for.
  if (!effect) return nullptr;
  engine::GameObject* made = engine::Instantiate(effect, transform());
  made->transform()->set_position(transform()->position() + kEffectOffset);
  made->transform()->set_rotation(
      engine::Quaternion(glm::radians(engine::Vector3{kEffectTilt, 0, 0})));
  return made;
}

}  // namespace game
