#pragma once
// Tap dispatch: a short press and release of the primary pointer becomes a
// 2D hit test, and the tapped object gets the named message "Clicked".
// While the tutorial, a loading cover or an activity report blocks input,
// only the guide's speech, its bubbles, the highlight overlay and the
// highlighted objects get taps; the error popup always does.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "game/common/Messages.h"

namespace game {

class RaycastHandler : public engine::Behaviour {
 public:
  static constexpr const char* kClicked = messages::kClicked;
  // A press and release this far apart (world units) or more is a drag.
  static constexpr float kDragThreshold = 0.4f;

  bool mouseButtonDown = false;
  engine::Ref<engine::Camera> orthographicCamera;
  engine::Vector3 startPosition{0, 0, 0};

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 PointerWorld() const;
  bool InputBlocked() const;
};

}  // namespace game
