#pragma once
// The small world a fresh backend starts with: cities and their travel data,
// jobs, questions and items, languages, consent texts, cross-promotion
// scenes and the analytics service's campaigns, read from the JSON files of
// the seed folder.
#include <filesystem>

#include "backend/Database.h"

namespace backend {

// Creates the tables and loads the seed files if the database is new; a
// database that already holds a world is left alone, except that a world of
// the first version gets the tables added since and the cities it lacks.
// Returns whether it seeded. Throws std::runtime_error on a missing or unreadable seed file.
bool LoadSeed(Database& db, const std::filesystem::path& seed_dir);

}  // namespace backend
