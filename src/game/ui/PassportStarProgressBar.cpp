/*
 * Maps a share linearly onto the sliced fill sprite's width: 0.5 gives 0.3 + 4.67 * 0.5 = 2.635.
 */
#include "game/ui/PassportStarProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace game {

void PassportStarProgressBar::SetCapacity(float fillFactor) {
  engine::SpriteRenderer* fill =
      Fill ? Fill.get() : gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  // NaN is tested first because a clamp's comparisons do not catch it.
  const float share = std::isnan(fillFactor) ? 0.0f : std::clamp(fillFactor, 0.0f, 1.0f);
  FillFactor = kEmptyWidth + (kFullWidth - kEmptyWidth) * share;
  if (!fill) return;
  fill->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  fill->size.x = FillFactor;
}

}  // namespace game
