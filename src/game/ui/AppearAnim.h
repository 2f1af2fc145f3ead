#pragma once
// Staggered appearance: each time it is enabled the content hides and shows
// again after a delay set by its place in the list.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AppearAnim : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.15f;

  int Order = 0;
  engine::Ref<engine::GameObject> Content;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Show();
};

}  // namespace game
