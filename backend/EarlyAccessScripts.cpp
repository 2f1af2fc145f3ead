/*
 * Answers how many whole seconds are left until a city's early access ends for a player. Handlers
 * binds the one script to a shared object; Info checks the caller and the city field in turn, then
 * reads the city, its optional travel row and the player's visits.
 */
#include "backend/EarlyAccessScripts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <variant>

#include "backend/CityScripts.h"

namespace backend {

std::vector<std::pair<std::string, EarlyAccessScripts::Handler>> EarlyAccessScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<EarlyAccessScripts>(db, accounts);
  return {{kInfoScript, [self](const ScriptCall& call) { return self->Info(call); }}};
}

Reply EarlyAccessScripts::Info(const ScriptCall& call) {
  const auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto city = NumberField(call, "i", 1, CityScripts::kMaxCityId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  // The left join keeps a city that has no travel row; its end then reads 0, which leaves no wait.
  const auto rows = db_.Query(
      "SELECT c.name AS name, COALESCE(t.early_access_ends, 0) AS ends FROM cities c "
      "LEFT JOIN city_travel t ON t.city_id = c.id WHERE c.id = ?",
      {*city});
  if (rows.empty()) return Refuse(AccountScripts::kCodeBadFields);
  const bool visited =
      !db_.Query("SELECT 1 FROM visited_cities WHERE account_id = ? AND city_id = ?",
                 {caller.account, *city})
           .empty();
  // An end of 1000 at a clock of 940 leaves 60; at 1200 the difference is -200 and is held at 0.
  const std::int64_t left =
      visited ? 0 : std::max<std::int64_t>(0, Number(rows[0], "ends") - accounts_.Now());
  return Done(nlohmann::ordered_json{{"id", *city},
                                     {"name", Text(rows[0], "name")},
                                     {"early_access_image_url", accounts_.BaseUrl() + kCityImage},
                                     {"early_access_seconds_left", left}});
}

}  // namespace backend
