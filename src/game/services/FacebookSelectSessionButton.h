#pragma once
// One choice of the progress dialog.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/services/Trekvale.h"

namespace game {

class FacebookSelectSession;

class FacebookSelectSessionButton : public engine::Behaviour {
 public:
  FbConnectType ConnectType = FbConnectType::Unknown;
  engine::Ref<FacebookSelectSession> SelectSession;

  void Awake() override;
  void Clicked();
};

}  // namespace game
