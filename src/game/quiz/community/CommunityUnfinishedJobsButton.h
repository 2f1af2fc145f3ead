#pragma once
// The start view's entry to the unfinished-jobs list, with a badge of how
// many jobs wait for the player.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityController;

class CommunityUnfinishedJobsButton : public engine::Behaviour {
 public:
  engine::Ref<CommunityController> Controller;
  engine::Ref<engine::GameObject> UnfishedJobsNumberContainer;
  engine::Ref<engine::TextLabel> UnfishedJobsNumber;

  void Awake() override;
  void Clicked();
};

}  // namespace game
