#pragma once
// Closes the quality panel on a tap.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsQualityPopup;

class SettingsQualityPopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<SettingsQualityPopup> SelectPopup;

  void Awake() override;
  void Clicked();
};

}  // namespace game
