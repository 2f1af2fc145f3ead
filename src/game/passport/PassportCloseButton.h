#pragma once
// The passport's close button: closing the passport lets the next city
// star be announced again.
#include "engine/Behaviour.h"

namespace game {

class PassportCloseButton : public engine::Behaviour {
 public:
  // The tap message: clears the star overlay's shown flag and closes the
  // popup the button lies in.
  void Clicked();
};

}  // namespace game
