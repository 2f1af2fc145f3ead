#pragma once
// On a tap, activates the object of that name, optionally hiding the
// button itself.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class SetActiveWithName : public engine::Behaviour {
 public:
  std::string ObjectToSetActive;
  bool setThisButtonInactive = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
