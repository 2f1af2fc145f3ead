#pragma once
// A city's sights, visited in order (order numbers 1, 2, 3), as the city
// data lists them: [{"id", "order", "status"}], status 0 open, 1 completed,
// 2 locked. No script records a visit yet, so the first sight by order is
// open and the others are locked.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "backend/Database.h"

namespace backend {

inline constexpr const char* kSightsSeedFile = "sights.json";

// Creates the sights table and adds the seed file's sights it lacks; a
// missing file adds none, so every start of an older world gains them.
// Throws std::runtime_error on an unreadable seed file or a row the table
// refuses, adding none of the file's sights then.
void SeedSights(Database& db, const std::filesystem::path& seed_dir);

nlohmann::ordered_json CitySights(Database& db, std::int64_t cityId);

}  // namespace backend
