#pragma once
// New York opens to every player from the start, so a new player in
// Washington may take the train there. A test of a city behind stars puts
// it back behind the 20 it once needed, in that test's own world only.
#include <cstdint>

#include "backend/Database.h"

namespace testing_support {

inline constexpr std::int64_t kLockedCityId = 88;
inline constexpr std::int64_t kLockedCityStars = 20;

// Whether the seed had the city to lock.
inline bool LockNewYork(backend::Database& db) {
  return db.Execute("UPDATE city_travel SET stars_required = ? WHERE city_id = ?",
                    {kLockedCityStars, kLockedCityId}) == 1;
}

}  // namespace testing_support
