#pragma once
// Places an object at a viewport point of a camera with one of its edges,
// or its centre, on that point; optionally follows camera and screen
// changes every frame until told to settle.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class PositionScript : public engine::Behaviour {
 public:
  static constexpr const char* kPositioned = "Positioned";

  bool useOrthographicCamera = true;
  bool SetInUpdate = false;
  bool setX = true;
  bool setY = true;
  bool alignRight = false;
  bool alignCenterX = false;
  bool alignBottom = false;
  // The viewport centre in place of (leftPos, topPos).
  bool centerOfScreen = false;
  bool slowDisableSetInUpdate = false;
  float leftPos = 0;
  float topPos = 0;
  float additionalY = 0;
  engine::Ref<engine::Camera> chosenCamera;
  engine::Ref<engine::GameObject> PositionedCallback;

  engine::Vector3 lastPosition{0, 0, 0};
  engine::Vector3 lastObjectPosition{0, 0, 0};

  void setPosition();

  void Start() override;
  void Update() override;

 private:
  void FindCamera();
  engine::Vector3 ViewportPoint() const;
  engine::Routine StopFollowingLater();
};

}  // namespace game
