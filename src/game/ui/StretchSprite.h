#pragma once
// Stretches a sprite to the view's width, height or both, at once when
// enabled and then every second.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"

namespace game {

class StretchSprite : public engine::Behaviour {
 public:
  static constexpr const char* kNoCameraMessage =
      "StretchSprite requires a camera, disabling script";
  static constexpr const char* kResize = "Resize";
  enum class Stretch { WIDTH = 0, HEIGHT = 1, BOTH = 2 };

  engine::Ref<engine::Camera> cam;
  Stretch stretch = Stretch::BOTH;
  engine::Vector3 offsetScale{0, 0, 0};
  bool fitEverything = true;
  bool useDefaultCameras = false;
  engine::Ref<engine::SpriteRenderer> sr;

  void Resize();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace game
