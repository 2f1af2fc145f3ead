#include "game/city/WalkingPersonScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct WalkingPeopleState {
  bool mouseDown = false;
};
}  // namespace

bool& WalkingPersonScript::MouseDown() {
  return engine::World::Current().State<WalkingPeopleState>().mouseDown;
}

void WalkingPersonScript::SetFacebookFriend(const std::string& facebookId,
                                            const std::string& name) {
  AssignedFacebook = true;
  FacebookId = facebookId;
  FacebookName = name;
}

}  // namespace game
