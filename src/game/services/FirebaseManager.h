#pragma once
// The game's gateway to the remote settings: a table of string values that
// starts as the in-code defaults when the manager is created and that the
// remote fetch later overwrites, with typed lookups that never block; and
// the screen logging of every screen. Bad values never throw: they give the
// missing-key answer and an error line.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"
#include "game/common/MonoSingleton.h"
#include "platform/CloudServices.h"

namespace game {

// The effective settings, key to text.
using RemoteConfigTable = std::map<std::string, std::string>;

// A record that a typed lookup can read: FromJson gives the record, or none
// with the reason in `error`.
template <class T>
concept RemoteRecord = requires(const Json& value, std::string& error) {
  { T::FromJson(value, error) } -> std::same_as<std::optional<T>>;
};

// Reads the members of a typed remote value through the lenient reader.
// Numbers may come as text, and absent or null members keep their defaults;
// a member that is there but cannot be read as its type fails the whole
// value. The first reason is kept for the log line.
class RemoteValueReader {
 public:
  RemoteValueReader(const Json& value, std::string& error);

  // False (and failed) when the value is not a JSON object.
  bool IsObject();
  void Read(std::string_view key, int64_t& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, std::string& out);
  // A list whose elements are records of type T.
  template <RemoteRecord T>
  void ReadList(std::string_view key, std::vector<T>& out);
  bool ok() const { return error_.empty(); }

 private:
  // The member to read, or null when absent, null, or reading already failed.
  const Json* Member(std::string_view key) const;
  // The member as a whole number; none when absent or (failing) unreadable.
  std::optional<int64_t> Whole(std::string_view key);
  void Fail(std::string_view key, std::string_view reason);

  const Json& value_;
  std::string& error_;
};

class FirebaseManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "FirebaseManager";

  // Remote keys, in the order of the defaults.
  static constexpr const char* kPredictedChurn = "predicted_churn";
  static constexpr const char* kPredictedNotChurn = "predicted_not_churn";
  static constexpr const char* kOnboardingProgressEnabled = "onboarding_progress_enabled";
  static constexpr const char* kPostJobVideoEnabled = "post_job_video_enabled";
  static constexpr const char* kCrosspromoEnabled = "crosspromo_enabled";
  static constexpr const char* kAdjustEvents = "adjust_events";
  static constexpr const char* kSleepOnStreetVideo = "sleep_on_street_video";
  static constexpr const char* kJobSightUnlocksEnabled = "job_sight_unlocks_enabled";
  static constexpr const char* kSightJobUnlocks = "sight_job_unlocks";
  static constexpr const char* kJobSlotUnlocks = "job_slot_unlocks";
  static constexpr const char* kTimelineEnabled = "timeline_enabled";
  static constexpr const char* kGuitarRemoveMinutes = "guitar_remove_minutes";
  static constexpr const char* kExtraMissionsAvailable = "extra_missions_available";
  static constexpr const char* kCityDiplomaAvailable = "city_diploma_available";
  static constexpr const char* kCityDiplomaDay = "city_diploma_day";
  static constexpr const char* kStartEnergy = "start_energy";
  static constexpr const char* kStartCityId = "start_city_id";
  static constexpr const char* kStatsFreeViews = "stats_free_views";
  static constexpr const char* kBoosterUnlocks = "booster_unlocks";
  static constexpr const char* kJobSearchType = "job_search_type";
  static constexpr const char* kTimeBasedEnergy = "time_based_energy";
  static constexpr const char* kTimeBasedEnergyPerHour = "time_based_energy_per_hour";
  static constexpr const char* kJobQuestionCount = "job_question_count";
  static constexpr const char* kJobEnergy = "job_energy";
  static constexpr const char* kRefillVideosPerDay = "refill_videos_per_day";
  static constexpr const char* kRefillCurrencyPrice = "refill_currency_price";
  static constexpr const char* kFreeEnergyRefillDay = "free_energy_refill_day";
  static constexpr const char* kPiggySettings = "piggy_settings";
  static constexpr const char* kVoiceoverEnabled = "voiceover_enabled";
  static constexpr const char* kTrekvalePassEnabled = "trekvale_pass_enabled";
  static constexpr const char* kTrekvalePassMinDay = "trekvale_pass_min_day";
  // Season definitions are this prefix followed by the season's number.
  static constexpr const char* kTrekvalePassPrefix = "trekvale_pass_";
  static constexpr int kTrekvalePassSeasons = 10;

  // The default of "job_search_type" that opens the newspaper.
  static constexpr const char* kJobSearchNewspaper = "newspaper";
  // The booster type, beside those of BoosterTypes, that has an unlock day.
  static constexpr const char* kVideoBoostType = "video_boost";
  // Preferences integer: whether the city diploma is open to the player.
  static constexpr const char* kCityDiplomaUnlockedPref = "CITY_DIPLOMA_UNLOCKED";

