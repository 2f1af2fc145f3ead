#pragma once
// The city's sights: each one bound to the sight place of its order number,
// shown as locked, open or completed. A sight opens when the one before it
// in the list is completed; the first is open from the start.
#include <cstdint>
#include <string>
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
  static constexpr const char* kSightsScript = "get_sights.php";
  static constexpr const char* kPlayedSightPref = "PlayedSight_";

  int64_t cityId = 0;
  // The places the sights are bound to, in the order of the list.
  std::vector<engine::Ref<PinPointScript>> sightPinpoints;
  // Until the first list is drawn the marks follow the states; later lists
  // leave them to the sights' cinematics.
  bool firstLoad = true;

  static SightsManager* Instance();
  static SightsManager* Init(int64_t cityId);
  // Each sight of the list ("id", "completed", "order_number") on the sight
  // place of its order number, judged against the entry before it: open
  // after a completed one, locked after one that is not. An open sight gets
  // the camera flash. An entry without an order number is passed over.
  void RenderSights(const Json& sightList);
  // Reads the city's sights again from the backend and draws them.
  void RefreshSights();
  // The first highlighted sight not yet played today; none when every one
  // was.
  engine::GameObject* NextPinpoint() const;
  static std::string PlayedKey(int64_t sightId, int64_t day);
  // Shows every sight place that is not locked. These two leave a sight
  // alone while its cinematic plays.
  void ShowPinpoints();
  // By day the sights show; at night they fold away.
  void RefreshDayTime();

  void OnDestroy() override;
};

}  // namespace game
