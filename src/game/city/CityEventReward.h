#pragma once
// One mission of a city event (or one day of a calendar event) and its
// three calls: start, save a finished game's result, claim the reward.
// Only a reply whose "success" is true counts as done.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/common/DateTime.h"

namespace game {

class CityEventReward : public std::enable_shared_from_this<CityEventReward> {
 public:
  static constexpr const char* kStartScript = "start_event_reward.php";
  static constexpr const char* kSaveScript = "save_event_reward.php";
  static constexpr const char* kClaimScript = "claim_event_reward.php";
  // The one kind of mission the page can launch.
  static constexpr const char* kJobResultType = "JOB";
  static constexpr const char* kQuestionScene = "Question";
  static constexpr const char* kItemReward = "ITEM";
  static constexpr const char* kCoinsReward = "COINS";
  static constexpr const char* kTicketsReward = "TICKETS";

  int64_t Id = 0;
  // 1-based place in the reply's list, shown as the mission's number.
  int64_t Order = 0;
  std::string ResultType;
  std::string ResultScene;
  int64_t ResultSceneJobId = 0;
  int64_t ResultSceneSalaryPerItem = 0;
  int64_t MinResult = 0;
  std::string RewardType;
  int64_t RewardValue = 0;
  int64_t SortOrder = 0;
  std::optional<std::string> ImageUrl;
  std::string MissionText;
  std::string DescriptionText;
  bool Claimed = false;
  bool Started = false;
  int64_t UserResult = 0;
  int64_t SecondsLeftUntilPlay = 0;
  // When the mission may be played again, on the device clock.
  DateTime DateTimeEnds;
  // A calendar mission's day at 00:00; the minimum date when not given.
  DateTime AvaliableDate = DateTime::MinValue();

  // The minimum is reached.
  bool Reached() const { return UserResult >= MinResult; }
  // 0..1 towards the minimum; a minimum of 0 counts as reached.
  float Progress() const;

  // Opens a start of the mission; on success marks it started (when the
  // record still lives). The callback gets whether the backend agreed.
  void Start(std::function<void(bool)> callback);
  // Stores the result reached for the mission; on success the totals are
  // reloaded (with the counting animation) before the callback gets true.
  static void Save(int64_t id, int64_t result, std::function<void(bool)> callback);
  // Claims the mission's reward; the callback gets whether it was paid.
  static void Claim(int64_t id, std::function<void(bool)> callback);
};

}  // namespace game
