#pragma once
// The pinpoint with a friend's picture above a walker: a click opens the
// friend popup of the walker's friend.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/city/WalkingPersonPinpointBase.h"

namespace game {

class WalkingPersonScript;

class WalkingPersonPinpointScript : public WalkingPersonPinpointBase {
 public:
  engine::Ref<WalkingPersonScript> Person;

  // Filled in by the passport, which owns the friend popup.
  struct Hooks {
    std::function<void(const std::string& friendId, engine::Vector3 startPosition)> openFriendPopup;
  };
  static Hooks& hooks();

 protected:
  void Click() override;
};

}  // namespace game
