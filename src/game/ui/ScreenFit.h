#pragma once
// Shared reads of the screen-fitting components: the rig's cameras, the
// screen ratio and a sprite's own size, each of which may be missing.
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"

namespace game {

class ScreenFit {
 public:
  static constexpr float kEpsilon = 0.00001f;

  // The camera of the rig that serves the object, or null.
  static engine::Camera* RigCamera(
      engine::GameObject* go,
      CameraHandlerCameraType type = CameraHandlerCameraType::OrthographicCamera);
  // Screen width over height in pixels; 0 for a screen of no height.
  static float ScreenRatio();
  // The sprite's size at scale 1, or false when there is no sprite or it
  // has no area to scale against.
  static bool OwnSize(const engine::SpriteRenderer* sr, engine::Vector2& size);
  // Half the world bounds of the object's sprite; zero without one.
  static engine::Vector3 HalfExtents(const engine::GameObject* go);
  static bool Same(const engine::Vector3& a, const engine::Vector3& b);
  // A scale factor that came from a real division: finite.
  static bool Usable(float k);
};

}  // namespace game
