#pragma once
// The passport's star bar: its fill sprite is drawn sliced, its width
// running from the empty to the full width with the share of stars earned.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class PassportStarProgressBar : public engine::Behaviour {
 public:
  static constexpr float kEmptyWidth = 0.3f;
  static constexpr float kFullWidth = 4.97f;

  // The fill; when unset, the first sprite on the bar or under it.
  engine::Ref<engine::SpriteRenderer> Fill;
  // The width last drawn.
  float FillFactor = kEmptyWidth;

  // Sets the fill from 0 to 1; more counts as 1, less than 0 (or not a
  // number) as 0.
  void SetCapacity(float fillFactor);
};

}  // namespace game
