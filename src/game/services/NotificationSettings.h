#pragma once
// The notification check box: local reminders and push messages together.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class NotificationSettings : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> CheckMark;

  void Awake() override;
  void Start() override;
  void Clicked();
};

}  // namespace game
