#pragma once
// A button for one fixed language: switches to it, then opens the list.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LanguageSettings;

class LanguageChooser : public engine::Behaviour {
 public:
  engine::Ref<LanguageSettings> Controller;
  std::string LanguageCode;

  void Awake() override;
  void Clicked();
};

}  // namespace game
