#pragma once
// The achievements: long goals on the server's own counters of a player,
// each paid once when he claims it.
//
// "get_achievements.php" lists them: "id", "sort_order",
// "achievement_type", "achievement_value" (the goal), "stats_field",
// "gc_achievement_id", "gpg_achievement_id", "tickets_gained",
// "coins_gained", "name", "description", and "completed": when he claimed
// it, null before.
//
// "get_user_achievement_stats.php" answers {stats_field: value} of his
// statistics: "stars" his stars, any other the sum of that counter over
// his cities.
//
// "claim_achievement.php" ("a": the achievement) pays an achievement whose
// statistic has reached its goal, once: kCodeNotAllowed otherwise. "data"
// is {"coins_gained", "tickets_gained"}, the achievement's own reward.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class AchievementScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kAchievementsScript = "get_achievements.php";
  static constexpr const char* kStatsScript = "get_user_achievement_stats.php";
  static constexpr const char* kClaimScript = "claim_achievement.php";
  static constexpr const char* kSeedFile = "achievements.json";
  static constexpr std::int64_t kMaxAchievementId = 1000000000;

  // Throws std::runtime_error on an unreadable seed file.
  AchievementScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  Reply Achievements(const ScriptCall& call);
  Reply Stats(const ScriptCall& call);
  Reply Claim(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
