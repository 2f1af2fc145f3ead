#pragma once
// The player's achievements: the definitions and his statistics from the
// backend, each achievement's progress, and how many wait to be claimed.
// The passport, the city menu and the Pad's milestones read it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

struct Achievement {
  int64_t Id = 0;
  std::string Name;
  std::string Description;
  int32_t SortOrder = 0;
  std::string AchievementType;
  int32_t AchievementValue = 0;
  std::string StatsField;
  int32_t TicketsGained = 0;
  int32_t CoinsGained = 0;
  // The reward was claimed.
  bool Completed = false;

  // Percent: 100 when claimed or the statistic passed the goal.
  float Progress() const;

  static Achievement Parse(const Json& json);
};

class AchievementsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "AchievementsManager";
  static constexpr const char* kAchievementsScript = "get_achievements.php";
  static constexpr const char* kStatsScript = "get_user_achievement_stats.php";

  // The loaded manager of the current world, or null.
  static engine::Ref<AchievementsManager>& instance();
  // Makes the manager once; with the flag, refreshes one that exists.
  static void Init(bool refreshIfInstanceExists = false);
  // Achievements reached but not yet claimed at the last count.
  static int& UnclaimedCount();

  std::vector<Achievement> Achievements;
  // Achievements holds a load's list (maybe an empty one).
  bool achievementsLoaded = false;
  // The last good statistics reply's data; none before it.
  std::optional<Json> userAchievementStats;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void loadAchievements(std::function<void()> callback = {});
  void loadUserAchievementStats(std::function<void()> callback = {});
  // Reloads the statistics and recounts.
  void RefreshAchievementStats();
  // Recounts from what is loaded, without a request.
  void RefreshAchievementCount();
  // 0 when missing or no 32-bit whole number.
  int GetUserAchievementStat(const std::string& key) const;
  // The claim paths mark an achievement claimed with its paid reward.
  void MarkClaimed(int64_t id, int32_t coins, int32_t tickets);
};

}  // namespace game
