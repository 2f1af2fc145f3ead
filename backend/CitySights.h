#pragma once
// A city's sights, played in order (order numbers 1, 2, 3), as the city
// data and "get_sights.php" list them: [{"id", "completed", "order_number"}],
// "completed" 1 for a sight the player has completed. Each sight is the
// souvenir quiz of a quiz job at its own tickets and energy.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "backend/Database.h"

namespace backend {

inline constexpr const char* kSightsSeedFile = "sights.json";
// A sight's picture, below the served images, when its seed names none.
inline constexpr const char* kDefaultSightImage = "images/photo.jpg";
// The scene a sight's start opens, when its seed names none: the quiz.
inline constexpr const char* kDefaultSightScene = "Question";

// Creates the sights tables and adds the seed file's sights it lacks; a
// missing file adds none, so every start of an older world gains them.
// Throws std::runtime_error on an unreadable seed file or a row the table
// refuses, adding none of the file's sights then.
void SeedSights(Database& db, const std::filesystem::path& seed_dir);

// The city's sights with the account's completions (none for account 0).
nlohmann::ordered_json CitySights(Database& db, std::int64_t cityId, std::int64_t accountId = 0);

// Whether the sight is open to him: the first of its city, or the one
// after a sight he completed.
bool SightOpen(Database& db, std::int64_t sightId, std::int64_t accountId);

}  // namespace backend
