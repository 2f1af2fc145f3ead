#pragma once
// The start view's review button: one batch request per tap until the
// button is shown again or the batch could not be had.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CommunityControllingController;

class CommunityControlQuestionsButton : public engine::Behaviour {
 public:
  engine::Ref<CommunityControllingController> ControllingController;
  bool isClicked = false;

  void Awake() override;
  void OnEnable() override;
  void Clicked();
};

}  // namespace game
