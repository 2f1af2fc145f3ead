#pragma once
// A city menu button that changes the main scene; only its first tap counts.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class CityMenuSceneButton : public engine::Behaviour {
 public:
  std::string SceneName;
  bool Fast = false;
  bool clicked = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
