#pragma once
// "get_timeline.php": the city timeline of the caller, read from his own
// records only. It answers "data" {"stars": his total, "location_id": his
// city, "locations": [...]}: every travel city not coming soon, in the
// travel order (stars required, then id), each with "id", "name",
// "stars_required", "stars" (his claimed stars there, 0 to 5), "visited"
// and "current" (1 or 0), "souvenir_1" to "souvenir_3" with their
// "souvenir_N_image_url" (a city's sights by order, each its own picture;
// earned once he has completed that sight), and the city's quest marks
// "pickup_image_url", "dropoff_image_url" (the first quest picked up and
// the first dropped off there; empty where the city has none), with
// "pickup_completed" once he has accepted that quest and
// "dropoff_completed" once he has completed the one dropped off there.
//
// An unknown caller is refused with AccountScripts::kCodeUnknownUser
// (kCodeNotRegistered before he has registered). It writes nothing.
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class TimelineScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kTimelineScript = "get_timeline.php";
  static constexpr int kStarsPerCity = 5;
  static constexpr int kSightsPerCity = 3;

  TimelineScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Timeline(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
