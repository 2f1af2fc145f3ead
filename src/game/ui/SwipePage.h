#pragma once
// One page of a swipe list: a tap scrolls to it, and with ScrollZoom it
// shrinks the farther it is from the centre.
#include "engine/Behaviour.h"
#include "game/common/Messages.h"

namespace game {

class SwipePagesScript;

class SwipePage : public engine::Behaviour {
 public:
  static constexpr const char* kClicked = messages::kClicked;
  // World x at which a zooming page would shrink to nothing.
  static constexpr float kZoomRange = 30;

  engine::Ref<SwipePagesScript> SwipeController;
  bool ScrollZoom = false;

  SwipePage();
  void Clicked();
  void Update() override;
};

}  // namespace game
