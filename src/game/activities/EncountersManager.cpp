#include "game/activities/EncountersManager.h"

#include "engine/World.h"

namespace game {
namespace {
struct EncounterState {
  std::optional<Encounter> next;
};
}  // namespace

std::optional<Encounter>& EncountersManager::NextEncounter() {
  return engine::World::Current().State<EncounterState>().next;
}

}  // namespace game
