#pragma once
// The loading cover of the continue offers: shown while the price or a
// purchase is on its way, it takes the taps meant for the buttons below.
// Its animation state machine has the bool "close"; once closed it goes
// away after its close animation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LoadingCover : public engine::Behaviour {
 public:
  static constexpr const char* kCloseParameter = "close";
  static constexpr float kCloseSeconds = 0.25f;

  // Activates the cover with "close" false.
  static void Show(engine::GameObject* cover);
  // Sets "close"; the cover deactivates itself kCloseSeconds later.
  static void Hide(engine::GameObject* cover);
  // Active and not closing.
  static bool Shown(const engine::GameObject* cover);

  void OnEnable() override;
  void Update() override;

 private:
  float closingFor_ = 0;
};

}  // namespace game
