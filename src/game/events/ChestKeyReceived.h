#pragma once
// The key-found animation of the key chests. For now it shows the key where
// it was found and goes again; its flight to the HUD's chest button and the
// report of the key come with the chests.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

class ChestKeyReceived : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Chests/ChestKeyReceived";
  static constexpr const char* kObjectName = "ChestKeyReceived";
  // The key is drawn in front of the city.
  static constexpr float kDepth = -9;
  // The whole animation, from its start to its end.
  static constexpr double kLifetime = 4;

  // Makes a copy of the template at the position's x and y; null when the
  // template is missing.
  static ChestKeyReceived* Show(engine::Vector3 position);
  static engine::GameObject* BuildTemplate();

  void Start() override;
};

}  // namespace game
