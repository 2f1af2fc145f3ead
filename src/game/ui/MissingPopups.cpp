/*
 * Checks whether a popup's template or scene can be loaded, and keeps one missing name with its
 * time in per-world state, so a new note replaces the former.
 */
#include "game/ui/MissingPopups.h"

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/ui/PopupsManager.h"

namespace game::missing_popups {
namespace {

struct MissingPopupState {
  std::string name;
  double at = 0;
};

MissingPopupState& S() { return engine::World::Current().State<MissingPopupState>(); }

}  // namespace

bool Available(const std::string& name, bool resourceTemplate) {
  if (resourceTemplate)
    return static_cast<bool>(
        engine::Resources::Load(std::string(PopupsManager::kPrefabFolder) + name));
  return engine::World::Current().scenes().CanLoad(name);
}

void Note(const std::string& name) {
  engine::Debug::LogWarning(kNotInTheGameLog + name);
  S() = {name, engine::Time::time()};
}

std::optional<std::string> Recent() {
  const MissingPopupState& s = S();
  // An empty name means nothing was noted. A note made at 10 s is still returned at 13 s, but not
  // at 13.1.
  if (s.name.empty() || engine::Time::time() - s.at > kToldSeconds) return std::nullopt;
  return s.name;
}

}  // namespace game::missing_popups
