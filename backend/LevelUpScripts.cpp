/*
 * Loads the player levels from a seed file, answers the popup's call and tells which level a star
 * count reaches. The constructor checks the seed, keeps its rows in levels_ and copies their star
 * thresholds to the level_ups table. LevelUp reads texts and rewards from levels_, which does not
 * change after construction, while the static LevelOf has no object and asks the table. Both
 * number a level by its position in the seed, so index 0 is level 1.
 */
#include "backend/LevelUpScripts.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <variant>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kImageFolder = "images/";
constexpr const char* kSchema = R"(CREATE TABLE IF NOT EXISTS level_ups (
    level INTEGER PRIMARY KEY CHECK (level > 0),
    stars INTEGER NOT NULL CHECK (stars >= 0)))";

// A missing key counts as 0, so a seed row may leave out "coins" or "tickets"; a negative number,
// a fraction or a text stops the start with an exception.
std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto v = row.find(key);
  if (v == row.end()) return 0;
  if (!v->is_number_integer() || v->get<std::int64_t>() < 0)
    throw std::runtime_error(std::string("a seeded level has a bad ") + key);
  return v->get<std::int64_t>();
}

// Unlike SeedNumber this never throws: a missing key or a value of another type becomes an empty
// text.
std::string SeedText(const nlohmann::json& row, const char* key) {
  const auto v = row.find(key);
  return v != row.end() && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

LevelUpScripts::LevelUpScripts(Database& db, AccountScripts& accounts,
                               const std::filesystem::path& seedDir)
    : accounts_(accounts) {
  db.Execute(kSchema);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kSeedFile;
  std::ifstream in(file);
  if (!in) return;  // a world without levels: every player stays on level 1
  const auto seed = nlohmann::json::parse(in, nullptr, false);
  // Parsing runs with exceptions off, so broken JSON arrives here as a discarded value, which is
  // not an object.
  if (!seed.is_object() || !seed.contains("levels") || !seed.at("levels").is_array())
    throw std::runtime_error("unreadable seed file " + file.string());
  std::int64_t lastStars = -1;
  for (const auto& row : seed.at("levels")) {
    if (!row.is_object()) throw std::runtime_error("a seeded level is not an object");
    Level level{SeedText(row, "subtitle"), SeedText(row, "unlocked_text"),
                SeedNumber(row, "coins"),  SeedNumber(row, "tickets"),
                SeedText(row, "image"),    SeedNumber(row, "stars")};
    // Each level needs more stars than the one before, the first none.
    if (levels_.empty() ? level.Stars != 0 : level.Stars <= lastStars)
      throw std::runtime_error("the seeded levels' stars do not rise from 0");
    lastStars = level.Stars;
    levels_.push_back(std::move(level));
  }
  // Old rows go first, so a level dropped from the seed does not linger; the transaction keeps the
  // table from being left half filled.
  db.Transaction([&] {
    db.Execute("DELETE FROM level_ups");
    for (size_t i = 0; i < levels_.size(); ++i)
      db.Execute("INSERT INTO level_ups (level, stars) VALUES (?, ?)",
                 {static_cast<std::int64_t>(i + 1), levels_[i].Stars});
  });
}

std::int64_t LevelUpScripts::LevelOf(Database& db, std::int64_t stars) {
  // A database set up without the levels (some scripts run alone).
  if (db.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'level_ups'").empty())
    return 1;
  // With thresholds 0, 100 and 250, a player with 180 stars matches levels 1 and 2 and gets 2.
  const auto rows = db.Query("SELECT MAX(level) AS level FROM level_ups WHERE stars <= ?", {stars});
  const std::int64_t level = rows.empty() ? 0 : Number(rows[0], "level");
  return level > 0 ? level : 1;
}

std::vector<std::pair<std::string, LevelUpScripts::Handler>> LevelUpScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // The lambda shares ownership, so the object lives as long as its handler; accounts is held by
  // reference and must outlive both.
  auto self = std::make_shared<LevelUpScripts>(db, accounts, seedDir);
  return {{kLevelUpScript, [self](const ScriptCall& call) { return self->LevelUp(call); }}};
}

Reply LevelUpScripts::LevelUp(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  // Without levels the range below would be 1 to 0, so the call is refused first.
  if (levels_.empty()) return Refuse(AccountScripts::kCodeBadFields);
  const auto n = NumberField(call, "n", 1, TopLevel());
  if (!n) return Refuse(AccountScripts::kCodeBadFields);
  const Level& level = levels_[static_cast<size_t>(*n - 1)];
  // The reward is one text: 500 coins and 2 tickets give "500;2", 500 coins alone "500".
  Json data{{"subtitle", level.Subtitle},
            {"unlocked_text", level.UnlockedText},
            {"reward", std::to_string(level.Coins) +
                           (level.Tickets > 0 ? ";" + std::to_string(level.Tickets) : "")}};
  if (!level.Image.empty())
    data["unlocked_image"] = accounts_.BaseUrl() + kImageFolder + level.Image;
  return Done(std::move(data));
}

}  // namespace backend
