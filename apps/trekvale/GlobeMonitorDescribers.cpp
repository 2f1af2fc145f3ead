/*
 * Tells the globe's monitor mode as one header line and provides the way into it.
 * OpenGlobeMonitorInCity switches the mode on and leaves a helper object behind, which loads the
 * globe once a city is ready. From then on GlobeMonitorLines reads the monitor's labels and the
 * city it is showing.
 */
#include "GlobeMonitorDescribers.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/city/CityController.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeMonitor.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/SceneLoadingScript.h"

namespace trekvale {
namespace {

// Waits for the first city to be in, then opens the globe, once.
class GlobeMonitorOpener : public engine::Behaviour {
 public:
  // Checks again on each update until the city is initiated. Destroying its own object after the
  // load call is what keeps it from asking again.
  void Update() override {
    game::CityController* city = game::CityController::Instance();
    if (!city || !city->initiated) return;
    game::SceneLoadingScript::Load(game::GlobeScript::kSceneName, false, false);
    engine::Destroy(gameObject());
  }
};

}  // namespace

std::vector<std::string> GlobeMonitorLines() {
  game::GlobeMonitor* monitor = engine::FindObjectOfType<game::GlobeMonitor>();
  if (!game::GlobeScript::MONITOR || !monitor || !monitor->Globe || !monitor->Globe->Loaded)
    return {};
  auto text = [](const engine::Ref<engine::TextLabel>& label) {
    return label ? label->text : std::string();
  };
  std::string line = "Monitor: " + text(monitor->PlayersNowText) + ", " +
                     text(monitor->PlayersTodayText) + ", " +
                     text(monitor->PlayersActiveTodayText) + "; ";
  // A zero id means no city is being shown, and so does an anchor without a location: both read
  // "between cities".
  const game::GlobeLocationScript* shown =
      monitor->showingId ? monitor->Globe->FindAnchor(monitor->showingId) : nullptr;
  if (shown && shown->Location)
    line += "showing " + shown->Location->Name + " (" +
            std::to_string(shown->Location->CurrentUsers) + " players)";
  else
    line += "between cities";
  return {line};
}

void AddGlobeMonitorDescribers(TextView& view) { view.AddHeader(GlobeMonitorLines); }

void OpenGlobeMonitorInCity() {
  game::GlobeScript::MONITOR.Set(true);
  engine::GameObject* opener = engine::GameObject::Create("GlobeMonitorOpener");
  opener->AddComponent<GlobeMonitorOpener>();
  // Keeps the opener alive across scene changes, so it can be created before the city's scene is
  // loaded.
  engine::DontDestroyOnLoad(opener);
}

}  // namespace trekvale
