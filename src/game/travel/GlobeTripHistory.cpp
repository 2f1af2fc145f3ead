/*
 * Fetches the player's past legs, draws them on the globe and lets a button fade the drawing in
 * and out. loadTrip posts the request, ApplyTrip filters the reply and passes each leg to
 * DrawTravelPath, which places the dots under one shared container. That container is hidden once
 * the legs are drawn. The button works apart from this, on its own TripObject, and uses shown to
 * choose between fading in and fading out.
 */
#include "game/travel/GlobeTripHistory.h"

#include <string>

#include "engine/Debug.h"
#include "engine/LookRotation.h"
#include "engine/Rotations.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/TransportationNetwork.h"

namespace game {

void GlobeScript::loadTrip() {
  engine::Ref<GlobeScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kTripScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ApplyTrip(reply);
                         });
}

void GlobeScript::ApplyTrip(const std::optional<Json>& reply) {
  engine::GameObject* container = Traveler ? Traveler->TripPathsContainer.get() : nullptr;
  const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
  const Json* tickets = data ? JsonReader::Array(*data, "tickets") : nullptr;
  // Only a reply that came without a ticket list is reported. With no reply at all nothing is
  // drawn, and the container is still hidden below.
  if (reply && !tickets) WwwManager::ReportUnusableReply(kTripScript, "no list of tickets");
  if (tickets && Traveler)
    for (const Json& leg : *tickets) {
      if (!leg.is_object()) {
        engine::Debug::LogWarning(std::string("A leg of ") + kTripScript + " is no object");
        continue;
      }
      const int type = JsonReader::Int(leg, "travel_type_id");
      // Only the four transports have dots to draw.
      if (type < 1 || type > 4) {
        engine::Debug::LogWarning(kOtherLegLog + std::to_string(type));
        continue;
      }
      Traveler->DrawTravelPath(static_cast<GlobeTravelerTypes>(type),
                               JsonReader::Long(leg, "from_location_id"),
                               JsonReader::Long(leg, "to_location_id"));
    }
  // Drawn, or not at all, the history waits hidden for its button.
  if (container) container->SetActive(false);
}

void GlobeTraveler::DrawTravelPath(GlobeTravelerTypes travelType, int64_t fromLocation,
                                   int64_t toLocation) {
  if (!Globe || Globe->GlobeLocations.empty()) {
    engine::Debug::LogError(kNoAnchorsLog);
    return;
  }
  GlobeLocationScript* from = nullptr;
  GlobeLocationScript* to = nullptr;
  for (const auto& anchor : Globe->GlobeLocations) {
    if (!anchor || !anchor->Location) continue;
    if (!from && anchor->Location->Id == fromLocation) from = anchor.get();
    if (!to && anchor->Location->Id == toLocation) to = anchor.get();
  }
  if (!from || !to) {
    engine::Debug::LogError(kNoLocationsLog + std::to_string(fromLocation) + " or " +
                            std::to_string(toLocation));
    return;
  }
  const engine::Vector3 a = from->transform()->position();
  const engine::Vector3 b = to->transform()->position();
  const int n = DotCount(TransportationNetwork::ArcLength(a, b));
  const engine::Prefab* dot = nullptr;
  const engine::Prefab* marker = nullptr;
  switch (travelType) {
    case GlobeTravelerTypes::Flight:
      dot = &TripPathDefaultFlightTemplate;
      marker = &TripPathFlightTemplate;
      break;
    case GlobeTravelerTypes::Train:
      dot = &TripPathDefaultTrainTemplate;
      marker = &TripPathTrainTemplate;
      break;
    case GlobeTravelerTypes::Boat:
      dot = &TripPathDefaultBoatTemplate;
      marker = &TripPathBoatTemplate;
      break;
    case GlobeTravelerTypes::Bus:
      dot = &TripPathDefaultBusTemplate;
      marker = &TripPathBusTemplate;
      break;
  }
  // Cities too close for a single dot leave no trace, not even in DrawnLegs. The switch sets dot
  // and marker together, so testing dot covers marker as well.
  if (n < 1 || !dot || !TripPathsContainer) return;
  const engine::Vector3 centre = Globe->transform()->position();
  for (int i = 0; i < n; ++i) {
    // Counting from 1 puts the markers at i = 4, 9, 14: a leg of 12 dots gets two, a leg of 4
    // none.
    const engine::Prefab& look = (i + 1) % kMarkerEvery == 0 ? *marker : *dot;
    engine::GameObject* go = engine::Instantiate(look, TripPathsContainer->transform());
    if (!go) continue;
    engine::Transform* t = go->transform();
    t->set_position(engine::Slerp(a, b, static_cast<float>(i) / static_cast<float>(n)));
    // Flat on the globe: facing the way to the destination, then the
    // centre, then laid down.
    engine::LookAt(*t, b);
    // The direction to the destination serves as the up hint while the dot faces the centre. The
    // quarter turn then brings the dot's forward axis onto that direction, along the surface. This
    // needs the first LookAt, which supplies the direction.
    engine::LookAt(*t, centre, t->forward());
    t->Rotate({-90, 0, 0});
    go->SetActive(true);
  }
  DrawnLegs.push_back({travelType, fromLocation, toLocation, n});
}

void GlobeShowTripButton::Awake() {
  Handle(messages::kClicked, &GlobeShowTripButton::Clicked);
  // Invoke in Clicked passes this same name, so the delayed hide depends on this registration.
  Handle(kHideTrips, &GlobeShowTripButton::HideTrips);
}

void GlobeShowTripButton::Clicked() {
  GlobeLocationPopupScript* panel = GlobeLocationPopupScript::Instance();
  if (panel && panel->CurrentPinpoint) panel->Close();
  if (!TripObject) return;
  // The object is deactivated 0.6 seconds after the click, once the fade of 0.5 has run out;
  // sooner would cut the fade short. shown stays true until HideTrips runs, so it marks the
  // drawing as visible during the fade too.
  if (shown) {
    TripObject->Animate(1, 0, kFadeSeconds);
    Invoke(kHideTrips, kHideAfterSeconds);
    return;
  }
  // The object has to be active before its fade starts, since HideTrips leaves it inactive.
  TripObject->gameObject()->SetActive(true);
  TripObject->Animate(0, 1, kFadeSeconds);
  shown = true;
}

void GlobeShowTripButton::HideTrips() {
  if (TripObject) TripObject->gameObject()->SetActive(false);
  shown = false;
}

}  // namespace game
