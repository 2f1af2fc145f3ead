#pragma once
// Loads a scene additively on a tap; taps within 2 s of it are ignored.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class OpenSceneAdditiveButton : public engine::Behaviour {
 public:
  static constexpr float kBlockSeconds = 2;

  std::string SceneToOpen;
  bool allowClick = true;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine AllowAgain();
};

}  // namespace game
