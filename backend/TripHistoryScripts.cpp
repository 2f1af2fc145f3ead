/*
 * Answers a player's trip history with a single read of the ticket table that the travel and
 * unlock scripts fill. The caller is resolved first, so a refused one costs no ticket query, and
 * the rows become JSON in the order the query returns them.
 */
#include "backend/TripHistoryScripts.h"

#include <memory>
#include <variant>

namespace backend {

TripHistoryScripts::TripHistoryScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  // The legs are the travel scripts' used tickets.
  TravelScripts::CreateTables(db_);
}

std::vector<std::pair<std::string, TripHistoryScripts::Handler>> TripHistoryScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Each handler copy holds a share of the object, so it lives as long as a handler can still be
  // called.
  auto self = std::make_shared<TripHistoryScripts>(db, accounts);
  return {{kTripScript, [self](const ScriptCall& call) { return self->Trips(call); }}};
}

Reply TripHistoryScripts::Trips(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  // Starts as an array so that a player without trips gets an empty list, not null.
  nlohmann::ordered_json tickets = nlohmann::ordered_json::array();
  // The newest legs are taken, then told in the order he travelled them.
  const auto rows = db_.Query(
      "SELECT travel_type_id, from_city_id, to_city_id FROM (SELECT id, used_at, "
      "travel_type_id, from_city_id, to_city_id FROM travel_tickets WHERE account_id = ? AND "
      "used_at IS NOT NULL ORDER BY used_at DESC, id DESC LIMIT ?) ORDER BY used_at, id",
      {caller.account, kMaxLegs});
  for (const auto& row : rows)
    tickets.push_back({{"travel_type_id", Number(row, "travel_type_id")},
                       {"from_location_id", Number(row, "from_city_id")},
                       {"to_location_id", Number(row, "to_city_id")}});
  return Done(nlohmann::ordered_json{{"tickets", std::move(tickets)}});
}

}  // namespace backend
