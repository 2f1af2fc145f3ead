#pragma once
// The trial scene's starter: on its first frame it puts a sample job into
// the parameter bundle and opens the job quiz on it.
#include "engine/Behaviour.h"

namespace game {

class CityDiplomaTest : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
