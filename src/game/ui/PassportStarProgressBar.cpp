#include "game/ui/PassportStarProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace game {

void PassportStarProgressBar::SetCapacity(float fillFactor) {
  engine::SpriteRenderer* fill = Fill ? Fill.get() : GetComponent<engine::SpriteRenderer>();
  if (!fill) return;
  const float share = std::isnan(fillFactor) ? 0.0f : std::clamp(fillFactor, 0.0f, 1.0f);
  fill->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  fill->size.x = kEmptyWidth + (kFullWidth - kEmptyWidth) * share;
}

}  // namespace game
