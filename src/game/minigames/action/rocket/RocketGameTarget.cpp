/*
 * Turns a rocket's touch into a hit: sound, effect, the rocket destroyed, the target switched off
 * and the level told. A part of a multi-rocket has its own branch, where the level is told at once
 * only if no other part remains.
 */
#include "game/minigames/action/rocket/RocketGameTarget.h"

#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "game/minigames/action/rocket/RocketGameAudioController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"
#include "game/minigames/action/rocket/RocketGameMultiRocketPart.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace game {

void RocketGameTarget::Awake() {
  Handle(engine::kOnTriggerEnter2D, &RocketGameTarget::OnTriggerEnter2D);
}

void RocketGameTarget::OnTriggerEnter2D(engine::Collider2D* other) {
  // A target already switched off ignores further touches, so a second rocket cannot hit it again.
  if (!other || !gameObject()->activeInHierarchy()) return;
  engine::GameObject* hit = other->gameObject();
  auto* rocket = hit->GetComponent<RocketGameRocket>();
  if (!rocket) return;
  if (RocketGameAudioController* audio = RocketGameAudioController::instance())
    audio->PlayTargetHitSound();
  engine::Transform* parent = transform()->parent();
  RocketGameLevel* level = parent ? parent->gameObject()->GetComponent<RocketGameLevel>() : nullptr;
  // Parts derive from RocketGameRocket, so the look-up above accepts them too and the cast tells
  // them apart.
  if (auto* part = dynamic_cast<RocketGameMultiRocketPart*>(rocket)) {
    gameObject()->SetActive(false);
    engine::Destroy(hit);
    HitEffect();
    RocketGameMultiRocket* carrier = part->Carrier();
    // The hit part may still be on the list, hence 1 and not 0. With two listed, another part is
    // left and the check waits for it.
    if (level && carrier && carrier->childRockets.size() <= 1) level->TargetDestroyed();
    return;
  }
  engine::Destroy(hit);
  HitEffect();
  if (level) level->TargetDestroyed();
  gameObject()->SetActive(false);
}

void RocketGameTarget::HitEffect() {
  if (!hitEffect) return;
  engine::GameObject* effect = engine::Instantiate(hitEffect);
  effect->transform()->set_position(transform()->position());
  engine::Destroy(effect, RocketGameRocket::kEffectSeconds);
}

}  // namespace game
