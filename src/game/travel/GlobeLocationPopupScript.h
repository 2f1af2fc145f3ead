#pragma once
// The small panel beside a selected city on the globe: the city's name and
// a way to close it. One per globe scene; not a stacked popup.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/travel/GlobeLocation.h"

namespace game {

class GlobeLocationPinpointScript;

class GlobeLocationPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "GlobeLocationPopup";
  static constexpr const char* kCloseObject = "CloseButton";

  // A city is being shown or about to be; the globe ignores taps meanwhile.
  static bool& IsShowing();
  static GlobeLocationPopupScript* Instance();

  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<GlobeLocationPinpointScript> CurrentPinpoint;
  GlobeLocation Location;

  void SetLocation(const GlobeLocation& l, GlobeLocationPinpointScript* pinpoint,
                   bool withUnlockButton = true);
  void Close();
  // A tap on the panel closes it, except in the monitor mode.
  void Clicked();

  void Awake() override;
  void OnDestroy() override;

  // The panel under `parent`, inactive until a city is shown.
  static GlobeLocationPopupScript* Build(engine::Transform* parent);
};

}  // namespace game
