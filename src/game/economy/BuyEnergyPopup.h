#pragma once
// The energy-refill popup; for now the free refill a video pays.
#include "engine/Behaviour.h"

namespace game {

class BuyEnergyPopup : public engine::Behaviour {
 public:
  // The open screen, or null.
  static BuyEnergyPopup* Instance();
  // Set by whoever opens the popup because energy ran short rather than at
  // the player's wish.
  static bool& AUTO();

  void Awake() override;
  // Pays a refill video: counts today's video.
  void GrantFree();
};

}  // namespace game
