#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class TravelTicketsManager : public engine::Behaviour {
 public:
  static TravelTicketsManager* Instance();
  static TravelTicketsManager* Init(int64_t cityId);
  void RenderTicket(const Json& ticketObject, bool renderTicket = true);
};

}  // namespace game
