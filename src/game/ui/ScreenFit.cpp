/*
 * Gives the fitting components null, zero or false where a camera, screen height or sprite is
 * missing, so that they can skip their work.
 */
#include "game/ui/ScreenFit.h"

#include <cmath>

#include "engine/World.h"

namespace game {

engine::Camera* ScreenFit::RigCamera(engine::GameObject* go, CameraHandlerCameraType type) {
  CameraHandler* rig = CameraHandler::Instance(go);
  return rig ? rig->GetCamera(type) : nullptr;
}

float ScreenFit::ScreenRatio() {
  const engine::DeviceInfo& d = engine::World::Current().device();
  if (d.screenHeight <= 0) return 0;
  // The casts avoid integer division, which would turn 1920 by 1080 into 1 instead of about 1.78.
  return static_cast<float>(d.screenWidth) / static_cast<float>(d.screenHeight);
}

bool ScreenFit::OwnSize(const engine::SpriteRenderer* sr, engine::Vector2& size) {
  if (!sr || !sr->sprite) return false;
  // The size is written even when the area check below then returns false.
  size = sr->sprite->size();
  return size.x > 0 && size.y > 0;
}

engine::Vector3 ScreenFit::HalfExtents(const engine::GameObject* go) {
  const auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sr ? sr->boundsSize() * 0.5f : engine::Vector3(0, 0, 0);
}

bool ScreenFit::Same(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(a - b) < kEpsilon;
}

bool ScreenFit::Usable(float k) { return std::isfinite(k); }

}  // namespace game
