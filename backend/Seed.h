#pragma once
// The small world a fresh backend starts with: cities, jobs, questions and
// items, read from the JSON files of the seed folder.
#include <filesystem>

#include "backend/Database.h"

namespace backend {

// Creates the tables and loads the seed files if the database is new; a
// database that already holds a world is left alone. Returns whether it
// seeded. Throws std::runtime_error on a missing or unreadable seed file.
bool LoadSeed(Database& db, const std::filesystem::path& seed_dir);

}  // namespace backend
