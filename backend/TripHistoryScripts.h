#pragma once
// "get_user_trip.php": the caller's travel history, read from his own used
// tickets only. It answers "data" {"tickets": [...]}: his last kMaxLegs
// legs, oldest first, each {"travel_type_id", "from_location_id",
// "to_location_id"}. Form fields beside the session decide nothing.
//
// An unknown caller is refused with AccountScripts::kCodeUnknownUser
// (kCodeNotRegistered before he has registered). It writes nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"
#include "backend/TravelScripts.h"

namespace backend {

class TripHistoryScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kTripScript = "get_user_trip.php";
  // All the used tickets the travel scripts keep of him.
  static constexpr std::int64_t kMaxLegs = TravelScripts::kKeptUsedTickets;

  TripHistoryScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Trips(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
