#pragma once
// The city's heads-up display: the currency counters, the city's name and
// the elements other screens aim at. It starts hidden; the city shows it
// once its start-up is done, and a scene change hides it before the
// loading cover comes down. The counters mirror the shared totals, looked
// at every 30th frame.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CityHUD : public engine::Behaviour {
 public:
  static constexpr long kCounterFrames = 30;

  // The HUD of the loaded city, or null.
  static CityHUD* Instance();

  bool hidden = true;
  // HUD elements; any may be absent, and the chest may be inactive.
  engine::Ref<engine::GameObject> Coins;
  engine::Ref<engine::GameObject> Tickets;
  engine::Ref<engine::GameObject> Energy;
  engine::Ref<engine::GameObject> Chest;
  // The counters' numbers and the name of the city shown.
  engine::Ref<engine::TextLabel> CoinsText;
  engine::Ref<engine::TextLabel> TicketsText;
  engine::Ref<engine::TextLabel> EnergyText;
  engine::Ref<engine::TextLabel> CityName;

  // Marks the HUD shown, once; a second call does nothing.
  void Show();
  // Marks the HUD hidden, once; a second call does nothing.
  void Hide();
  // Writes the current totals into the counters.
  void RefreshCounters();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
