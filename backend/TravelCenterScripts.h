#pragma once
// The travel center's script.
//
// "get_travel_info_for_city.php" ("c": his current city; another is
// refused with kCodeNotAllowed, a malformed one with kCodeBadFields)
// answers "data" {"total_travels": his trips, "discounts":
// {"travel_discount_flight", "travel_discount_train",
// "travel_discount_boat", "travel_discount_bus"}: the percent his cards
// take off, 0 without a card, and the lists "flight", "train", "bus",
// "boat"}. A list holds every city that transport goes to from his city,
// as the travel pad's rules have it, that he may buy a ticket to or open
// early: {"id", "name", "country_name", "airport_code", "flag_image",
// "price": the full price, "discounted_price": what he pays,
// "wait_time_seconds": the server's wait, "energy_gain": 0, as a trip
// gives none, "unlock_price": 0 when open to him, else the tickets that
// open it}. His intro ticket's city comes first in its list.
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class TravelCenterScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kTravelInfoScript = "get_travel_info_for_city.php";

  TravelCenterScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply TravelInfo(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
