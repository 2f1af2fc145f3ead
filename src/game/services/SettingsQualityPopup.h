#pragma once
// The small animated panel of quality check boxes; closing plays its
// "close" animation before the panel goes.
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace game {

class SettingsQualityPopup : public engine::Behaviour {
 public:
  static constexpr const char* kCloseParameter = "close";
  static constexpr double kCloseSeconds = 0.5;

  void Show();
  void Close();

 private:
  engine::Routine Closing();
  void SetClose(bool value);
};

}  // namespace game
