#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class SightsManager : public engine::Behaviour {
 public:
  static SightsManager* Instance();
  static SightsManager* Init(int64_t cityId);
  void RenderSights(const Json& sightList);
};

}  // namespace game
