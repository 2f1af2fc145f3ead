#pragma once
// Opens a scene on a tap: a popup scene additively, hung under the scene's
// background objects; any other scene in place of the current one.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class SendMessageOpenScene : public engine::Behaviour {
 public:
  static constexpr const char* kBackgroundObjects = "BackgroundObjects";

  std::string sceneToOpen;
  bool isPopUpScene = false;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine OpenPopUpScene(std::string scene);
};

}  // namespace game
