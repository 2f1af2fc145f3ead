#pragma once
// Destroys its target when its object is tapped ("Clicked").
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class DestroyOnClick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objectToDestroy;
  bool makeShortDelayBeforeDestroying = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
