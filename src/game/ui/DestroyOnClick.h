#pragma once
// Closes its target when its object is tapped ("Clicked"): a popup goes
// through the popup stack (cached when it asks for it, never while it may
// not be closed); anything else is destroyed.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class DestroyOnClick : public engine::Behaviour {
 public:
  static constexpr const char* kBackpackPopup = "BackpackPopUpScene";
  static constexpr float kShortDelay = 0.04f;

  engine::Ref<engine::GameObject> objectToDestroy;
  bool makeShortDelayBeforeDestroying = false;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine DestroyLater();
  void DestroyTarget();
};

}  // namespace game
