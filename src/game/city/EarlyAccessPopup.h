#pragma once
// The early-access popup of a city that opens for the player. For now only
// its opening: the parameters it reads and the popup itself.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class EarlyAccessPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "EarlyAccessPopup";
  static constexpr const char* kLocationParameter = "unlocked_location_id";
  static constexpr const char* kStarsParameter = "location_unlocked_stars_required";
  // Followed by the location id; 1 once the city has been announced.
  static constexpr const char* kSeenPrefPrefix = "SEEN_NEW_EARLY_ACCESS_LOCATION_";

  // The popup was opened from the globe.
  static bool& InGlobe();

  // Opens the popup for a location; "0" stars shows no star celebration.
  // Nothing while a chest is being opened.
  static void Show(const std::string& locationId, const std::string& starsRequired,
                   bool inGlobe = false);
};

}  // namespace game
