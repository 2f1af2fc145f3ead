#pragma once
// The app-wide helper. Its static lookups (terms, numbers, device facts and
// the input-blocking flag) work before any instance exists; the one
// persistent instance hosts the activity report's wait.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/BackpackLevel.h"
#include "game/common/Bag.h"
#include "game/common/DateTime.h"

namespace game {

class TrekvaleManager : public engine::Behaviour {
 public:
  // The term's text in the current language (or the one given), or the term
  // itself when there is no translation.
  static std::string GetTranslatedTerm(const std::string& term, const std::string& language = "");
  // The term's text read as a number; 0 when missing or not a number.
  static float GetTranslatedFloat(const std::string& term);
  // Group separators, no decimals, in the culture named by the term "CULTURE".
  static std::string GetPrettyNumber(int64_t number);
  static engine::Rect SafeArea();
  // Never offered on this platform.
  static bool AppleSignInAvaliable() { return false; }
  // An activity report is in progress: taps are blocked.
  static bool& LoggingActivity();

  // Local notifications. The game's channel is registered once per run.
  static void InitAndroid();
  // 1 = local notifications on, 0 = off; an absent setting is stored as 1.
  static int GetNotificationSetting();
  // Schedules the message for that local time under the key, replacing the
  // key's earlier one. Does nothing while notifications are off.
  static void SchedulePush(const std::string& key, const std::string& message,
                           const DateTime& time);
  // Turns local notifications on (1) or off (0); off cancels every one.
  static void SetNotificationSetting(int onOff);
  // Cancels the key's notification; a key never scheduled is left alone.
  static void CancelPush(const std::string& key);

  static constexpr const char* kObjectName = "TrekvaleManager";
  static constexpr const char* kActivityScript = "activity.php";
  static constexpr const char* kReferrerScript = "track_referrer.php";
  static constexpr const char* kLastActivityPref = "LastActivityReported";
  static constexpr const char* kDailyRewardsEvent = "daily_rewards";
  static constexpr const char* kDailyRewardDayParam = "day";

  // The request client, the popup stack, the analytics and the quiz live
  // above this area, which fill these; unset, nothing is posted or tracked
  // and no quiz has started.
  struct Hooks {
    // A popup of the stack is open.
    std::function<bool()> popupsOpen;
    // Posts the activity report; the reply comes back parsed, or none.
    std::function<void(std::function<void(const std::optional<nlohmann::json>&)> reply)>
        postActivity;
    // Posts the label of an attribution as the referrer.
    std::function<void(const std::string& label)> postReferrer;
    // Tracks the daily-rewards event with the player's real day.
    std::function<void(int64_t day)> trackDailyRewards;
    // Whether the quiz, made when missing, has started its questions.
    std::function<bool()> quizStarted;
  };
  static Hooks& hooks();

  // The one helper, or null before Init.
  static TrekvaleManager* Instance();
  // Registers the channel and makes the helper once.
  static void Init();
  static std::vector<Bag>& Backpacks();
  static std::vector<BackpackLevel>& BackpackLevels();
  // The current scene's "allow_banner_ad".
  static bool& AllowBannerAd();

  // "city", "city_id", "version", "qz_day", in that order.
  static std::vector<std::pair<std::string, std::string>> GetDefaultEventParameters();
  // The player's first game day.
  static bool ShouldGetSQHelp();
  // 30 frames a second while saving battery, else 60.
  static void ResetFramerate();
  // A template from a content bundle; the callback gets an empty one when
  // the bundle has none. Run it on one of the caller's components.
  static engine::Routine GetAsset(std::string bundleName, std::string assetName,
                                  std::function<void(const engine::Prefab&)> callback);
  // Downloads the picture on the caller's component; null on any failure.
  static void DownloadImage(engine::Behaviour* behaviour, const std::string& url,
                            std::function<void(std::shared_ptr<engine::Sprite>)> callback);
  // Reports the referrer of an attribution from one of our own trackers.
  static void AttributionReceived(const std::optional<std::string>& attribution);

  // Set while the player is inside the tourist center.
  bool isInsideTouristCenter = false;

  const Bag* GetBackpack(int64_t id) const;
  // Tells the backend the player is active; blocks taps until the reply
  // (and a daily reward's guide) has been handled.
  void LogActivity();

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleActivityReply(const std::optional<nlohmann::json>& reply, const std::string& stamp);
  engine::Routine DailyRewardWait(int64_t consecutiveDays);
  static engine::Routine ImageRoutine(
      std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> callback);
};

}  // namespace game
