#pragma once
// A category symbol on the wheel (or a job's diploma on its row): a small
// pop when shown, a double pulse when its band is landed on.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class JobSpinnerSymbol : public engine::Behaviour {
 public:
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopSeconds = 0.1f;

  engine::Ref<engine::SpriteRenderer> Sprite;

  void Awake() override;
  // Scale 1.1, then eased out to 1 over 0.1 s.
  void Pop();
  // A ping-pong to 1.1 and back, twice, 0.1 s a leg.
  void SelectedPop();
};

// The two pops on any object's scale.
void PopScale(engine::Transform* target);
void SelectedPopScale(engine::Transform* target);

}  // namespace game
