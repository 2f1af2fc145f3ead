/*
 * Keeps a map from path to sprite set in the current world's state, so one world's sets are not
 * found in another.
 */
#include "game/city/SpriteSets.h"

#include <map>

#include "engine/World.h"

namespace game {
namespace {
struct SpriteSetRegistry {
  std::map<std::string, SpriteSets::Set> sets;
};
SpriteSetRegistry& Registry() { return engine::World::Current().State<SpriteSetRegistry>(); }
}  // namespace

void SpriteSets::Register(const std::string& path, Set sprites) {
  // Registering a path again replaces its set.
  Registry().sets[path] = std::move(sprites);
}

SpriteSets::Set SpriteSets::LoadAll(const std::string& path) {
  auto& sets = Registry().sets;
  auto it = sets.find(path);
  // The list is copied, but its sprites stay shared with the registry.
  return it == sets.end() ? Set{} : it->second;
}

std::shared_ptr<engine::Sprite> SpriteSets::Find(const Set& sprites, const std::string& name) {
  for (const auto& sprite : sprites)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

}  // namespace game
