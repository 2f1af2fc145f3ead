#pragma once
// The globe's travel history: the player's past legs, drawn as lines of
// small dots on the globe's surface, one look per transport with a marker
// on every fifth dot. The drawing waits hidden; the history button fades
// it in and out.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AlphaScript;

class GlobeShowTripButton : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ShowTripButton";
  static constexpr const char* kHideTrips = "HideTrips";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHideAfterSeconds = 0.6f;

  engine::Ref<AlphaScript> TripObject;
  bool shown = false;

  void Clicked();
  void HideTrips();
  void Awake() override;
};

}  // namespace game
