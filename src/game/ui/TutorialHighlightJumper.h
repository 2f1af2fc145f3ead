#pragma once
// Makes its object jump to draw the eye: a 2D body under light gravity,
// pushed up each time it is back at the height it started from. Asked to
// stop, it stops at its next landing, back where it started.
#include "engine/Behaviour.h"
#include "engine/Rigidbody2D.h"

namespace game {

class TutorialHighlightJumper : public engine::Behaviour {
 public:
  static constexpr float kGravityScale = 0.2f;
  static constexpr float kPushSpeed = 0.8f;

  void StopJumping();
  bool IsJumping() const { return jumping_; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Land();

  engine::Ref<engine::Rigidbody2D> body_;
  engine::Vector3 start_{};
  bool ownBody_ = false;
  bool jumping_ = true;
  bool stopping_ = false;
};

}  // namespace game
