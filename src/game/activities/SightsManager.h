#pragma once
// The city's sights: each one bound to the sight place of its order number,
// shown as locked, open or completed.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/JsonReader.h"

namespace game {

class PinPointScript;

class SightsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "SightsManager (cityId: ";
  static constexpr const char* kCityHandlerObject = "CityHandler";

  int64_t cityId = 0;
  // The places the sights are bound to, in the order of the list.
  std::vector<engine::Ref<PinPointScript>> sightPinpoints;

  static SightsManager* Instance();
  static SightsManager* Init(int64_t cityId);
  // Each sight of the list ("id", "order", "status": 0 open, 1 completed,
  // 2 locked) on the sight place of its order, not yet shown; an open sight
  // gets the camera flash. The sign over it (locked, open, check mark)
  // follows the marks the sight's cinematic allows.
  void RenderSights(const Json& sightList);
  // Shows every sight place that is not locked. These two leave a sight
  // alone while its cinematic plays.
  void ShowPinpoints();
  // By day the sights show; at night they fold away.
  void RefreshDayTime();

  void OnDestroy() override;
};

}  // namespace game
