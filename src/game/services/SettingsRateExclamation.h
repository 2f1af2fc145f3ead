#pragma once
// The reminder mark on the rating row, shown until this app version has
// been rated.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsRateExclamation : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Exclamation;

  void Start() override;
};

}  // namespace game
