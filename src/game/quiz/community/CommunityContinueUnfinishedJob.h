#pragma once
// Marks the way on to the unfinished jobs in the scene; it holds the hub
// and acts on nothing itself.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CommunityController;

class CommunityContinueUnfinishedJob : public engine::Behaviour {
 public:
  engine::Ref<CommunityController> Controller;
};

}  // namespace game
