/*
 * Keeps the remote settings as a table of texts and answers typed reads from it. SetUp fills the
 * table with built-in defaults. Once Init has asked for the service and Start has run, the
 * dependency check, fetch and activation follow one another through callbacks, and CopyValues
 * writes the received texts over the defaults. The table lives in the World's state, where the
 * static readers find it. Register and Unregister handle push tokens and messages apart from this
 * chain. Callbacks that use the manager hold a reference and test it, since it may be destroyed
 * before they run.
 */
#include "game/services/FirebaseManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <exception>
#include <initializer_list>
#include <limits>

#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/services/PiggySettings.h"
#include "game/services/QzNotification.h"
#include "game/services/ReceivedNotificationScript.h"
#include "game/services/Trekvale.h"
#include "game/services/TrekvalePass.h"
#include "platform/CloudServices.h"

namespace game {
namespace {

constexpr const char* kTypedReadFailedLog = "Could not get value {0} in type {1}. {2}";
constexpr const char* kNotAnIntegerLog = "Remote setting {0} is not a decimal integer: \"{1}\"";
constexpr const char* kNotJson = "The text is not JSON.";
constexpr const char* kNotAnObject = "The value is not a JSON object.";
constexpr const char* kNotAWholeNumber = "is not a whole number";
constexpr const char* kOutOfRange = "is out of range";
constexpr const char* kNotText = "is not text";

constexpr const char* kFlagOn = "1";

constexpr const char* kBoosterDaySuffix = "_day";
// The two fallbacks differ when a booster has no readable unlock day: GetBoosterEnabledDay answers
// 0 while GetBoosterEnabledDaysLeft answers 5. IsBoosterEnabled does not use them and says false.
constexpr int64_t kBoosterDayMissing = 0;
constexpr int64_t kBoosterDaysLeftMissing = 5;
// Stands for both a missing and an unreadable setting, so a caller cannot tell them apart, nor
// from a setting that really holds -1. Only the unreadable one is logged.
constexpr int kMissingInteger = -1;

constexpr const char* kEnergyVideosPrefPrefix = "ENERGY_VIDEOS_";

constexpr const char* kFirstLaunchLog = "Setting first launch user properties";
constexpr const char* kDependenciesLog =
    "Remote configuration is unavailable (dependency status {0}); the built-in defaults stay.";
constexpr const char* kFetchCancelledLog = "Remote values fetch was cancelled.";
constexpr const char* kFetchNotDoneLog = "Remote values were not fetched: {0}";
constexpr const char* kReceivedLog = "Received remote parameters.";
constexpr const char* kPendingLog = "Latest Fetch call still pending.";
constexpr const char* kThrottledLog = "Fetch throttled until ";
constexpr const char* kFetchFailedLog = "Fetch failed for unknown reason";
constexpr const char* kLoadedLog = "Remote data loaded and ready (last fetch time {0}).";
constexpr const char* kAbEventFailedLog = "Error while logging event ";
constexpr const char* kMessageFailedLog = "A push message could not be shown: ";
constexpr const char* kTokenNotSavedLog = "The push token was not saved on the backend.";
constexpr const char* kTokenField = "t";
constexpr const char* kSuccessKey = "success";
constexpr const char* kNewsTopicPrefixText = FirebaseManager::kNewsTopicPrefix;

constexpr const char* kScreenViewEvent = "screen_view";
constexpr const char* kScreenNameParam = "screen_name";

// Default season definitions: 30 days, 30 tiers per track, 100 tokens a tier.
constexpr int64_t kSeasonSeconds = 2592000;
constexpr int kTierTokenCost = 100;

// The optional is empty until a manager has been set up. That differs from a table lacking a key,
// and GetDictionary uses the difference to decide whether to create the manager.
struct FirebaseState {
  std::optional<RemoteConfigTable> remoteConfig;
};

FirebaseState& S() { return engine::World::Current().State<FirebaseState>(); }

// Replaces "{0}", "{1}", ... with the arguments, in one pass so that an
// argument holding such a mark stays as it is.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Only one-digit marks with a matching argument count. With the single argument "x", "{0} {1}"
    // becomes "x {1}": the second mark is copied as plain text.
    bool mark = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
                static_cast<size_t>(pattern[i + 1] - '0') < args.size();
    if (mark) {
      out += args.begin()[pattern[i + 1] - '0'];
      // Two more characters are skipped here and the loop's own step takes the third, which covers
      // the whole mark.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// A decimal integer with optional sign and surrounding white space, that
// fits in I.
template <class I>
std::optional<I> ParseDecimal(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // from_chars accepts a minus but no plus, so one plus is removed first. "+5" gives 5, while
  // "+-5" keeps its plus and is refused instead of being read as -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  I out{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end test refuses trailing characters: "12a" stops at the "a" and gives nothing. A number
  // too large for the type shows up in ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

// " 42 " gives 42 and "4.5" gives -1 with an error in the log. A null text gives -1 silently,
// since a missing setting is not a malformed one.
template <class I>
I IntegerSetting(const std::string* text, const std::string& key) {
  if (!text) return kMissingInteger;
  if (std::optional<I> n = ParseDecimal<I>(*text)) return *n;
  engine::Debug::LogError(FillIn(kNotAnIntegerLog, {key, *text}));
  return kMissingInteger;
}

// The table holds every default as text: strings as they are, objects as
// their compact JSON.
std::string DefaultText(const OrderedJson& v) {
  if (v.is_null()) return "";
  // Strings are taken out directly because dump would add quotes: the default "40" must be stored
  // as 40 for the integer readers to parse it.
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// Gives no value when the unlock table, the booster's member or a whole number in it is missing;
// each caller picks its own fallback. The table's text is parsed anew on each call, so freshly
// fetched values count at once.
std::optional<int64_t> BoosterUnlockDay(const std::string& type) {
  std::optional<OrderedJson> unlocks =
      FirebaseManager::GetDictionary(FirebaseManager::kBoosterUnlocks);
  if (!unlocks) return std::nullopt;
  auto it = unlocks->find(type + kBoosterDaySuffix);
  if (it == unlocks->end()) return std::nullopt;
  return JsonReader::ToLong(Json(*it));
}

// Year-month-day of the local date, without zero padding ("2024-3-7").
std::string LocalDateText() {
  using namespace std::chrono;
  // The clock's value is already local time counted in seconds, so rounding down to days gives the
  // local calendar date with no time zone conversion.
  sys_seconds now{seconds{engine::World::Current().clock().LocalUnixNow()}};
  year_month_day date{floor<days>(now)};
  return std::to_string(static_cast<int>(date.year())) + "-" +
         std::to_string(static_cast<unsigned>(date.month())) + "-" +
         std::to_string(static_cast<unsigned>(date.day()));
}

// The date is part of the key, as in "ENERGY_VIDEOS_2024-3-7". A new day therefore starts with a
// fresh count and nothing has to reset the old one.
std::string EnergyVideosKey() { return kEnergyVideosPrefPrefix + LocalDateText(); }

// The default seasons' tracks, in tier order: type, amount and, for items,
// the item.
struct DefaultReward {
  const char* type;
  int64_t amount;
  int64_t item = 0;
};

// Every reward gets the same token cost, and the order of the list becomes the order of the track.
// An entry without a third number keeps item id 0.
std::vector<TrekvalePassReward> DefaultTrack(std::initializer_list<DefaultReward> rewards) {
  std::vector<TrekvalePassReward> track;
  for (const DefaultReward& r : rewards) {
    TrekvalePassReward reward;
    reward.RewardType = r.type;
    reward.Amount = r.amount;
    reward.ItemId = r.item;
    reward.TokenCost = kTierTokenCost;
    track.push_back(reward);
  }
  return track;
}

// The number only sets PassSeason: all default seasons share the same length and the same three
// tracks. In the lists, {c, 1000} is 1000 coins and {i, 1, 7} is one item with id 7.
TrekvalePass DefaultSeason(int number) {
  using R = TrekvalePassReward;
  constexpr const char* c = R::kCoins;
  constexpr const char* t = R::kTickets;
  constexpr const char* f = R::kFreezeBoosters;
  constexpr const char* h = R::k5050Boosters;
  constexpr const char* b = R::kBullseyeBoosters;
  constexpr const char* i = R::kItems;
  TrekvalePass s;
  s.PassTimer = kSeasonSeconds;
  s.PassSeason = number;
  s.FreeRewards = DefaultTrack({{c, 1000}, {c, 2000}, {t, 2},    {c, 1000}, {f, 1},    {c, 2000},
                                {h, 1},    {c, 500},  {c, 2000}, {b, 1},    {c, 1500}, {t, 2},
                                {c, 1000}, {c, 2000}, {i, 1, 7}, {c, 1000}, {t, 2},    {c, 1000},
                                {c, 1500}, {f, 1},    {c, 1000}, {t, 2},    {c, 600},  {c, 1000},
                                {h, 1},    {c, 1500}, {t, 1},    {c, 1000}, {c, 2000}, {i, 1, 5}});
  s.GoldRewards =
      DefaultTrack({{c, 3000}, {t, 5}, {c, 1500}, {b, 3}, {c, 2000}, {f, 2}, {c, 1000}, {h, 2},
                    {c, 3000}, {t, 5}, {c, 1500}, {b, 2}, {c, 1000}, {f, 1}, {c, 5000}, {h, 1},
                    {c, 3000}, {t, 3}, {c, 1500}, {b, 2}, {c, 2000}, {f, 2}, {c, 1000}, {h, 1},
                    {c, 3000}, {t, 2}, {c, 1500}, {b, 1}, {c, 1000}, {f, 1}});
  s.DiamondRewards = DefaultTrack(
      {{c, 3000}, {t, 10},   {c, 2000}, {b, 5},    {c, 1500}, {f, 3},    {c, 1000}, {h, 3},
       {i, 1, 5}, {c, 3000}, {t, 7},    {c, 2000}, {b, 4},    {c, 1500}, {f, 2},    {c, 1000},
       {h, 2},    {i, 1, 7}, {c, 5000}, {t, 5},    {c, 2000}, {b, 3},    {c, 1500}, {f, 1},
       {c, 1000}, {h, 2},    {i, 1, 7}, {c, 3000}, {t, 3},    {c, 2000}});
  return s;
}

std::string DayKey(const char* type) { return std::string(type) + kBoosterDaySuffix; }

}  // namespace

// ---- RemoteValueReader ----

RemoteValueReader::RemoteValueReader(const Json& value, std::string& error)
    : value_(value), error_(error) {}

// Records an error only while there is none yet, so the message tells what went wrong first.
bool RemoteValueReader::IsObject() {
  if (value_.is_object()) return true;
  if (ok()) error_ = kNotAnObject;
  return false;
}

// After a failure this returns null for any key, which makes the remaining reads leave their
// targets alone. A member holding JSON null is treated like an absent one.
const Json* RemoteValueReader::Member(std::string_view key) const {
  if (!ok()) return nullptr;
  const Json* v = JsonReader::Find(value_, key);
  return v && !v->is_null() ? v : nullptr;
}

// Builds texts such as "Member amount is not a whole number". Later failures do not replace the
// first.
void RemoteValueReader::Fail(std::string_view key, std::string_view reason) {
  if (ok()) error_ = "Member " + std::string(key) + " " + std::string(reason);
}

std::optional<int64_t> RemoteValueReader::Whole(std::string_view key) {
  const Json* v = Member(key);
  if (!v) return std::nullopt;
  std::optional<int64_t> n = JsonReader::ToLong(*v);
  if (!n) Fail(key, kNotAWholeNumber);
  return n;
}

// An absent or unreadable member leaves out unchanged, so callers set their default there
// beforehand. Only the unreadable one is an error.
void RemoteValueReader::Read(std::string_view key, int64_t& out) {
  if (std::optional<int64_t> n = Whole(key)) out = *n;
}

void RemoteValueReader::Read(std::string_view key, int& out) {
  std::optional<int64_t> n = Whole(key);
  if (!n) return;
  // The range is checked in 64 bits before the cast. With a 32-bit int, 3000000000 is reported as
  // out of range instead of turning into some other number.
  if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
    return Fail(key, kOutOfRange);
  out = static_cast<int>(*n);
}

void RemoteValueReader::Read(std::string_view key, std::string& out) {
  const Json* v = Member(key);
  if (!v) return;
  // Objects and arrays are refused, but a number or boolean is accepted and turned into its text.
  if (v->is_structured()) return Fail(key, kNotText);
  out = JsonReader::ToString(*v).value_or("");
}

// ---- FirebaseManager ----

FirebaseManager* FirebaseManager::Instance() {
  return engine::InstanceSlot<FirebaseManager>().get();
}

// Calling SetUp directly means the caller can read settings as soon as this returns. When Awake
// calls it again later, setUp_ makes that second call do nothing.
FirebaseManager* FirebaseManager::EnsureCreated() {
  if (FirebaseManager* existing = Instance()) return existing;
  auto* manager = engine::GameObject::Create(kObjectName)->AddComponent<FirebaseManager>();
  // Awake waits while a scene is being built; the table must exist now.
  manager->SetUp();
  return manager;
}

std::optional<RemoteConfigTable>& FirebaseManager::RemoteConfig() { return S().remoteConfig; }

void FirebaseManager::Awake() { SetUp(); }

// Works before or after Start: whichever comes second runs CheckService. FirstLaunch is stored
// before that call because StartService reads it when it sends the user properties.
FirebaseManager* FirebaseManager::Init(bool firstLaunch) {
  FirebaseManager* manager = EnsureCreated();
  manager->FirstLaunch = firstLaunch;
  manager->serviceWanted_ = true;
  if (manager->started_) manager->CheckService();
  return manager;
}

void FirebaseManager::Start() {
  started_ = true;
  if (serviceWanted_) CheckService();
}

void FirebaseManager::CheckService() {
  // The check runs at most once per manager, and an unavailable result is not tried again. The
  // Instance test keeps a duplicate that is about to be destroyed from starting the service.
  if (serviceChecked_ || Instance() != this) return;
  serviceChecked_ = true;
  engine::Ref<FirebaseManager> self(this);
  platform::CloudServices::Current().CheckDependencies([self](platform::DependencyStatus status) {
    FirebaseManager* manager = self.get();
    if (!manager) return;
    manager->dependencyStatus = status;
    if (status == platform::DependencyStatus::Available)
      manager->StartService();
    else
      engine::Debug::LogError(FillIn(kDependenciesLog, {std::to_string(static_cast<int>(status))}));
  });
}

// The user properties are set before the app-open event is logged, and the client gets the
// defaults before the first fetch, so its own values are complete even if that fetch brings
// nothing.
void FirebaseManager::StartService() {
  platform::CloudServices& client = platform::CloudServices::Current();
  if (FirstLaunch) {
    engine::Debug::Log(kFirstLaunchLog);
    client.SetUserProperty(kFirstVersionProperty, engine::World::Current().device().appVersion);
    client.SetUserProperty(kAllowNewspaperTestProperty, kFlagOn);
  }
  client.LogEvent(kAppOpenEvent);
  std::vector<std::pair<std::string, std::string>> defaults;
  // The client receives the same texts that SetUp put into the table, both made by DefaultText.
  for (const auto& [key, value] : defaults_.items()) defaults.emplace_back(key, DefaultText(value));
  client.SetDefaults(defaults);
  FetchRemoteConfig(false);
}

void FirebaseManager::FetchRemoteConfig(bool clearCache) {
  engine::Ref<FirebaseManager> self(this);
  // An expiry of 0 accepts no cached values and forces a real fetch; otherwise values younger than
  // kCacheExpirySeconds may be reused.
  platform::CloudServices::Current().Fetch(clearCache ? 0 : kCacheExpirySeconds,
                                           [self](const platform::TaskResult& result) {
                                             if (FirebaseManager* manager = self.get())
                                               manager->FetchCompleted(result);
                                           });
}

void FirebaseManager::FetchCompleted(const platform::TaskResult& result) {
  if (result.cancelled) return engine::Debug::Log(kFetchCancelledLog);
  // A task that ended without completing carries no new values, so the table keeps what it has.
  if (result.faulted || !result.completed)
    return engine::Debug::LogWarning(FillIn(kFetchNotDoneLog, {result.error}));
  engine::Debug::Log(kReceivedLog);
  platform::CloudServices& client = platform::CloudServices::Current();
  platform::FetchInfo info = client.Info();
  // A completed task does not yet mean that values arrived. The client's fetch status has the last
  // word, and only Success goes on to the activation.
  switch (info.lastFetchStatus) {
    case platform::FetchStatus::Success:
      break;
    case platform::FetchStatus::Pending:
      return engine::Debug::Log(kPendingLog);
    case platform::FetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        engine::Debug::LogWarning(kThrottledLog + std::to_string(info.throttledEndTime));
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        engine::Debug::LogWarning(kFetchFailedLog);
      return;
    default:
      return;
  }
  // The copy waits for the activation, so this run already sees the new values.
  engine::Ref<FirebaseManager> self(this);
  client.Activate([self](bool) {
    if (FirebaseManager* manager = self.get()) manager->CopyValues();
  });
  engine::Debug::Log(FillIn(kLoadedLog, {std::to_string(info.fetchTime)}));
}

// Writes over the table key by key. A default whose key the client does not list stays as it was,
// so the table never loses a setting here.
void FirebaseManager::CopyValues() {
  platform::CloudServices& client = platform::CloudServices::Current();
  std::optional<RemoteConfigTable>& table = RemoteConfig();
  if (!table) table.emplace();
  for (const std::string& key : client.Keys()) {
    std::string value = client.GetValue(key).value;
    bool abKey =
        std::find(std::begin(kAbTestKeys), std::end(kAbTestKeys), key) != std::end(kAbTestKeys);
    if (abKey && !value.empty()) {
      // An exception from the tracking call is caught for each key, so one bad test value cannot
      // stop the remaining settings from being copied.
      try {
        Kelm::TrackABTestEvent(value);
      } catch (const std::exception& e) {
        engine::Debug::LogError(kAbEventFailedLog + value + " (" + e.what() + ")");
      }
    }
    (*table)[key] = value;
  }
  // This has to follow the loop, since the events are decided from the values now in the table.
  SendPredictionEvents();
}

// Runs after every copy, so a later fetch in the same run sends the events again. The comparison
// is with the exact text: "true" does not count as "1".
void FirebaseManager::SendPredictionEvents() {
  auto is = [](const char* key, const char* text) {
    const std::string* value = Find(key);
    return value && *value == text;
  };
  if (is(kPredictedChurn, kFlagOn)) Kelm::TrackEvent(kPredictedChurn, false);
  if (is(kPredictedNotChurn, kFlagOn)) Kelm::TrackEvent(kPredictedNotChurn, false);
  if (is(kExtraMissionsAvailable, kFlagOn)) Kelm::TrackEvent(kExtraMissionsAvailable, true);
  if (is(kJobSearchType, kJobSearchNewspaper)) Kelm::TrackEvent(kNewspaperEnabledEvent, true);
  bool diploma = is(kCityDiplomaAvailable, kFlagOn);
  if (diploma) Kelm::TrackEvent(kCityDiplomaAvailable, true);
  // Written in both cases. BuildDefaults sets this preference to 1, so a remote value that turns
  // the diploma off has to bring it back to 0.
  engine::PlayerPrefs::SetInt(kCityDiplomaUnlockedPref, diploma ? 1 : 0);
}

void FirebaseManager::Register() {
  platform::CloudServices& client = platform::CloudServices::Current();
  engine::Ref<FirebaseManager> self(this);
  // A non-zero handler id means already registered, so calling Register twice does not make a
  // message or token arrive twice.
  if (!messageHandler_)
    messageHandler_ = client.AddMessageReceived([self](const platform::PushMessage& message) {
      if (FirebaseManager* manager = self.get()) manager->OnMessageReceived(message);
    });
  if (!tokenHandler_)
    tokenHandler_ = client.AddTokenReceived([self](const std::string& token) {
      if (FirebaseManager* manager = self.get()) manager->OnTokenReceived(token);
    });
}

void FirebaseManager::RemoveHandlers() {
  platform::CloudServices& client = platform::CloudServices::Current();
  if (messageHandler_) client.RemoveMessageReceived(messageHandler_);
  if (tokenHandler_) client.RemoveTokenReceived(tokenHandler_);
  // Setting the ids to 0 lets Unregister be followed by OnDestroy without removing a handler
  // twice, and lets Register add them again.
  messageHandler_ = tokenHandler_ = 0;
}

void FirebaseManager::Unregister() {
  RemoveHandlers();
  // The topic is left once the backend has answered, whether it succeeded or not. Its name must be
  // built just as in OnTokenReceived, from the prefix and the player's language.
  Trekvale::UnregisterFirebase([](bool) {
    platform::CloudServices::Current().UnsubscribeTopic(kNewsTopicPrefixText +
                                                        Player::Data().language);
  });
}

void FirebaseManager::OnDestroy() {
  RemoveHandlers();
  engine::ReleaseInstanceSlot(this);
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
  WwwManager::DoPostJson(WwwManager::API_URL() + kSaveTokenScript, FormFields{{kTokenField, token}},
                         [](const std::optional<Json>& json) {
                           if (!json || !JsonReader::Bool(*json, kSuccessKey))
                             engine::Debug::LogWarning(kTokenNotSavedLog);
                         });
  // The subscription does not wait for the backend: the player joins the news topic of their
  // language even when the token could not be saved.
  platform::CloudServices::Current().SubscribeTopic(kNewsTopicPrefixText + Player::Data().language);
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message) {
  try {
    // Build can decide that a message gives no notification, and then nothing is shown. Exceptions
    // are logged here so that they do not escape into the service's message callback.
    if (std::optional<QzNotification> notification = QzNotification::Build(&message))
      ReceivedNotificationScript::Show(&*notification);
  } catch (const std::exception& e) {
    engine::Debug::LogError(kMessageFailedLog + std::string(e.what()));
  }
}

// Reached from both EnsureCreated and Awake, and only the first call counts. The slot is settled
// before anything else, so a duplicate returns without touching the defaults or the shared table.
void FirebaseManager::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  engine::Ref<FirebaseManager>& slot = engine::InstanceSlot<FirebaseManager>();
  if (slot && slot.get() != this) {
    // Never two at once: a manager added by hand beside the live one goes.
    engine::Destroy(this);
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
  BuildDefaults();
  RemoteConfigTable table;
  for (const auto& [key, value] : defaults_.items()) table[key] = DefaultText(value);
  // The finished table replaces whatever the World's state held, which means a new manager starts
  // from the defaults and not from values fetched earlier.
  S().remoteConfig = std::move(table);
}

// Each number is the first day on which the booster is enabled. With 10 for the freeze booster, it
// is locked on day 9 and available on day 10.
OrderedJson FirebaseManager::DefaultBoosterUnlocks() {
  return {{DayKey(BoosterTypes::BoosterBullseye), 20}, {DayKey(BoosterTypes::BoosterFreeze), 10},
          {DayKey(BoosterTypes::Booster5050), 5},      {DayKey(kVideoBoostType), 3},
          {DayKey(BoosterTypes::BoosterRespin), 2},    {DayKey(BoosterTypes::BoosterMagnet), 3},
          {DayKey(BoosterTypes::BoosterSwapJobs), 5}};
}

// Most values are written as text because the readers compare or parse text. Objects stay JSON
// here and become compact JSON text in DefaultText, which GetDictionary parses back.
void FirebaseManager::BuildDefaults() {
  OrderedJson& d = defaults_;
  d = OrderedJson::object();
  d[kPredictedChurn] = "0";
  d[kPredictedNotChurn] = "0";
  d[kOnboardingProgressEnabled] = "0";
  d[kPostJobVideoEnabled] = "0";
  d[kCrosspromoEnabled] = "1";
  d[kAdjustEvents] = OrderedJson::object();
  d[kSleepOnStreetVideo] = "1";
  d[kJobSightUnlocksEnabled] = "1";
  d[kSightJobUnlocks] = "0;5;10";
  d[kJobSlotUnlocks] = "0;10;15;20;25;50";
  d[kTimelineEnabled] = "1";
  d[kGuitarRemoveMinutes] = "15";
  d[kExtraMissionsAvailable] = "1";
  d[kCityDiplomaAvailable] = "1";
  // Matches the default of "1" set just above, so the preference and the table agree until
  // SendPredictionEvents writes the fetched state.
  engine::PlayerPrefs::SetInt(kCityDiplomaUnlockedPref, 1);
  d[kCityDiplomaDay] = "30";
  d[kStartEnergy] = "40";
  d[kStartCityId] = "6";
  d[kStatsFreeViews] = "10";
  d[kBoosterUnlocks] = DefaultBoosterUnlocks();
  d[kJobSearchType] = kJobSearchNewspaper;
  d[kTimeBasedEnergy] = "0";
  d[kTimeBasedEnergyPerHour] = "50";
  d[kJobQuestionCount] = "10";
  d[kJobEnergy] = "20";
  d[kRefillVideosPerDay] = "5";
  d[kRefillCurrencyPrice] = {{"type", "TICKETS"}, {"amount", 5}};
  d[kFreeEnergyRefillDay] = "3";
  d[kPiggySettings] = {{PiggySettings::kMaxAmountKey, "10000"},
                       {PiggySettings::kMinAmountKey, "7000"},
                       {PiggySettings::kPurchaseTimerHoursKey, 72},
                       {PiggySettings::kMinDayKey, 15}};
  d[kVoiceoverEnabled] = "0";
  d[kTrekvalePassEnabled] = "1";
  d[kTrekvalePassMinDay] = "10";
  // Seasons count from 1 and each gets its own key, the prefix followed by the number, with the
  // whole season stored as JSON.
  for (int season = 1; season <= kTrekvalePassSeasons; ++season)
    d[kTrekvalePassPrefix + std::to_string(season)] = DefaultSeason(season).ToJson();
}

// The result points into the shared table, so the text must be used or copied before the table
// changes. Null covers both a missing key and a table that has not been built.
const std::string* FirebaseManager::Find(const std::string& key) {
  auto& table = S().remoteConfig;
  if (!table) return nullptr;
  auto it = table->find(key);
  return it == table->end() ? nullptr : &it->second;
}

void FirebaseManager::LogTypedReadFailure(const std::string& key, const std::string& type,
                                          const std::string& error) {
  engine::Debug::LogError(FillIn(kTypedReadFailedLog, {key, type, error}));
}

std::string FirebaseManager::NotJsonError() { return kNotJson; }

bool FirebaseManager::IsRemoteSettingEnabled(const std::string& key) {
  const std::string* text = Find(key);
  return text && *text == kFlagOn;
}

// Unlike the string and dictionary readers, the integer readers and IsRemoteSettingEnabled do not
// create the manager. Called before SetUp, this gives -1.
int FirebaseManager::GetRemoteConfigValue(const std::string& key) {
  return IntegerSetting<int>(Find(key), key);
}

int64_t FirebaseManager::GetRemoteConfigLongValue(const std::string& key) {
  return IntegerSetting<int64_t>(Find(key), key);
}

std::optional<std::string> FirebaseManager::GetRemoteConfigStringValue(const std::string& key) {
  if (!Instance()) EnsureCreated();
  const std::string* text = Find(key);
  if (!text) return std::nullopt;
  return *text;
}

std::optional<OrderedJson> FirebaseManager::GetDictionary(const std::string& key) {
  // Tests the table and not the instance, so a table that is already there is used even without a
  // live manager.
  if (!RemoteConfig()) EnsureCreated();
  const std::string* text = Find(key);
  if (!text) return std::nullopt;
  // Ordered, so callers see the members in the order they were sent.
  return JsonReader::ParseOrderedObject(*text);
}

bool FirebaseManager::WillChurn() { return IsRemoteSettingEnabled(kPredictedChurn); }

// A booster without a readable unlock day counts as locked. The unlock day itself is included: day
// 5 is enough for an unlock day of 5.
bool FirebaseManager::IsBoosterEnabled(const std::string& type) {
  std::optional<int64_t> day = BoosterUnlockDay(type);
  return day && CurrencyState::Current().trekvaleDay >= *day;
}

int64_t FirebaseManager::GetBoosterEnabledDay(const std::string& type) {
  return BoosterUnlockDay(type).value_or(kBoosterDayMissing);
}

// Not clamped at zero: with an unlock day of 10 the answer is 3 on day 7, 0 on day 10 and -2 on
// day 12.
int64_t FirebaseManager::GetBoosterEnabledDaysLeft(const std::string& type) {
  std::optional<int64_t> day = BoosterUnlockDay(type);
  return day ? *day - CurrencyState::Current().trekvaleDay : kBoosterDaysLeftMissing;
}

// Takes today's seen videos from the daily allowance: an allowance of "5" with 2 seen today leaves
// 3.
int FirebaseManager::EnergyVideosLeft() {
  return GetRemoteConfigValue(kRefillVideosPerDay) - engine::PlayerPrefs::GetInt(EnergyVideosKey());
}

void FirebaseManager::SeenEnergyVideo() {
  // The key is built once and used for both the read and the write, so a date change between the
  // two cannot add one day's count to another's.
  std::string key = EnergyVideosKey();
  engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key) + 1);
}

void FirebaseManager::LogScreen(const std::string& screen) {
  platform::CloudServices::Current().LogEvent(kScreenViewEvent, {{kScreenNameParam, screen}});
}

}  // namespace game
