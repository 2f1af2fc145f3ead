#pragma once
// Pins where the finger lets go on the board, each turned at random; none
// left of x = -5 or in the top right corner, where the buttons sit.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class BouncingBallCannon;

class BouncingBallPinPlacement : public engine::Behaviour {
 public:
  static constexpr float kLeftEdge = -5;
  static constexpr float kCornerX = 5;
  static constexpr float kCornerY = 3.4f;

  // Whether a release at that world point may place a pin.
  static bool Accepts(engine::Vector2 point);

  engine::Prefab pin;
  engine::Ref<engine::Transform> pinParent;
  engine::Ref<BouncingBallCannon> cannon;
  bool canPlace = false;

  // A pin at (x, y, 0) under the pin parent, turned by a whole number of
  // degrees; null when the point is refused.
  engine::GameObject* PlaceAt(engine::Vector2 point);
  // Opens placing again after a tap on the clear button, when it was open.
  void CanPlace();
  // Shuts placing for a moment, so that the tap on the clear button places
  // no pin.
  void HoldBack(float seconds);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool heldBack_ = false;
};

}  // namespace game
