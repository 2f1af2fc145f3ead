#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class QuestManager : public engine::Behaviour {
 public:
  static QuestManager* Instance();
  static QuestManager* Init(int64_t cityId);
  void RenderQuest(const Json& baseObject);
};

}  // namespace game
