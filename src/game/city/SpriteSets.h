#pragma once
// Named sets of sprites among the app's resources, looked up by path as a
// folder of sprites ("GlobalResources/Markers/Gold"). Kept per world.
#include <memory>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"

namespace game {

class SpriteSets {
 public:
  using Set = std::vector<std::shared_ptr<engine::Sprite>>;

  static void Register(const std::string& path, Set sprites);
  // The set under the path; empty when none is registered.
  static Set LoadAll(const std::string& path);
  // The sprite of that name in the set, or none.
  static std::shared_ptr<engine::Sprite> Find(const Set& sprites, const std::string& name);
};

}  // namespace game
