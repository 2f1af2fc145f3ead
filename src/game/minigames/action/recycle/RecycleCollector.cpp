/*
 * Turns the bin's sprite white after a delay, with one reset pending at a time: a new call stops
 * the running wait and starts it over.
 */
#include "game/minigames/action/recycle/RecycleCollector.h"

namespace game {

engine::SpriteRenderer* RecycleCollector::Sprite() const {
  return GetComponent<engine::SpriteRenderer>();
}

void RecycleCollector::resetColor() {
  if (reset_.running()) StopCoroutine(reset_);
  reset_ = StartCoroutine(resetColorTimeout());
}

engine::Routine RecycleCollector::resetColorTimeout() {
  co_await engine::WaitForSeconds(kTintSeconds);
  if (engine::SpriteRenderer* sprite = Sprite()) sprite->set_color({1, 1, 1, 1});
}

}  // namespace game
