/*
 * Zooms the question's picture in and out on taps: Start records the resting position and scale
 * that doZoomOut returns to, and Clicked picks the direction from zoomed.
 */
#include "game/quiz/street/SingleQuestionImageZoomScript.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"
#include "game/quiz/QuestionImageZoomScript.h"

namespace game {

void SingleQuestionImageZoomScript::Awake() {
  Handle(messages::kClicked, &SingleQuestionImageZoomScript::Clicked);
}

void SingleQuestionImageZoomScript::Start() {
  originalPosition = transform()->localPosition();
  originalScale = transform()->localScale();
}

void SingleQuestionImageZoomScript::Clicked() {
  engine::PlayerPrefs::SetInt(kFingerSeenKey, 1);
  if (running_.running()) StopCoroutine(running_);
  running_ = StartCoroutine(zoomed ? doZoomOut() : doZoomIn());
  // Flips at once, not when the animation ends, so a tap in mid-zoom reverses it.
  zoomed = !zoomed;
}

void SingleQuestionImageZoomScript::ScaleCollider(float factor) {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->size *= factor;
}

engine::Routine SingleQuestionImageZoomScript::doZoomIn() {
  co_await ZoomPicture(transform(), {0, kZoomInY, kZoomInZ}, {kZoomInScale, kZoomInScale, 1},
                       kZoomSeconds);
  // A zoom-in stopped halfway never gets here, and the flag then keeps the zoom-out that replaces
  // it from halving an undoubled collider.
  if (!colliderDoubled_) ScaleCollider(2);
  colliderDoubled_ = true;
}

engine::Routine SingleQuestionImageZoomScript::doZoomOut() {
  co_await ZoomPicture(transform(), originalPosition, originalScale, kZoomSeconds);
  if (colliderDoubled_) ScaleCollider(0.5f);
  colliderDoubled_ = false;
}

}  // namespace game
