#pragma once
// Pins an object to a corner, an edge or the centre of a camera's screen,
// with offsets and optional clamps, at the end of every frame or once.
#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace game {

class AnchoredPosition : public engine::Behaviour {
 public:
  static constexpr const char* kNoCameraMessage =
      "AnchoredPosition requires a camera, disabling script";
  enum class Anchor {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
  };

  Anchor anchor = Anchor::TopLeft;
  float xOffset = 0;
  float yOffset = 0;
  engine::Vector2 xClamp{-1000, 1000};
  engine::Vector2 yClamp{-1000, 1000};
  bool clamp = false;
  bool worldMatrix = false;
  bool onlyApplyOnStart = false;
  bool useDefaultCameras = false;
  engine::Ref<engine::Camera> cam;

  void Place();

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
