#include "game/activities/EncountersManager.h"

#include "engine/World.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
struct EncounterState {
  std::optional<Encounter> next;
};
}  // namespace

std::optional<Encounter>& EncountersManager::NextEncounter() {
  return engine::World::Current().State<EncounterState>().next;
}

void EncountersManager::ShowEncounter() {
  if (!NextEncounter()) return;
  PopupsManager::Instance()->ShowPopup(kEncounterPopup, true, false, false, false, true);
}

}  // namespace game
