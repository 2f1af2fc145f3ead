#pragma once
// Goes back to the city on a tap or on the back key, once. The back key
// counts only while nothing else is on screen that would take it.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class SendMessageGoToCity : public engine::Behaviour {
 public:
  std::string cityScene;
  bool isInTravelCenter = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Clicked();

 private:
  // No popup, text popup, event page or speech bubble is up.
  static bool NothingUp();
  bool clicked_ = false;
  // NothingUp at the end of the last frame: a popup that took the back key
  // this frame must not let it through to here as well.
  bool quietBefore_ = false;
};

}  // namespace game
