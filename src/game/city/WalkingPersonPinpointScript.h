#pragma once
// The pinpoint with a friend's picture above a walker: a click opens the
// friend popup of the walker's friend.
#include "engine/Object.h"
#include "game/city/WalkingPersonPinpointBase.h"

namespace game {

class WalkingPersonScript;

class WalkingPersonPinpointScript : public WalkingPersonPinpointBase {
 public:
  engine::Ref<WalkingPersonScript> Person;

 protected:
  void Click() override;
};

}  // namespace game
