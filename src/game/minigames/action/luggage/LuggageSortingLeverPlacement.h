#pragma once
// Places its object at a point of the view (viewport leftPos, topPos) on
// its first frame, its renderer's edge or middle at that point as the
// alignment flags say, and then tells PositionedCallback "Positioned".
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class LuggageSortingLeverPlacement : public engine::Behaviour {
 public:
  static constexpr const char* kPositioned = "Positioned";

  // Used only when the scene has no camera rig.
  engine::Ref<engine::Camera> cam;
  bool useOrthographicCamera = true;
  bool setY = true;
  bool setX = true;
  bool alignRight = false;
  bool alignCenterX = false;
  bool alignBottom = false;
  float topPos = 0;
  float leftPos = 0;
  engine::Vector3 lastPosition{0, 0, 0};
  engine::Ref<engine::Camera> chosenCamera;
  engine::Ref<engine::GameObject> PositionedCallback;

  void setPosition();

  void Start() override;
};

}  // namespace game
