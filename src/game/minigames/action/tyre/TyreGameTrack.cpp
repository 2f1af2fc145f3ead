/*
 * Handles what the tyre runs into: a spike, the goal or the trigger under the track. Spike and
 * goal stop the scroll by setting the track's speed to 0, hide the tyre's sprite and finish later
 * through delayed messages, while a fall is settled at once. Lives and pay go through
 * TyreGameController, and effects are listed there so that EndGame can destroy them.
 */
#include "game/minigames/action/tyre/TyreGameTrack.h"

#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "game/minigames/action/tyre/TyreGameAudioController.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace game {
namespace {

TyreGameLevelMovement* Track() {
  TyreGameLevelController* levels = TyreGameLevelController::instance();
  return levels ? levels->Movement() : nullptr;
}

void Keep(engine::GameObject* effect) {
  if (TyreGameController* game = TyreGameController::instance())
    game->particlesToRemove.emplace_back(effect);
}

}  // namespace

TyreGameTyre* TyreOf(const engine::Collider2D* collider) {
  if (!collider) return nullptr;
  return collider->gameObject()->GetComponent<TyreGameTyre>();
}

void TyreGameSpike::Awake() {
  Handle(engine::kOnTriggerEnter2D, &TyreGameSpike::OnTriggerEnter2D);
  Handle("SpikeTyre", &TyreGameSpike::SpikeTyre);
  Handle("OffCooldown", &TyreGameSpike::OffCooldown);
}

// A hit runs on two clocks: after 1 s SpikeTyre restarts the track and may take a life, and after
// 1.55 s this spike can hit again. Touches in between are ignored.
void TyreGameSpike::OnTriggerEnter2D(engine::Collider2D* other) {
  TyreGameTyre* hit = TyreOf(other);
  if (!hit || cooldown) return;
  tyre = hit;
  cooldown = true;
  if (hit->deathEffect) {
    engine::GameObject* effect = engine::Instantiate(hit->deathEffect, transform());
    effect->transform()->set_position(hit->transform()->position());
    Keep(effect);
  }
  hit->ShowSprite(false);
  // While this is false the tyre goes on bouncing without sound or bounce effect.
  hit->canPlaySound = false;
  if (TyreGameLevelMovement* track = Track()) track->speed = 0;
  if (TyreGameAudioController* audio = TyreGameAudioController::instance())
    audio->PlaySpikedSound();
  Invoke("SpikeTyre", kSpikeSeconds);
  Invoke("OffCooldown", kCooldownSeconds);
}

void TyreGameSpike::SpikeTyre() {
  if (tyre) tyre->Spiked();
}

void TyreGameSpike::OffCooldown() { cooldown = false; }

void TyreGameGoal::Awake() {
  Handle(engine::kOnTriggerEnter2D, &TyreGameGoal::OnTriggerEnter2D);
  Handle("LevelComplete", &TyreGameGoal::LevelComplete);
}

void TyreGameGoal::OnTriggerEnter2D(engine::Collider2D* other) {
  TyreGameTyre* tyre = TyreOf(other);
  if (!tyre) return;
  // With its box off the tyre cannot set off the goal again, nor lose a life by falling into the
  // bottom trigger.
  if (auto* box = tyre->GetComponent<engine::BoxCollider2D>()) box->set_enabled(false);
  tyre->ShowSprite(false);
  if (TyreGameLevelMovement* track = Track()) track->speed = 0;
  if (tyreSprite) {
    extraTyre = engine::Instantiate(tyreSprite, transform());
    extraTyre->transform()->set_position(tyre->transform()->position());
  }
  // Both routines read extraTyre, so the copy is made first; without one they skip their loops and
  // the goal still pays.
  StartCoroutine(MoveExtraTyre());
  StartCoroutine(ScaleDownExtraTyre());
  if (TyreGameAudioController* audio = TyreGameAudioController::instance()) {
    audio->PlayTyreAtGoal();
    audio->PlayWrenchSound();
  }
}

// Each frame covers a share of the distance left, deltaTime times moveSpeed: at 1/60 s that is
// 1/15, so from 1 away the copy is at 0.93, then 0.87. It slows without quite arriving, hence the
// 0.05 that ends the loop; pay and the next level wait for that.
engine::Routine TyreGameGoal::MoveExtraTyre() {
  while (extraTyre && goalPos &&
         glm::distance(extraTyre->transform()->position(), goalPos->position()) > kArrivedWithin) {
    engine::Transform* copy = extraTyre->transform();
    const engine::Vector3 step = (goalPos->position() - copy->position()) *
                                 static_cast<float>(engine::Time::deltaTime()) * moveSpeed;
    copy->set_position(copy->position() + step);
    co_await engine::NextFrame{};
  }
  TyreGameController* game = TyreGameController::instance();
  if (goalEffect && extraTyre) {
    engine::GameObject* effect = engine::Instantiate(goalEffect, transform());
    effect->transform()->set_position(extraTyre->transform()->position());
    Keep(effect);
  }
  if (TyreGameAudioController* audio = TyreGameAudioController::instance())
    audio->PlayLevelCompleteSound();
  if (game) {
    game->AddGold(game->SalaryPerItem);
    if (GameLivesScript* row = game->Lives()) row->AddLife(kLivesBack);
  }
  Invoke("LevelComplete", kNextLevelSeconds);
}

engine::Routine TyreGameGoal::ScaleDownExtraTyre() {
  while (extraTyre && extraTyre->transform()->localScale().x > kSmallestScale) {
    engine::Transform* copy = extraTyre->transform();
    const float by = static_cast<float>(engine::Time::deltaTime()) * 0.05f * scaleSpeed;
    engine::Vector3 scale = copy->localScale();
    scale.x -= by;
    scale.y -= by;
    copy->set_localScale(scale);
    co_await engine::NextFrame{};
  }
}

// The tyre gets its box back before NextLevel puts it above the new ground, or it would fall
// through. NextLevel may end the game instead; the sprite is switched on again either way.
void TyreGameGoal::LevelComplete() {
  TyreGameTyre* tyre = TyreGameTyre::instance();
  if (tyre)
    if (auto* box = tyre->GetComponent<engine::BoxCollider2D>()) box->set_enabled(true);
  if (TyreGameLevelController* levels = TyreGameLevelController::instance()) levels->NextLevel();
  if (tyre) tyre->ShowSprite(true);
}

void TyreGameBottomCollider::Awake() {
  Handle(engine::kOnTriggerEnter2D, &TyreGameBottomCollider::OnTriggerEnter2D);
}

// Unlike a spike, a fall takes its life with no delay and no canBeSpiked test.
void TyreGameBottomCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  TyreGameTyre* tyre = TyreOf(other);
  if (!tyre) return;
  if (TyreGameController* game = TyreGameController::instance())
    if (GameLivesScript* row = game->Lives()) row->RemoveLife(1);
  tyre->ResetPosition();
  if (TyreGameLevelMovement* track = Track()) track->ResetPosition();
}

}  // namespace game
