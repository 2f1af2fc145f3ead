#pragma once
// The parts the city data reply is made of, each built by the scripts that
// own its records, so that the city reply and the single scripts agree.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "backend/Database.h"

namespace backend {

class AccountScripts;

// The currency object of an account, with the counters of its current
// city; `timeBasedEnergy` adds the refill countdown, and "is_night" is
// taken at the caller's clock, utcOffsetHours from UTC (the "utc" field).
// Defined with the reward scripts.
nlohmann::ordered_json CurrencyObject(Database& db, const AccountScripts& accounts,
                                      std::int64_t accountId, std::int64_t cityId,
                                      bool timeBasedEnergy, std::int64_t utcOffsetHours);
// The five star goals of a city, by star: [{"star", "star_type",
// "star_value"}]. Defined with the reward scripts.
nlohmann::ordered_json StarGoals(Database& db, std::int64_t cityId);
// The account's held jobs in a city, as the job list. Defined with the
// job scripts.
nlohmann::ordered_json HeldJobs(Database& db, const AccountScripts& accounts,
                                std::int64_t accountId, std::int64_t cityId);
// The weather of an account's game day in a city: "weather",
// "weather_item", "weather_energy_factor". Defined with the job scripts.
nlohmann::ordered_json DayWeather(Database& db, const AccountScripts& accounts,
                                  std::int64_t accountId, std::int64_t cityId);

}  // namespace backend
