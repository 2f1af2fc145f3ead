/*
 * Makes the tyre bounce by itself and slam on a tap. Contact with the ground sets the upward speed
 * afresh, and Bounce adds one downward push per contact. Three flags gate the rest: canDown the
 * slam, canPlaySound the bounce's sound and effect, canBeSpiked the loss of a life. Physics2D
 * gravity is shared, so the tyre swaps in its own while it exists.
 */
#include "game/minigames/action/tyre/TyreGameTyre.h"

#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/action/tyre/TyreGameAudioController.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace game {

TyreGameTyre* TyreGameTyre::instance() { return engine::InstanceSlot<TyreGameTyre>().get(); }

void TyreGameTyre::Awake() {
  // Set on activation, so the level controller finds the tyre it has just
  // shown.
  engine::InstanceSlot<TyreGameTyre>() = this;
  Handle(engine::kOnCollisionEnter2D, &TyreGameTyre::OnCollisionEnter2D);
  Handle(engine::kOnCollisionStay2D, &TyreGameTyre::OnCollisionStay2D);
  Handle("CanPlay", &TyreGameTyre::CanPlay);
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
}

void TyreGameTyre::Start() {
  // The old gravity has to be read before it is replaced; started_ tells OnDestroy that there is
  // one to restore.
  startGravity = engine::Physics2D::gravity();
  started_ = true;
  engine::Physics2D::set_gravity(gravity);
  if (rb2d) rb2d->set_velocity({1, 0});
}

void TyreGameTyre::OnDestroy() {
  engine::ReleaseInstanceSlot(this);
  // The gravity of the next scene is not this game's.
  if (started_) engine::Physics2D::set_gravity(startGravity);
}

void TyreGameTyre::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) { canDown = true; }

void TyreGameTyre::OnCollisionStay2D(const engine::Collision2D& collision) {
  // Things centred above the tyre give no bounce. The ground's centre lies 1.5 below its top, so
  // standing on it passes.
  if (!collision.transform || collision.transform->position().y > transform()->position().y) return;
  // Set, not added, so bounces are equal: 8 up against a gravity of 20 lasts 0.8 s and rises 1.6.
  if (rb2d) rb2d->set_velocity({rb2d->velocity().x, jumpforce});
  canDown = true;
  if (!canPlaySound) return;
  if (TyreGameAudioController* audio = TyreGameAudioController::instance())
    audio->PlayBounceSound();
  canPlaySound = false;
  Invoke("CanPlay", kSoundGapSeconds);
  TyreGameLevelController* levels = TyreGameLevelController::instance();
  TyreGameController* game = TyreGameController::instance();
  if (!bounceEffect || !levels || !levels->currentLevelObject || !game) return;
  const float y =
      collision.contactCount() > 0 ? collision.GetContact(0).point.y : transform()->position().y;
  // Parented to the level so that the effect scrolls away with the track.
  engine::GameObject* effect =
      engine::Instantiate(bounceEffect, levels->currentLevelObject->transform());
  effect->transform()->set_position({transform()->position().x + kBounceEffectAhead, y, 0});
  game->particlesToRemove.emplace_back(effect);
}

void TyreGameTyre::CanPlay() {
  // A bounce that made a sound is thus what lets the tyre lose a life again, kSoundGapSeconds
  // later.
  canBeSpiked = true;
  canPlaySound = true;
}

void TyreGameTyre::Bounce() {
  if (!canDown || !rb2d) return;
  rb2d->AddForce({0, -downForce});
  canDown = false;
}

void TyreGameTyre::ResetPosition() {
  transform()->set_position(kResetAt);
  canBeSpiked = true;
}

// Only the track goes back to its start; the tyre is not moved. The first hit takes a life and
// clears canBeSpiked, which CanPlay or ResetPosition sets again.
void TyreGameTyre::Spiked() {
  TyreGameLevelController* levels = TyreGameLevelController::instance();
  if (levels)
    if (TyreGameLevelMovement* track = levels->Movement()) track->ResetPosition();
  // A second hit before the next bounce takes no life, but the track and
  // the tyre go on again all the same: a lives game has no timer to end a
  // stopped track.
  if (canBeSpiked)
    if (TyreGameController* game = TyreGameController::instance())
      if (GameLivesScript* row = game->Lives()) row->RemoveLife(1);
  ShowSprite(true);
  canPlaySound = true;
  canBeSpiked = false;
}

// Only the renderer is switched, so the body, the box and the pending messages carry on while the
// tyre is hidden.
void TyreGameTyre::ShowSprite(bool shown) {
  if (transform()->childCount() == 0) return;
  if (auto* sprite = transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>())
    sprite->set_enabled(shown);
}

bool TyreGameTyre::SpriteShown() const {
  if (transform()->childCount() == 0) return false;
  auto* sprite = transform()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  return sprite && sprite->enabled();
}

}  // namespace game
