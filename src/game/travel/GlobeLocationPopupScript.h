#pragma once
// The small panel beside a selected city on the globe: its name, the stars
// it needs against his, and what he can do there: unlock it for tickets,
// travel there now for coins, nothing (his own city) or wait (coming
// soon). A city in early access opens the early-access popup over it. One
// per globe scene; not a stacked popup.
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
  static constexpr const char* kUnlockObject = "UnlockButton";
  static constexpr const char* kTravelNowObject = "TravelNowButton";
  static constexpr const char* kComingSoonObject = "ComingSoonContainer";
  static constexpr const char* kStarsTerm = "Unlock city/UNLOCK_CITY_STARS_TEXT";
  static constexpr const char* kUnlockTerm = "Unlock city/GLOBE_UNLOCK_BUTTON";
  static constexpr const char* kTravelNowTerm = "Unlock city/GLOBE_TRAVEL_NOW_BUTTON";
  static constexpr const char* kComingSoonTerm = "Unlock city/GLOBE_COMING_SOON";
  static constexpr const char* kPlayersSuffix = " spelare";

  // A city is being shown or about to be; the globe ignores taps meanwhile.
  static bool& IsShowing();
  static GlobeLocationPopupScript* Instance();

  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> StarsDescriptionText;
  engine::Ref<engine::TextLabel> StarsText;
  engine::Ref<engine::TextLabel> PriceText;
  engine::Ref<GlobeLocationPinpointScript> CurrentPinpoint;
  GlobeLocation Location;
  engine::Ref<engine::GameObject> UnlockButton;
  engine::Ref<engine::GameObject> TravelNowButton;
  engine::Ref<engine::GameObject> ComingSoonContainer;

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

// The panel's button that opens the shown city early for tickets.
class GlobeLocationUnlockButton : public engine::Behaviour {
 public:
  engine::Ref<GlobeLocationPopupScript> Popup;
  void Awake() override;
  void Clicked();
};

// The panel's button that travels to the shown city now for coins.
class GlobeLocationTravelButton : public engine::Behaviour {
 public:
  engine::Ref<GlobeLocationPopupScript> Popup;
  void Awake() override;
  void Clicked();
};

}  // namespace game
