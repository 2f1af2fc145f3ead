/*
 * Awake takes or adds a 2D body and gives the first push, and FixedUpdate repeats it at each
 * landing until StopJumping's flag makes Land the last one.
 */
#include "game/ui/TutorialHighlightJumper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void TutorialHighlightJumper::Awake() {
  start_ = transform()->position();
  body_ = GetComponent<engine::Rigidbody2D>();
  if (!body_) {
    body_ = gameObject()->AddComponent<engine::Rigidbody2D>();
    // Remembered so that OnDestroy removes a body added here but leaves one the object already
    // had.
    ownBody_ = true;
  }
  body_->bodyType = engine::RigidbodyType2D::Dynamic;
  body_->gravityScale = kGravityScale;
  body_->constraints = engine::RigidbodyConstraints2D::FreezeRotation |
                       engine::RigidbodyConstraints2D::FreezePositionX;
  body_->set_velocity({0, kPushSpeed});
}

void TutorialHighlightJumper::StopJumping() { stopping_ = true; }

void TutorialHighlightJumper::Land() {
  transform()->set_position(start_);
  if (body_) {
    body_->set_velocity({0, 0});
    // A kinematic body ignores gravity, so the object stays at its start instead of falling on.
    body_->bodyType = engine::RigidbodyType2D::Kinematic;
  }
}

void TutorialHighlightJumper::FixedUpdate() {
  if (!jumping_ || !body_) return;
  // The velocity test leaves a body alone that is at the start height but already rising.
  if (transform()->position().y > start_.y || body_->velocity().y > 0) return;
  if (stopping_) {
    jumping_ = false;
    Land();
    return;
  }
  // Put back exactly, or the small drop below the start at each landing could add up.
  transform()->set_position(start_);
  body_->set_velocity({0, kPushSpeed});
}

void TutorialHighlightJumper::OnDestroy() {
  if (!gameObject()) return;
  transform()->set_position(start_);
  if (ownBody_ && body_) engine::Destroy(body_.get());
}

}  // namespace game
