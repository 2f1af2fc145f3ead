#pragma once
// Holds the start buttons back while the intro animation plays: they are
// hidden when its object is enabled and shown at the animation's end event
// `IntroFinished`, which also deactivates this object.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class MiniGameIntroScript : public engine::Behaviour {
 public:
  static constexpr const char* kIntroFinishedEvent = "IntroFinished";

  engine::Ref<engine::GameObject> StartButtons;

  void IntroFinished();
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
