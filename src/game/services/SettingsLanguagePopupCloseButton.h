#pragma once
// Closes the language list on a tap, which reports the chosen row.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsLanguagePopup;

class SettingsLanguagePopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<SettingsLanguagePopup> SelectPopup;

  void Awake() override;
  void Clicked();
};

}  // namespace game
