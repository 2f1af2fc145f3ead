#include "game/quiz/QuestionImageZoomScript.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace game {
namespace {

// The share of the remaining way a zoom step covers.
float Share(double start) {
  return std::clamp(
      static_cast<float>((engine::Time::time() - start) / QuestionImageZoomScript::kZoomSeconds),
      0.0f, 1.0f);
}

}  // namespace

void QuestionImageZoomScript::Awake() { Handle("Clicked", &QuestionImageZoomScript::Clicked); }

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
  if (atRest_) {
    originalPosition = t->localPosition();
    originalScale = t->localScale();
  }
  atRest_ = false;
  const engine::Vector3 toPosition{0, kZoomInY, zoomInZ};
  const engine::Vector3 toScale{kZoomInScale, kZoomInScale, 1};
  const double start = engine::Time::time();
  while (engine::Time::time() - start < kZoomSeconds) {
    const float share = Share(start);
    t->set_localPosition(glm::mix(t->localPosition(), toPosition, share));
    t->set_localScale(glm::mix(t->localScale(), toScale, share));
    co_await engine::NextFrame{};
  }
  t->set_localPosition(toPosition);
  t->set_localScale(toScale);
  if (!colliderDoubled_) ScaleCollider(2);
  colliderDoubled_ = true;
}

engine::Routine QuestionImageZoomScript::doZoomOut() {
  engine::Transform* t = transform();
  if (colliderDoubled_) ScaleCollider(0.5f);
  colliderDoubled_ = false;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < kZoomSeconds) {
    const float share = Share(start);
    t->set_localPosition(glm::mix(t->localPosition(), originalPosition, share));
    t->set_localScale(glm::mix(t->localScale(), originalScale, share));
    co_await engine::NextFrame{};
  }
  t->set_localPosition(originalPosition);
  t->set_localScale(originalScale);
  atRest_ = true;
}

}  // namespace game
