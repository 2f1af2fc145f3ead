#pragma once
// The city's heads-up display. So far only what a scene change needs of it:
// the live HUD and hiding it before the loading cover comes down.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CityHUD : public engine::Behaviour {
 public:
  // The HUD of the loaded city, or null.
  static CityHUD* Instance();

  bool hidden = false;
  // HUD elements; either may be absent, and the chest may be inactive.
  engine::Ref<engine::GameObject> Energy;
  engine::Ref<engine::GameObject> Chest;

  // Marks the HUD hidden, once; a second call does nothing.
  void Hide();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
