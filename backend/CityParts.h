#pragma once
// The parts the city data reply is made of, each built by the scripts that
// own its records, so that the city reply and the single scripts agree.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "backend/Database.h"

namespace backend {

class AccountScripts;

// The currency object of an account, with the counters of its current
// city; `timeBasedEnergy` adds the refill countdown. Defined with the
// reward scripts. This form counts on the clock and game-day option of the
// account scripts the reward scripts of `db` were made with, and takes
// "is_night" at UTC.
nlohmann::ordered_json CurrencyObject(Database& db, std::int64_t accountId, std::int64_t cityId,
                                      bool timeBasedEnergy);
// The same for a caller whose clock is utcOffsetHours from UTC (the "utc"
// field), so that "is_night" agrees with the start-up's.
nlohmann::ordered_json CurrencyObject(Database& db, const AccountScripts& accounts,
                                      std::int64_t accountId, std::int64_t cityId,
                                      bool timeBasedEnergy, std::int64_t utcOffsetHours);
// The five star goals of a city, by star: [{"star", "star_type",
// "star_value"}]. Defined with the reward scripts.
nlohmann::ordered_json StarGoals(Database& db, std::int64_t cityId);
// The account's held jobs in a city, as the job list. Defined with the
// job scripts.
nlohmann::ordered_json HeldJobs(Database& db, std::int64_t accountId, std::int64_t cityId);
// The weather of an account's game day in a city: "weather",
// "weather_item", "weather_energy_factor". Defined with the job scripts.
nlohmann::ordered_json DayWeather(Database& db, std::int64_t accountId, std::int64_t cityId);

}  // namespace backend
