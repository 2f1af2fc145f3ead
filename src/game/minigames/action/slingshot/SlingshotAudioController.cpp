/*
 * Plays a source only if it is set, with the shot's clip drawn from the world's random generator.
 */
#include "game/minigames/action/slingshot/SlingshotAudioController.h"

#include <random>

#include "engine/World.h"

namespace game {

void SlingshotAudioController::PlayStretchSound() {
  if (stretch) stretch->Play();
}

void SlingshotAudioController::PlayShootSound() {
  if (!shoot || shootSounds.empty()) return;
  // Both bounds are inclusive; on an empty list size() - 1 would wrap around, hence the check
  // above.
  const auto pick = std::uniform_int_distribution<size_t>(
      0, shootSounds.size() - 1)(engine::World::Current().random());
  shoot->clip = shootSounds[pick];
  shoot->set_volume(1);
  shoot->Play();
}

void SlingshotAudioController::PlayBalloonPopSound() {
  if (balloonPop) balloonPop->Play();
}

}  // namespace game
