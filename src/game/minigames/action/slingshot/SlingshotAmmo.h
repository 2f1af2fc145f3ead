#pragma once
// The two stones beside the slingshot: after a shot the front one moves up
// into the pouch and the one behind it fades in to take its place.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SlingshotAmmo : public engine::Behaviour {
 public:
  static constexpr float kDelay = 0.9f;
  static constexpr float kNextSeconds = 0.49f;
  static constexpr float kFrontSeconds = 0.5f;
  static constexpr engine::Vector3 kFrontAt{2, -2.5f, 0};
  static constexpr engine::Vector3 kBackAt{3, -2.5f, 0};
  static constexpr engine::Vector3 kPouchAt{0, 0, 0};

  engine::Ref<engine::SpriteRenderer> stone0;
  engine::Ref<engine::SpriteRenderer> stone1;

  void GiveAmmo();
  void Reset();

  void Update() override;
};

}  // namespace game
