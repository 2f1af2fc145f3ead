#pragma once
// Reads the result bundle in the city once and turns its keys into popups,
// reveals, rewards and refreshes, in a fixed order; then drops the bundle.
// Refresh runs another pass, so results put while the city stays loaded are
// dispatched too.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/ParameterPassing.h"

namespace game {

class CityController;

class ParametersManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ParametersManager";
  static constexpr const char* kStartLog = "ParametersManager start";
  static constexpr const char* kEventRewardUnreadableLog =
      "Event reward result skipped: its ids or result do not read as numbers";

  // The dispatcher of the city that started last, or null.
  static ParametersManager* Instance();
  // Creates the dispatcher under the city's root object; the city calls it
  // while it starts.
  static ParametersManager* Init(CityController* city);

  engine::Ref<CityController> City;

  // Runs another pass over the result bundle.
  void Refresh();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckParameters();
  // Handles the first exclusive result the copy holds.
  engine::Routine Exclusive(const Bundle& results);
  // Handles every cumulative result the copy holds; sets itemRevealed when
  // an item was revealed.
  engine::Routine Cumulative(const Bundle& results, bool& itemRevealed);
  void SaveEventReward(const Bundle& results);
  void EarnedCash(const Bundle& results);
  void ShowHint();
};

}  // namespace game
