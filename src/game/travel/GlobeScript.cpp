#include "game/travel/GlobeScript.h"

#include "engine/World.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {
struct GlobeState {
  bool travelling = false;
};
}  // namespace

bool& GlobeScript::Travelling() { return engine::World::Current().State<GlobeState>().travelling; }

// The player has left the city: its counters are final for this visit.
void GlobeScript::Start() { CurrencyManager::LogCityBalance(); }

}  // namespace game
