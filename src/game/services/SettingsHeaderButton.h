#pragma once
// A tab of the settings popup: its highlight and its page.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsHeaderButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ActiveBackground;
  engine::Ref<engine::GameObject> Content;

  void Activate();
  void Inactivate();
  bool IsActive() const;
};

}  // namespace game
