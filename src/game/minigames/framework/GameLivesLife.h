#pragma once
// One icon of the lives row: its active sprite slides in and fades in when
// the life comes back, slides out and fades out when it is lost. The empty
// slot's sprite stays as it is.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class GameLivesLife : public engine::Behaviour {
 public:
  static constexpr float kSlide = 0.5f;
  static constexpr float kDepth = -0.2f;
  static constexpr float kSeconds = 0.25f;
  static constexpr float kFadeOutDelay = 0.15f;

  engine::Ref<engine::SpriteRenderer> activeSprite;
  engine::Ref<engine::SpriteRenderer> inactiveSprite;
  bool active = true;
  bool horizontal = true;

  // A change plays its effect; no change plays nothing.
  void SetActive(bool activate);

 private:
  void Animate(bool activate);
};

}  // namespace game
