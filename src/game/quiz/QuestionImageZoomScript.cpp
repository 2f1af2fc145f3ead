/*
 * Moves and scales a picture between its resting place and an enlarged one, with one coroutine at
 * a time. Taps and ZoomOut both go through Run, which stops the zoom under way before starting the
 * next. The flags atRest_ and colliderDoubled_ outlive a stopped coroutine, so the next one knows
 * what was left half done.
 */
#include "game/quiz/QuestionImageZoomScript.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/Messages.h"

namespace game {

engine::Routine ZoomPicture(engine::Transform* t, engine::Vector3 position, engine::Vector3 scale,
                            float seconds, bool worldPosition) {
  const double start = engine::Time::time();
  const auto place = [t, worldPosition](engine::Vector3 at) {
    if (worldPosition)
      t->set_position(at);
    else
      t->set_localPosition(at);
  };
  while (engine::Time::time() - start < seconds) {
    const float share =
        std::clamp(static_cast<float>((engine::Time::time() - start) / seconds), 0.0f, 1.0f);
    // The mix starts from the current place, not the first one, so shares add up: with 1 unit to
    // go, frames at 0.25 and 0.5 leave 0.75 and then 0.375.
    place(glm::mix(worldPosition ? t->position() : t->localPosition(), position, share));
    t->set_localScale(glm::mix(t->localScale(), scale, share));
    co_await engine::NextFrame{};
  }
  place(position);
  t->set_localScale(scale);
}

void QuestionImageZoomScript::Awake() {
  Handle(messages::kClicked, &QuestionImageZoomScript::Clicked);
}

void QuestionImageZoomScript::Clicked() {
  engine::PlayerPrefs::SetInt(kFingerSeenKey, 1);
  Run(zoomed ? doZoomOut() : doZoomIn());
  zoomed = !zoomed;
}

void QuestionImageZoomScript::ZoomOut() {
  if (!zoomed) return;
  Run(doZoomOut());
  zoomed = false;
}

// A quick second tap turns the running zoom round instead of racing it, so
// the picture always comes back to where it was first found.
void QuestionImageZoomScript::Run(engine::Routine routine) {
  if (running_.running()) StopCoroutine(running_);
  running_ = StartCoroutine(std::move(routine));
}

void QuestionImageZoomScript::ScaleCollider(float factor) {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->size *= factor;
}

engine::Routine QuestionImageZoomScript::doZoomIn() {
  engine::Transform* t = transform();
  // Saved only at rest: a zoom-in that interrupts a zoom-out would otherwise record a halfway
  // place as the original.
  if (atRest_) {
    originalPosition = t->localPosition();
    originalScale = t->localScale();
  }
  atRest_ = false;
  co_await ZoomPicture(t, {0, kZoomInY, zoomInZ}, {kZoomInScale, kZoomInScale, 1}, kZoomSeconds);
  if (!colliderDoubled_) ScaleCollider(2);
  colliderDoubled_ = true;
}

engine::Routine QuestionImageZoomScript::doZoomOut() {
  // A zoom-in stopped early never doubled the collider, and halving it then would leave it smaller
  // than it began.
  if (colliderDoubled_) ScaleCollider(0.5f);
  colliderDoubled_ = false;
  co_await ZoomPicture(transform(), originalPosition, originalScale, kZoomSeconds);
  atRest_ = true;
}

}  // namespace game
