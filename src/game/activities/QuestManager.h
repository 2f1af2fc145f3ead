#pragma once
// The city's quest: the character whose quest place the player taps.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

class QuestManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "QuestManager (cityId: ";
  static constexpr const char* kCityHandlerObject = "CityHandler";

  int64_t cityId = 0;
  // The active quest's id; 0 without one.
  int64_t questId = 0;
  // The character of the active quest, under which its quest place lies.
  engine::Ref<engine::GameObject> ActivePinPoint;

  static QuestManager* Instance();
  // Makes the city's quest manager under the city's handler object.
  static QuestManager* Init(int64_t cityId);
  // Binds the quest object's quest ("id") to the city's quest place; an
  // object without a quest leaves the city without an active one.
  void RenderQuest(const Json& baseObject);

  void OnDestroy() override;
};

}  // namespace game
