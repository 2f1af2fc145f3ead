/*
 * Turns the travel pad's JSON into a model with its destinations, and answers questions about one
 * destination: which transports reach it, how many stars are claimed, whether early access still
 * runs. The pad's own fields are read before the list, because each destination compares its
 * required stars with them while it is being parsed. Destinations point back to the pad weakly, so
 * the train, bus and boat answers need a pad that is still alive.
 */
#include "game/travel/TravelPadModel.h"

#include "engine/Debug.h"
#include "game/common/TravelWay.h"

namespace game {
namespace {

// An integer flag: 1 means yes; anything else, or none, no.
bool Flag(const Json& json, const char* key) {
  const Json* v = JsonReader::Find(json, key);
  const std::optional<int64_t> n = v ? JsonReader::ToLong(*v) : std::nullopt;
  return n && *n == 1;
}

}  // namespace

TravelPadLocationModel TravelPadLocationModel::Parse(
    const std::shared_ptr<const TravelPadModel>& pad, const Json& json) {
  TravelPadLocationModel l;
  l.PadModel = pad;
  l.Id = JsonReader::Long(json, "id");
  l.IntroTicket = Flag(json, "intro_ticket");
  // Compared as text, unlike the flags around it that go through Flag.
  l.IsEarlyAccess = JsonReader::String(json, "is_early_access") == "1";
  if (l.IsEarlyAccess) {
    const double left = JsonReader::Double(json, "early_access_seconds_left");
    engine::Debug::Log(kEarlyAccessLog + std::to_string(static_cast<int64_t>(left)));
    // The remaining seconds become a point in time, so later checks need no new reply and just
    // compare with the clock: 90 seconds read at 12:00:00 end at 12:01:30.
    l.EarlyAccessEnds = DateTime::Now().AddSeconds(left);
    l.EarlyAccessNoWaitEnds =
        DateTime::Now().AddSeconds(JsonReader::Double(json, "early_access_seconds_no_wait_left"));
  }
  l.QuestLocation = Flag(json, "quest_location");
  l.Name = JsonReader::String(json, "name");
  if (JsonReader::Has(json, "flag_image")) l.FlagImageUrl = JsonReader::String(json, "flag_image");
  l.HasDocks = Flag(json, "has_docks");
  l.IsIsland = Flag(json, "is_island");
  l.TravelContinentId = JsonReader::Long(json, "travel_continent_id");
  l.UnlockPrice = JsonReader::Int(json, "unlock_price");
  l.FlightWait = JsonReader::Long(json, "flight_wait");
  l.TrainWait = JsonReader::Long(json, "train_wait");
  l.BoatWait = JsonReader::Long(json, "boat_wait");
  l.BusWait = JsonReader::Long(json, "bus_wait");
  l.FlightPrice = JsonReader::Long(json, "flight_price");
  l.TrainPrice = JsonReader::Long(json, "train_price");
  l.BoatPrice = JsonReader::Long(json, "boat_price");
  l.BusPrice = JsonReader::Long(json, "bus_price");
  l.StarsRequired = JsonReader::Long(json, "stars_required");
  l.Visited = Flag(json, "visited");
  l.Star1Claimed = Flag(json, "star1_claimed");
  l.Star2Claimed = Flag(json, "star2_claimed");
  l.Star3Claimed = Flag(json, "star3_claimed");
  l.Star4Claimed = Flag(json, "star4_claimed");
  l.Star5Claimed = Flag(json, "star5_claimed");
  // Without a pad he counts as having no stars. With 12 stars and 15 required a city is closed,
  // unless he has visited it. The result is stored here once and does not follow later changes to
  // UserStars.
  const int64_t stars = pad ? pad->UserStars : 0;
  l.CanTravelTo = stars >= l.StarsRequired || l.Visited;
  return l;
}

bool TravelPadLocationModel::CanTravelToTrain() const {
  // A pad that is gone means no train, as the current city's geography is then unknown.
  const auto pad = PadModel.lock();
  if (!CanTravelTo || !pad) return false;
  return !pad->CurrentLocationIsIsland && !IsIsland &&
         pad->CurrentLocationTravelContinentId == TravelContinentId;
}

bool TravelPadLocationModel::CanTravelToBoat() const {
  const auto pad = PadModel.lock();
  return CanTravelTo && pad && pad->CurrentLocationHasDocks && HasDocks;
}

int TravelPadLocationModel::ClaimedStars() const {
  return int{Star1Claimed} + int{Star2Claimed} + int{Star3Claimed} + int{Star4Claimed} +
         int{Star5Claimed};
}

// The cast comes before the division, which would otherwise drop the fraction: 3 claimed stars
// give 0.6.
float TravelPadLocationModel::Progress() const { return static_cast<float>(ClaimedStars()) / 5; }

std::string TravelPadLocationModel::ProgressText() const {
  return std::to_string(ClaimedStars()) + " / 5";
}

bool TravelPadLocationModel::EarlyAccessPending() const {
  // Strictly later: at the very end the wait is over.
  return IsEarlyAccess && EarlyAccessEnds > DateTime::Now();
}

bool TravelPadLocationModel::EarlyAccessNoWait() const {
  return IsEarlyAccess && EarlyAccessNoWaitEnds > DateTime::Now();
}

std::string TravelPadLocationModel::WaitText(int64_t seconds) {
  // Zero and negative waits end up here too, so the duration text gets at least one second.
  if (seconds < 1) return kBoardingText;
  return TravelWay::DurationText(TimeSpan::FromSeconds(static_cast<double>(seconds)), ":");
}

std::shared_ptr<TravelPadModel> TravelPadModel::Parse(const Json& data) {
  const Json* here = JsonReader::Find(data, "current_location");
  const Json* locations = JsonReader::Find(data, "locations");
  if (!here || !here->is_object() || !locations || !locations->is_array()) return nullptr;
  auto model = std::make_shared<TravelPadModel>();
  // These fields must be filled before the loop below, whose Parse calls read UserStars from this
  // same model.
  model->UserStars = JsonReader::Long(*here, "user_stars");
  model->CurrentLocationHasDocks = Flag(*here, "current_location_has_docks");
  model->CurrentLocationIsIsland = Flag(*here, "current_location_is_island");
  model->CurrentLocationTravelContinentId =
      JsonReader::Long(*here, "current_location_travel_continent_id");
  for (const Json& entry : *locations) {
    if (!entry.is_object()) {
      engine::Debug::LogWarning("A travel pad destination that is no object is skipped.");
      continue;
    }
    model->Locations.push_back(TravelPadLocationModel::Parse(model, entry));
  }
  return model;
}

}  // namespace game
