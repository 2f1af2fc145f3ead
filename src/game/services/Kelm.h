#pragma once
// The analytics facade every feature reports through. An event reaches up
// to four sinks: the SDK service ("log_event.php"), analytics (name only),
// the social network's app events, and, for events the remote mapping
// "adjust_events" names, the attribution fan-out. Also the player record at
// app start, session start and end, and the SDK's privacy requests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/KelmCrosspromoApp.h"
#include "game/services/KelmWww.h"

namespace game {

// Event parameters in the order given.
using KelmEventParameters = std::vector<std::pair<std::string, std::string>>;

class Kelm {
 public:
  // Once-guards in the preferences store.
  static constexpr const char* kEventTrackingPrefix = "EventTracking_";
  static constexpr const char* kAbTestPrefix = "AB_";
  static constexpr const char* kOnboardingPrefix = "ONBOARDING_";
  static constexpr const char* kGotRevenueTracked = "GOT_REV_TRACKED";

  // Scripts of the SDK service.
  static constexpr const char* kSavePlayerScript = "save_player.php";
  static constexpr const char* kSessionStartedScript = "session_started.php";
  static constexpr const char* kSessionEndedScript = "session_ended.php";
  static constexpr const char* kLogEventScript = "log_event.php";
  static constexpr const char* kBatchLogEventsScript = "batch_log_events.php";
  static constexpr const char* kRealtimeAdRevenueScript = "realtime_ad_revenue.php";
  static constexpr const char* kAttributeUserScript = "attribute_user.php";
  static constexpr const char* kAttributeUserKochavaScript = "attribute_user_kochava.php";
  static constexpr const char* kRequestDataInfoScript = "request_data_info.php";
  static constexpr const char* kRequestDataRemovalScript = "request_data_removal.php";
  static constexpr const char* kRequestAccountDeletionScript = "request_account_deletion.php";
  static constexpr const char* kCrosspromoAppScript = "get_crosspromo_app.php";

  // The SDK's identity of the player: empty until the first "save_player.php"
  // reply of the run.
  static std::string& PlayerId();
  static int64_t& Dsr();
  // The player's social-network id; no request sends it.
  static std::string& FacebookId();

  // The common fields of every SDK request, in a new dictionary.
  static KelmParameters GetDefaultParameters();

  static void LogEvent(const std::string& eventName,
                       const std::optional<KelmEventParameters>& eventParameters = std::nullopt);
  static void TrackEvent(const std::string& eventName, bool once = false,
                         bool skipExternal = false);
  static void TrackParametricEvent(const std::string& eventName, const std::string& parameter,
                                   int64_t value);
  static void TrackMultiParametricEvent(const std::string& eventName,
                                        const KelmEventParameters& parameters,
                                        bool skipExternal = false);
  static void TrackValueToSumEvent(const std::string& eventName, float value);
  // {"event_name": name, "parameters": [{"key": k, "value": v}, ...]}, sent
  // once per distinct text.
  static void TrackABTestEvent(const std::string& eventJsonString);
  static void TrackLoadingEvent(const std::string& phaseName, int phaseOrder);
  static void TrackOnboardingEvent(const std::string& phaseName, int phaseOrder);
  static void TrackIdfaEvent(const std::string& placementName, bool popupSuccess, bool iosSuccess);
  static void TrackSessionStartedInfo(int64_t currency1 = 0, int64_t currency2 = 0,
                                      int64_t currency3 = 0, int64_t progress1 = 0,
                                      int64_t progress2 = 0, int64_t progress3 = 0);
  static void BatchEvents(const std::vector<std::string>& events);
  static void OnLowMemory();

  // Posts the player record and keeps the low-memory hook registered once.
  static void ReportAppStarted();
  // Whether ReportAppStarted has hooked OnLowMemory to the low-memory notice.
  static bool LowMemoryHooked();
  static void StartSessionTracker();
  static void SessionStarted();
  static void SessionEnded();

  static void RequestDataInfo(int64_t gamePlayerId, const KelmEventParameters& extraInfo,
                              std::function<void(bool)> callback);
  static void RequestDataRemoval(int64_t gamePlayerId, const KelmEventParameters& extraInfo,
                                 std::function<void(bool)> callback);
  static void RequestAccountDeletion(const std::optional<std::string>& gamePlayerId,
                                     const std::optional<std::string>& notifyEmail,
                                     std::function<void(bool)> callback);
  static void LogRealtimeAdRev(const std::string& allData);
  static void AttributeUser(const std::optional<std::string>& attribution);
  static void KochavaAttributeUser(const std::string& attribution);
  // Calls back at once with the invite link for that referrer.
  // The app to promote: the cached one at once, else the service's, cached
  // until its Click; none when the service has none or its reply is unusable.
  static void GetCrosspromoApp(
      std::function<void(const std::optional<KelmCrosspromoApp>&)> callback);
  static std::optional<KelmCrosspromoApp>& cachedCpApp();

  static void GenerateInviteLink(const std::string& referrerId,
                                 const std::function<void(const std::string&)>& callback);

 private:
  static void PostDataRequest(const char* script, KelmParameters fields,
                              std::function<void(bool)> callback);
};

}  // namespace game
