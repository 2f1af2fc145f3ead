#pragma once
// The city scene's controller. So far only the flag the loading cover waits
// for: the city has finished its own start-up.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/Behaviour.h"

namespace game {

class TutorialScript;

class CityController : public engine::Behaviour {
 public:
  // The controller of the loaded city, or null outside a city scene.
  static CityController* Instance();

  bool initiated = false;
  // The city's tutorial, when it has one.
  engine::Ref<TutorialScript> Tutorial;

  // Set by start-up just before it asks for the current scene.
  static bool& FromSplash();
  // Street-question assignments by location id; start-up drops them so the
  // next city builds them anew.
  static std::optional<std::map<int64_t, int>>& LocationQuestions();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
