#pragma once
// An invite button: a tap shares the invite link; taps in the next 0.3 s
// are ignored so a double tap shares once.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class FacebookInviteScript : public engine::Behaviour {
 public:
  static constexpr float kClickPause = 0.3f;

  std::string InviteLink;
  bool CanClick = true;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine AllowClickLater();
};

}  // namespace game
