#pragma once
// A check box of the quality panel, bound to one local preferences key: a
// tap flips the stored 0/1 and fires the matching actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsQualityPopupButton : public engine::Behaviour {
 public:
  std::string playerPrefName;
  // What an absent key reads as.
  bool defaultState = true;
  engine::Ref<engine::GameObject> CheckMark;
  std::vector<std::function<void()>> onToggleOn;
  std::vector<std::function<void()>> onToggleOff;

  void Awake() override;
  void Start() override;
  void Clicked();
};

}  // namespace game
