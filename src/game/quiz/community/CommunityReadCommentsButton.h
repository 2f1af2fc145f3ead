#pragma once
// Opens the reviewers' comments on the declined question in hand.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace game {

class CommunityController;

class CommunityReadCommentsButton : public engine::Behaviour {
 public:
  engine::Ref<CommunityController> Controller;
  std::vector<std::string> Comments;

  void Awake() override;
  void Clicked();
};

}  // namespace game
