#pragma once
// The passport's close button: closing the passport lets the next city
// star be announced again. It alone handles its tap.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class PassportCloseButton : public engine::Behaviour {
 public:
  static constexpr float kShortDelay = 0.04f;

  // The popup or object to close; the popup the button lies in when unset.
  engine::Ref<engine::GameObject> objectToDestroy;
  bool makeShortDelayBeforeDestroying = false;

  // Takes the tap from a close-on-click component of its object.
  void Awake() override;
  // The tap message: clears the star overlay's shown flag and closes the
  // target, a popup through the stack, uncached.
  void Clicked();

 private:
  engine::Routine CloseLater();
  void Close();
};

}  // namespace game
