/*
 * While active, each frame's press on the button logs the shared text with a random whole number
 * from 1 to 31, both ends included.
 */
#include "game/activities/SightFacebookShareButton.h"

#include <random>
#include <string>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/activities/SightController.h"

namespace game {

void SightFacebookShareButton::Update() {
  if (!isActive || !SightController::PressedOn(gameObject())) return;
  const int n = std::uniform_int_distribution<int>(1, 31)(engine::World::Current().random());
  engine::Debug::Log(kSharedLog + std::to_string(n));
}

}  // namespace game
