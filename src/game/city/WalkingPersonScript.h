#pragma once
// A walking person of the city. A social-network friend who plays may be
// bound to one; the person then carries that friend's name.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class WalkingPersonScript : public engine::Behaviour {
 public:
  // A walker is being pressed; the city drag waits while it is set.
  static bool& MouseDown();

  // A friend is bound to this person.
  bool AssignedFacebook = false;
  std::string FacebookId;
  std::string FacebookName;

  void SetFacebookFriend(const std::string& facebookId, const std::string& name);
};

}  // namespace game
