#pragma once
// The button that opens the early-access popup of one city, without the
// star celebration.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class ShowEarlyAccessButton : public engine::Behaviour {
 public:
  std::string LocationId;

  void Clicked();
  void Awake() override;
};

}  // namespace game
