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
  // Stored only: nothing reports to these services.
  std::string GamecenterAchievementId;
  std::string GooglePlayGamesAchievementId;
  int32_t TicketsGained = 0;
  int32_t CoinsGained = 0;
  // The reward was claimed.
  bool Completed = false;

  // Percent: 100 when claimed or the statistic reached the goal (a goal
  // of 0 is reached at once rather than 0 / 0).
  float Progress() const;
  // The player's statistic this achievement counts.
  float UserValue() const;
  // Reached and not yet claimed: Progress exactly 100.
  bool Claimable() const;
  std::string ToString() const;

  static Achievement Parse(const Json& json);
};

class AchievementsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "AchievementsManager";
  static constexpr const char* kAchievementsScript = "get_achievements.php";
  static constexpr const char* kStatsScript = "get_user_achievement_stats.php";
  // 1 once the achievement's banner was shown or passed over.
  static constexpr const char* kBannerShownPrefix = "AchievementsBannerShown_";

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
  // Reloads the statistics, recounts, marks claimed ones as announced and
  // offers the next banner.
  void RefreshAchievementStats();
  // Recounts from what is loaded, without a request.
  void RefreshAchievementCount();
  // Announces the first reached achievement not yet announced; one banner
  // at a time, so the banner asks again when it goes.
  void CheckUnseenAchievementBanner();
  // 0 when missing or no 32-bit whole number.
  int GetUserAchievementStat(const std::string& key) const;
  // Replaces a statistic the map holds; an unknown one is not added.
  void SetUserAchievementStat(const std::string& key, int value);
  // The claim paths mark an achievement claimed with its paid reward.
  void MarkClaimed(int64_t id, int32_t coins, int32_t tickets);
};

}  // namespace game
