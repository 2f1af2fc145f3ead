/*
 * Moves a target along a path by a fraction kept within 0 to 1, advanced each frame while playing.
 */
#include "engine/PathAnimator.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

void PathAnimator::ReachedEvent::Invoke() const {
  // The copy lets a listener change listeners_ without breaking this loop.
  std::vector<std::function<void()>> run = listeners_;
  for (const auto& fn : run) fn();
}

void PathAnimator::set_pathPosition(float fraction) {
  pathPosition_ = std::clamp(fraction, 0.0f, 1.0f);
  Place();
}

void PathAnimator::Start() {
  if (playOnStart) Play();
}

void PathAnimator::Update() {
  if (!playing_) return;
  float step = duration > 0 ? static_cast<float>(Time::deltaTime()) / duration : 1.0f;
  pathPosition_ = std::min(1.0f, pathPosition_ + step);
  Place();
  if (pathPosition_ < 1) return;
  // Cleared before the listeners run, so they can set it again.
  playing_ = false;
  onReachedEnd.Invoke();
}

void PathAnimator::Place() {
  if (target && path) target->set_position(path->PointAt(pathPosition_));
}

}  // namespace engine
