#pragma once
// Shows its target on a tap and can tell the rig's orthographic camera to
// stop taking taps.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SendMessageOpen : public engine::Behaviour {
 public:
  static constexpr const char* kInactiveClicks = "inactiveClicks";

  engine::Ref<engine::GameObject> objectToOpen;
  bool inactiveAllClicks = false;

  void Awake() override;
  void Start() override;
  void Clicked();

 private:
  engine::Ref<engine::GameObject> orthographicCamera_;
};

}  // namespace game
