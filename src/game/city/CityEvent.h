#pragma once
// One city event as "get_event.php" describes it: its page template, its
// end, its missions with the player's progress and, for a calendar event,
// the reward packages that open with enough claimed days. Nothing is kept
// between fetches; the screen that fetched a record owns it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/city/CityEventReward.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {

struct CityEventPackageItem {
  ReceivedItemType ItemType = ReceivedItemType::ITEM;
  // Item id for ITEM, the amount otherwise.
  int64_t Value = 0;
};

struct CityEventPackage {
  int64_t Id = 0;
  // The backend's sort key.
  int64_t Order = 0;
  // Claimed days at which the package opens.
  int64_t RequiredRewards = 0;
  std::vector<CityEventPackageItem> RewardItems;
};

class CityEvent {
 public:
  static constexpr const char* kGetEventScript = "get_event.php";
  static constexpr const char* kUnusableLog = "get_event.php: unusable event, ";

  int64_t Id = 0;
  std::string Name;
  std::optional<std::string> Name2;
  std::string Description;
  std::string IconImageUrl;
  std::optional<std::string> CustomIconImageUrl;
  std::optional<std::string> EventImageUrl;
  float EventImageScaleFactor = 1.0f;
  std::string EventBundle;
  std::string EventBundleObjectName;
  bool IsCalendarEvent = false;
  // When the event ends, on the device clock.
  DateTime DateTimeEnds;
  // Absent when the reply has none. Shared so that a start's reply can mark
  // its mission while the record lives.
  std::optional<std::vector<std::shared_ptr<CityEventReward>>> EventRewards;
  std::optional<std::vector<CityEventPackage>> EventPackages;

  using Callback = std::function<void(const std::optional<CityEvent>&)>;
  // Fetches the event of that id, or the current one; none on any failure.
  static void Get(int64_t id, Callback callback);
  static void Get(Callback callback);
  // The record from the reply's "data" object; none, with why, when a key
  // the record cannot do without is missing or of the wrong kind.
  static std::optional<CityEvent> FromJson(const Json& data, std::string* why = nullptr);

  void AddEventReward(std::shared_ptr<CityEventReward> reward);
  void AddEventPackage(CityEventPackage package);

  // The mission the player works on next, or null: the first unclaimed
  // one; on a calendar event today's, or an earlier day's that reached its
  // minimum and waits for its claim.
  CityEventReward* GetNextUnclaimedReward() const;
  // That mission's progress in 0..1; 0 when there is none.
  float GetNextUnclaimedRewardProgress() const;
  // The event is over on the device clock.
  bool Ended() const;

  // The play state of an event's game, set by the event page before it
  // launches the game; the game's end screen writes the event's result
  // keys and resets the first three.
  static bool& IsPlayingEvent();
  static int64_t& IsPlayingRewardId();
  static int64_t& CurrentEventId();
  // May be empty.
  static std::string& EventImageIconUrl();
};

}  // namespace game
