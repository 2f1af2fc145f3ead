#pragma once
// A destination box of the luggage game. The first touch of a bag sorts
// it: a bag for this box's destination pays the salary per item, any other
// is lost at no cost. Either way the bag goes and an effect shows over the
// box. Touches of anything but a bag are ignored.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"

namespace game {

class LuggageSortingBox : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kEffectOffset{0.1f, 0.8f, 0};
  static constexpr float kEffectTilt = -90;

  std::string dest;
  engine::Prefab scoreEffect;
  engine::Prefab wrongEffect;

  // The effect made, or null when the touch sorted nothing.
  engine::GameObject* Sort(engine::Collider2D* other);

  void Awake() override;

 private:
  void OnTouch(engine::Collider2D* other) { Sort(other); }
};

}  // namespace game