  // The remote values whose text is an A/B-test event.
  static constexpr const char* kAbTestKeys[] = {"log_event",  "log_event1", "log_event2",
                                                "log_event3", "log_event4", "log_event5"};
  // Events sent after a successful fetch.
  static constexpr const char* kNewspaperEnabledEvent = "newspaper_enabled";
  static constexpr const char* kFirstVersionProperty = "first_version";
  static constexpr const char* kAllowNewspaperTestProperty = "allow_newspaper_test";
  static constexpr const char* kAppOpenEvent = "app_open";
  static constexpr const char* kSaveTokenScript = "save_firebase_token.php";
  static constexpr const char* kNewsTopicPrefix = "news_";
  // Seconds a fetched value is reused before the service is asked again.
  static constexpr double kCacheExpirySeconds = 300;

  // True when start-up found no device user id yet.
  bool FirstLaunch = false;
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::Unavailable;

  // Creates the manager when there is none, then sets its first-launch flag.
  // From its first frame on, the service is checked and, when available,
  // the values are fetched, once per manager. A manager made only by a
  // lookup keeps the in-code table until Init asks for the service.
  static FirebaseManager* Init(bool firstLaunch = false);
  // Fetches the remote values and copies them into the table once fetched.
  void FetchRemoteConfig(bool clearCache = false);
  // Push messaging on (this manager takes tokens and messages) or off.
  void Register();
  void Unregister();
  virtual void OnMessageReceived(const platform::PushMessage& message);
  virtual void OnTokenReceived(const std::string& token);

  // The one manager, or null before the first one or once it is destroyed.
  static FirebaseManager* Instance();
  // Creates the manager when there is none and returns it. Creating it
  // builds the defaults and resets the table to them at once.
  static FirebaseManager* EnsureCreated();
  // The effective settings; none until the first manager is created.
  static std::optional<RemoteConfigTable>& RemoteConfig();
  // The in-code defaults, in order; objects stay JSON objects.
  const OrderedJson& defaults() const { return defaults_; }
  // The default "booster_unlocks": the game day each booster opens on.
  static OrderedJson DefaultBoosterUnlocks();

  // True only for the exact text "1"; false when missing or before any
  // manager exists.
  static bool IsRemoteSettingEnabled(const std::string& key);
  // The value as a decimal integer; -1 when missing, and -1 with an error
  // line when it is not a decimal integer of that size.
  static int GetRemoteConfigValue(const std::string& key);
  static int64_t GetRemoteConfigLongValue(const std::string& key);
  // The raw text, or none when missing. Creates the manager when there is
  // none.
  static std::optional<std::string> GetRemoteConfigStringValue(const std::string& key);
  // The value read as a record; none when missing, and none with an error
  // line when it does not fit the record.
  template <RemoteRecord T>
  static std::optional<T> GetRemoteConfigValue(const std::string& key);
  // The value as a JSON object, members in their order; none when missing
  // or not an object. Creates the manager when the table is absent.
  static std::optional<OrderedJson> GetDictionary(const std::string& key);

  static bool WillChurn();
  // Boosters unlock on a game day named in "booster_unlocks" by the type
  // followed by "_day".
  static bool IsBoosterEnabled(const std::string& type);
  static int64_t GetBoosterEnabledDay(const std::string& type);
  static int64_t GetBoosterEnabledDaysLeft(const std::string& type);

  // Energy-refill videos the player may still watch today, and counting one.
  static int EnergyVideosLeft();
  static void SeenEnergyVideo();

  // Reports a screen view to analytics.
  static void LogScreen(const std::string& screen);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckService();
  void StartService();
  void FetchCompleted(const platform::TaskResult& result);
  void CopyValues();
  void SendPredictionEvents();
  void RemoveHandlers();

  bool serviceWanted_ = false;
  bool started_ = false;
  bool serviceChecked_ = false;
  platform::HandlerId tokenHandler_ = 0;
  platform::HandlerId messageHandler_ = 0;

  // The stored text, without creating anything.
  static const std::string* Find(const std::string& key);
  static void LogTypedReadFailure(const std::string& key, const std::string& type,
                                  const std::string& error);
  static std::string NotJsonError();
  // Runs once, from Awake or from EnsureCreated, whichever comes first.
  void SetUp();
  void BuildDefaults();

  OrderedJson defaults_;
  bool setUp_ = false;
};

template <RemoteRecord T>
void RemoteValueReader::ReadList(std::string_view key, std::vector<T>& out) {
  const Json* list = Member(key);
  if (!list) return;
  if (!list->is_array()) return Fail(key, "is not a list");
  std::vector<T> items;
  for (const Json& element : *list) {
    std::string reason;
    std::optional<T> item = T::FromJson(element, reason);
    if (!item) return Fail(key, "entry " + std::to_string(items.size()) + ": " + reason);
    items.push_back(std::move(*item));
  }
  out = std::move(items);
}

template <RemoteRecord T>
std::optional<T> FirebaseManager::GetRemoteConfigValue(const std::string& key) {
  const std::string* text = Find(key);
  if (!text) return std::nullopt;
  std::string error;
  std::optional<T> value;
  if (std::optional<Json> json = JsonReader::Parse(*text))
    value = T::FromJson(*json, error);
  else
    error = NotJsonError();
  if (!value) LogTypedReadFailure(key, ShortTypeName<T>(), error);
  return value;
}

}  // namespace game
