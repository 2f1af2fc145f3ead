#pragma once
// A job category's picture, as the newspaper's template pairs them.
#include <cstdint>
#include <memory>

#include "engine/SpriteRenderer.h"

namespace game {

struct JobCategoryIdSprite {
  int64_t Id = 0;
  std::shared_ptr<engine::Sprite> Sprite;
};

}  // namespace game
