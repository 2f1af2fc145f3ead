/*
 * Reacts to what the runner touches and changes its speed over time through delayed messages.
 * Components on the item decide the outcome: a blocker costs a life and stuns unless a boost is
 * on, a booster raises the speed, and other items pay as gold. StartSpeed and BoostEnd do nothing
 * while the game is paused, when the controller's countdown restores the speed instead.
 */
#include "game/minigames/action/piperunner/PipeGamePlayerCollision.h"

#include "engine/Collision.h"
#include "game/minigames/action/piperunner/PipeGameAudioController.h"
#include "game/minigames/action/piperunner/PipeGameController.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace game {
namespace {
// Effects end by themselves.
constexpr double kEffectSeconds = 2;
}  // namespace

void PipeGamePlayerCollision::Awake() {
  if (!rigid) rigid = GetComponent<engine::Rigidbody>();
  // Delayed calls find their handler by name, so these strings must match those given to Invoke
  // and InvokeRepeating below.
  Handle("SpeedIncrease", &PipeGamePlayerCollision::SpeedIncrease);
  Handle("StartSpeed", &PipeGamePlayerCollision::StartSpeed);
  Handle("BoostEnd", &PipeGamePlayerCollision::BoostEnd);
  Handle("CanCrash", &PipeGamePlayerCollision::CanCrash);
  Handle(engine::kOnTriggerEnter, &PipeGamePlayerCollision::OnTriggerEnter);
}

void PipeGamePlayerCollision::Start() { InvokeRepeating("SpeedIncrease", 1, 1); }

void PipeGamePlayerCollision::FixedUpdate() {
  // A sleeping body reports no contacts.
  if (rigid && rigid->IsSleeping()) rigid->WakeUp();
}

bool PipeGamePlayerCollision::Paused() const { return controller && controller->isPaused; }

void PipeGamePlayerCollision::SpeedIncrease() {
  if (Paused() || !player) return;
  // A runner stopped at 0 is left at 0, so the creep cannot end a stun early.
  if (player->velocity > 0 && player->velocity < kTopCreepSpeed) player->velocity += kSpeedStep;
}

engine::GameObject* PipeGamePlayerCollision::Spawn(const engine::Prefab& effect, engine::Vector3 at,
                                                   engine::Quaternion rotation) {
  if (!effect) return nullptr;
  engine::GameObject* made = engine::Instantiate(effect, transform());
  if (!made) return nullptr;
  // Position and rotation are set in world space after parenting, so the runner's own pose does
  // not shift the effect.
  made->transform()->set_position(at);
  made->transform()->set_rotation(rotation);
  engine::Destroy(made, kEffectSeconds);
  return made;
}

void PipeGamePlayerCollision::OnTriggerEnter(engine::Collider* other) {
  if (!other || !player) return;
  // The collider sits on a child of the item, hence the search through the parents. Triggers that
  // belong to no item are ignored.
  auto* item = other->gameObject()->GetComponentInParent<PipeGameItem>();
  if (!item) return;
  engine::GameObject* itemObject = item->gameObject();
  const engine::Vector3 at = transform()->position();
  if (!itemObject->GetComponent<PipeGameBlocker>()) {
    // A booster touched during a boost must not get in here, or prevVelocity would take the boost
    // speed and BoostEnd would restore that. It is handled as gold instead.
    if (!boosted && itemObject->GetComponent<PipeGameBooster>()) {
      prevVelocity = player->velocity;
      player->velocity = kBoostSpeed;
      boosted = true;
      Invoke("BoostEnd", kBoostSeconds);
      return;
    }
    CollectGold();
    Spawn(goldEffect, at, {1, 0, 0, 0});
    if (auto* audio = PipeGameAudioController::instance()) audio->PlayGoldPickupSound();
    engine::Destroy(itemObject);
    return;
  }
  // The effect takes the blocker's rotation, so it is made before the blocker is destroyed.
  Spawn(destroyWoodEffect, at + kWoodEffectOffset, itemObject->transform()->rotation());
  engine::Destroy(itemObject);
  if (auto* audio = PipeGameAudioController::instance()) audio->PlayCrashSound();
  if (!boosted) HitSomething();
}

void PipeGamePlayerCollision::CollectGold() {
  if (controller) controller->AddGold(controller->SalaryPerItem);
}

void PipeGamePlayerCollision::HitSomething() {
  GameLivesScript* row = controller && controller->CashCounter && controller->CashCounter->GameLives
                             ? controller->CashCounter->GameLives.get()
                             : GameLivesScript::Instance();
  // The last life ends the game at once, which keeps the speed to resume
  // with before the stun takes it.
  if (row) row->RemoveLife(1);
  if (player) {
    player->stunned = true;
    player->velocity = 0;
  }
  Spawn(hitEffect, transform()->position(), {1, 0, 0, 0});
  // The velocity is 0 by now, so StartSpeed resumes at 1 and SpeedIncrease builds it up from
  // there.
  Invoke("StartSpeed", kStunSeconds);
}

void PipeGamePlayerCollision::StartSpeed() {
  if (Paused() || !player) return;
  player->stunned = false;
  player->velocity += 1;
}

void PipeGamePlayerCollision::BoostEnd() {
  if (Paused() || !player) return;
  player->velocity = prevVelocity;
  // boosted stays set for a while after the speed has dropped, so blockers met in that time still
  // break without costing a life.
  Invoke("CanCrash", kImmuneAfterBoost);
}

void PipeGamePlayerCollision::CanCrash() { boosted = false; }

}  // namespace game
