/*
 * Gathers the services that screens share: translated text, local notifications, default event
 * values, asset and image loading, activity reports and referrers. Most are static; the component
 * made by Init lives on its own object and hosts the waiting routine that follows an activity
 * report. Flags and bag lists sit in the current world's state, while notification ids and
 * settings sit in the player prefs. Calls to the backend and tracking go through hooks, and an
 * unset hook makes its step do nothing. Loads hand their result to a callback, with an empty or
 * null value on failure.
 */
#include "game/common/TrekvaleManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ImageDecoder.h"
#include "engine/InstanceSlot.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/JsonReader.h"
#include "game/common/MathUtils.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TutorialCharacterFlags.h"
#include "game/common/Yielders.h"
#include "platform/Culture.h"
#include "platform/LocalNotifications.h"

namespace game {
namespace {

constexpr const char* kCultureTerm = "CULTURE";

struct HelperFlags {
  bool loggingActivity = false;
};

constexpr const char* kChannelId = "trekvale_notifications";
constexpr const char* kChannelName = "Trekvale Notifications";
constexpr const char* kChannelDescription = "Game notifications";
constexpr const char* kNotificationTitle = "Trekvale";
constexpr const char* kNotificationSettingPref = "NotificationSetting";
// Holds the platform's id of the notification scheduled under a key.
constexpr const char* kPushIdPrefix = "ANDROID_PUSH_";

// Remembers that the channel is registered, so the notification calls can each ask for it at no
// cost.
struct NotificationFlags {
  bool androidInitiated = false;
};

constexpr const char* kAcceptedPushPref = "ACCEPTED_PUSH";
constexpr const char* kUnknownCity = "Unknown";
constexpr const char* kAssetNotFound = "Asset ";
constexpr const char* kAssetNotFoundIn = " not found in ";
constexpr const char* kActivityFailedLog = "Activity report not confirmed: ";
constexpr const char* kImageFailedLog = "Image download failed: ";
constexpr const char* kNoHostLog = "Image download without a component to run on: ";
// Only referrers of our own attribution trackers are reported.
constexpr const char* kTrackerTokens[] = {"q7k2m9x", "v4t8c1z"};
constexpr double kDailyRewardPollSeconds = 0.1;
// A transfer that never ends must not hold its caller forever.
constexpr double kImageTimeoutSeconds = 30;
constexpr int kBatteryFrameRate = 30;
constexpr int kNormalFrameRate = 60;
constexpr int kNewRewardDayCode = 1;

// Kept by the world rather than as globals; the accessors below hand out references into it, so
// callers change the shared lists directly.
struct HelperState {
  std::vector<Bag> backpacks;
  std::vector<BackpackLevel> backpackLevels;
  bool allowBannerAd = false;
};

HelperState& Helper() { return engine::World::Current().State<HelperState>(); }

// Year-month-day hour of the local clock, without zero padding.
std::string ActivityStamp() {
  const DateTime now = DateTime::Now();
  return std::to_string(now.Year()) + "-" + std::to_string(now.Month()) + "-" +
         std::to_string(now.Day()) + " " + std::to_string(now.Hour());
}

// Gives no value for a missing key, an empty text, trailing characters or a number too large for
// 64 bits. For example "12" gives 12, while "12 " and "12x" give none.
std::optional<int64_t> ParseInteger(const Json& obj, std::string_view key) {
  const Json* v = JsonReader::Find(obj, key);
  if (!v) return std::nullopt;
  // Whole numbers only: "3.5" or "abc" is no day count.
  auto text = JsonReader::ToString(*v);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  const long long n = std::strtoll(text->c_str(), &end, 10);
  if (errno != 0 || end == text->c_str() || *end != '\0') return std::nullopt;
  return n;
}

// Declared ahead because the reply handler uses it before its definition at the end.
void ReportDailyRewards(int64_t day);

}  // namespace

// Falls back to the term itself, so a caller can tell a missing translation by comparing the
// result with what it asked for. A translation equal to its term therefore counts as missing too.
std::string TrekvaleManager::GetTranslatedTerm(const std::string& term,
                                               const std::string& language) {
  bool rtl = engine::LocalizationManager::IsRight2Left();
  auto text = engine::LocalizationManager::GetTranslation(term, language, rtl, 0, false);
  if (!text || text->empty()) return term;
  return *text;
}

// The whole text must be a number, with trailing spaces allowed: "12 " gives 12, while "12 px"
// gives 0. A missing translation also gives 0, so 0 cannot be told from a failure.
float TrekvaleManager::GetTranslatedFloat(const std::string& term) {
  std::string text = GetTranslatedTerm(term);
  if (text == term) return 0;
  // Invariant culture: a point is the decimal separator whatever the language.
  const char* begin = text.c_str();
  char* end = nullptr;
  float v = std::strtof(begin, &end);
  while (end && *end == ' ') ++end;
  if (end == begin || (end && *end != '\0')) return 0;
  return v;
}

std::string TrekvaleManager::GetPrettyNumber(int64_t number) {
  // Without a culture term (or with one naming no culture) the device's
  // culture serves, so a missing translation costs no warning per number.
  std::string culture = GetTranslatedTerm(kCultureTerm);
  if (!platform::Culture::Find(culture)) culture = engine::World::Current().device().cultureName;
  return MathUtils::GetNumberInCultureFormat(number, culture);
}

// The device's safe area counts only when both its width and height are positive; otherwise the
// whole screen is returned, starting at 0, 0.
engine::Rect TrekvaleManager::SafeArea() {
  const auto& d = engine::World::Current().device();
  if (d.safeAreaWidth > 0 && d.safeAreaHeight > 0)
    return {static_cast<float>(d.safeAreaX), static_cast<float>(d.safeAreaY),
            static_cast<float>(d.safeAreaWidth), static_cast<float>(d.safeAreaHeight)};
  return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

// Raised by LogActivity before it posts. It stays up through the reply and, on a new reward day,
// through the wait for the guide to close.
bool& TrekvaleManager::LoggingActivity() {
  return engine::World::Current().State<HelperFlags>().loggingActivity;
}

// Registers the channel once per world state; later calls return at the flag. It has to run before
// Schedule, which names the channel by its id.
void TrekvaleManager::InitAndroid() {
  bool& initiated = engine::World::Current().State<NotificationFlags>().androidInitiated;
  if (initiated) return;
  platform::NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = kChannelName;
  channel.description = kChannelDescription;
  channel.importance = platform::NotificationImportance::Default;
  channel.canBypassDnd = false;
  channel.canShowBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.lockScreenVisibility = platform::LockScreenVisibility::Private;
  platform::LocalNotifications::Current().RegisterChannel(channel);
  initiated = true;
}

// The first read stores 1, so notifications count as on until the player's setting says otherwise,
// and the key exists from then on.
int TrekvaleManager::GetNotificationSetting() {
  if (!engine::PlayerPrefs::HasKey(kNotificationSettingPref))
    engine::PlayerPrefs::SetInt(kNotificationSettingPref, 1);
  return engine::PlayerPrefs::GetInt(kNotificationSettingPref);
}

// Does nothing while the setting is 0. The id is kept under the prefix plus the key, so key "A"
// uses "ANDROID_PUSH_A"; this is how a later call, even after a restart, finds the notification to
// replace or cancel.
void TrekvaleManager::SchedulePush(const std::string& key, const std::string& message,
                                   const DateTime& time) {
  if (GetNotificationSetting() == 0) return;
  InitAndroid();
  auto& notifications = platform::LocalNotifications::Current();
  const std::string idKey = kPushIdPrefix + key;
  // One pending notification per key: a new one replaces the old.
  if (engine::PlayerPrefs::HasKey(idKey)) notifications.Cancel(engine::PlayerPrefs::GetInt(idKey));
  platform::LocalNotification n;
  n.title = kNotificationTitle;
  n.text = message;
  n.fireTime = DateTimeExtension::ToUtcUnixTimestamp(time);
  n.style = platform::NotificationStyle::BigText;
  // Overwrites the id that was just cancelled; without this the new notification could not be
  // found by its key.
  engine::PlayerPrefs::SetInt(idKey, notifications.Schedule(n, kChannelId));
}

// Switching off drops what is pending, but the ids stored per key remain. Switching on again
// brings nothing back: each reminder has to be scheduled anew.
void TrekvaleManager::SetNotificationSetting(int onOff) {
  if (onOff == 0) {
    InitAndroid();
    platform::LocalNotifications::Current().CancelAll();
  }
  engine::PlayerPrefs::SetInt(kNotificationSettingPref, onOff);
  engine::PlayerPrefs::SetInt(kAcceptedPushPref, onOff);
}

void TrekvaleManager::CancelPush(const std::string& key) {
  InitAndroid();
  const std::string idKey = kPushIdPrefix + key;
  if (!engine::PlayerPrefs::HasKey(idKey)) return;
  platform::LocalNotifications::Current().Cancel(engine::PlayerPrefs::GetInt(idKey));
  // With the id forgotten, a second cancel for the same key returns early.
  engine::PlayerPrefs::DeleteKey(idKey);
}

TrekvaleManager* TrekvaleManager::Instance() {
  return engine::InstanceSlot<TrekvaleManager>().get();
}

// One set for the whole process, unlike the flags and lists that belong to a world. The reference
// lets start-up code fill the hooks in place.
TrekvaleManager::Hooks& TrekvaleManager::hooks() {
  static Hooks h;
  return h;
}

// Does nothing while an instance exists, so repeated calls keep a single host object.
void TrekvaleManager::Init() {
  if (Instance()) return;
  InitAndroid();
  auto* obj = engine::GameObject::Create(kObjectName);
  engine::InstanceSlot<TrekvaleManager>() = obj->AddComponent<TrekvaleManager>();
}

// The object must outlive scene changes, because replies and the guide wait may still be running
// on it.
void TrekvaleManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }
void TrekvaleManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

std::vector<Bag>& TrekvaleManager::Backpacks() { return Helper().backpacks; }
std::vector<BackpackLevel>& TrekvaleManager::BackpackLevels() { return Helper().backpackLevels; }
bool& TrekvaleManager::AllowBannerAd() { return Helper().allowBannerAd; }

// Values are read at the time of the call, all as text. A city name that is absent or empty is
// sent as "Unknown", while the city id is sent as it stands.
std::vector<std::pair<std::string, std::string>> TrekvaleManager::GetDefaultEventParameters() {
  const auto& player = Player::Data();
  const std::string city = player.currentCitySceneName && !player.currentCitySceneName->empty()
                               ? *player.currentCitySceneName
                               : kUnknownCity;
  return {{"city", city},
          {"city_id", std::to_string(player.currentCityId)},
          {"version", engine::World::Current().device().appVersion},
          {"qz_day", std::to_string(CurrencyState::Current().trekvaleDay)}};
}

bool TrekvaleManager::ShouldGetSQHelp() { return CurrencyState::Current().trekvaleDay == 1; }

// Only a stored value of exactly 1 selects 30 frames a second; anything else selects 60. Call it
// again after the preference changes.
void TrekvaleManager::ResetFramerate() {
  engine::Time::set_targetFrameRate(engine::PlayerPrefs::GetInt(StartupKeys::kSaveBatteryPref) == 1
                                        ? kBatteryFrameRate
                                        : kNormalFrameRate);
}

// The pointer leads into the shared list, so it holds only until that list is changed; look the
// bag up again rather than keeping it. With duplicate ids the first one wins, and an unknown id
// gives null.
const Bag* TrekvaleManager::GetBackpack(int64_t id) const {
  for (const Bag& bag : Backpacks())
    if (bag.Id == id) return &bag;
  return nullptr;
}

// The names and the callback are taken by value because the routine goes on after its caller has
// returned, when references could be dangling. On failure the callback still runs, with an empty
// prefab that the caller must check for.
engine::Routine TrekvaleManager::GetAsset(std::string bundleName, std::string assetName,
                                          std::function<void(const engine::Prefab&)> callback) {
  auto load = engine::ContentBundles::LoadTemplateAsync(bundleName, assetName);
  co_await load;
  if (!load || !load->succeeded()) {
    engine::Debug::LogError(kAssetNotFound + assetName + kAssetNotFoundIn + bundleName);
    if (callback) callback(engine::Prefab{});
    co_return;
  }
  if (callback) callback(load->result());
}

// The transfer runs as a routine of the given component and so shares its lifetime. Without a
// component the callback gets null at once, before this call returns.
void TrekvaleManager::DownloadImage(engine::Behaviour* behaviour, const std::string& url,
                                    std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
  if (!behaviour) {
    engine::Debug::LogError(kNoHostLog + url);
    if (callback) callback(nullptr);
    return;
  }
  behaviour->StartCoroutine(ImageRoutine(url, std::move(callback)));
}

engine::Routine TrekvaleManager::ImageRoutine(
    std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(kImageTimeoutSeconds);
  // A routine dropped before the reply lets go of its transfer.
  struct Release {
    std::shared_ptr<engine::WebRequest> request;
    ~Release() {
      // Runs whenever the routine's frame is destroyed. After a normal end the request is done and
      // nothing is aborted.
      if (request && !request->isDone()) request->Abort();
    }
  } release{request};
  request->SendWebRequest();
  co_await request;

  // An empty reason means the transfer succeeded and lets decoding go ahead.
  std::string why = request->result() == engine::WebResult::Success ? "" : request->error();
  // A failure that carries no error text is given one here; otherwise it would pass for a success
  // and its body would be decoded.
  if (why.empty() && request->result() != engine::WebResult::Success) why = "aborted";
  std::shared_ptr<engine::Texture2D> texture;
  if (why.empty()) texture = engine::ImageDecoder::Decode(request->text(), &why);
  // A failed transfer and a failed decode both arrive here without a texture, so a single warning
  // and a single null callback cover them.
  if (!texture) {
    engine::Debug::LogWarning(kImageFailedLog + url + " (" + why + ")");
    if (callback) callback(nullptr);
    co_return;
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = url;
  texture->name = url;
  sprite->texture = texture;
  sprite->pivot = {0.5f, 0.5f};
  if (callback) callback(sprite);
}

// Needs at least one of the two preferences to be 1, and a hook to post with. Open popups hold the
// report back unless a quiz has started; an unset popup hook counts as no popups, and an unset
// quiz hook as no quiz.
void TrekvaleManager::LogActivity() {
  if (engine::PlayerPrefs::GetInt(CityKeys::kAllowDailyRewardsPref) != 1 &&
      engine::PlayerPrefs::GetInt(CityKeys::kBlockIntroTutorialPref) != 1)
    return;
  if (!hooks().postActivity) return;
  if (hooks().popupsOpen && hooks().popupsOpen() && !(hooks().quizStarted && hooks().quizStarted()))
    return;
  // Raised only after the checks above, since an early return would leave it up with no reply to
  // lower it.
  LoggingActivity() = true;
  // Taken before sending, so a report posted at 14:59 and answered at 15:01 is stored under hour
  // 14.
  const std::string stamp = ActivityStamp();
  // The reply may come after this component is destroyed; the reference can be tested then, where
  // a plain this could not.
  engine::Ref<TrekvaleManager> self(this);
  hooks().postActivity([self, stamp](const std::optional<Json>& reply) {
    if (self) {
      self->HandleActivityReply(reply, stamp);
    } else {
      // The host went away: nothing can wait for the guide.
      LoggingActivity() = false;
    }
  });
}

// The stamp is stored only for a confirmed report. Code 1 marks a new reward day; any other code,
// or none, ends the report there.
void TrekvaleManager::HandleActivityReply(const std::optional<Json>& root,
                                          const std::string& stamp) {
  const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
  if (!success || !JsonReader::ToBool(*success).value_or(false)) {
    engine::Debug::LogWarning(std::string(kActivityFailedLog) + (!root ? "no reply" : "refused"));
    LoggingActivity() = false;
    return;
  }
  engine::PlayerPrefs::SetString(kLastActivityPref, stamp);
  if (ParseInteger(*root, "code") != std::optional<int64_t>(kNewRewardDayCode)) {
    LoggingActivity() = false;
    return;
  }
  // Here the flag is left up on purpose: the routine lowers it once the guide is gone. Without a
  // day count no routine starts, so it is lowered at once.
  if (auto days = ParseInteger(*root, "user_consecutive_days"))
    StartCoroutine(DailyRewardWait(*days));
  else
    LoggingActivity() = false;
  // Reported on its own, whether or not the consecutive count was present.
  if (auto realDays = ParseInteger(*root, "real_days")) ReportDailyRewards(*realDays);
}

// Looks every 0.1 seconds whether the guide is still shown, then ends the activity report by
// lowering the flag. If no guide is shown, it does so without waiting.
engine::Routine TrekvaleManager::DailyRewardWait(int64_t /*consecutiveDays*/) {
  while (TutorialCharacterFlags::Shown()) co_await Yielders::Get(kDailyRewardPollSeconds);
  LoggingActivity() = false;
}

// Passes on the click label only when the data parses as an object, its tracker token equals one
// of the listed ones exactly, and the label is not empty. Anything else is dropped without a log.
void TrekvaleManager::AttributionReceived(const std::optional<std::string>& attribution) {
  if (!attribution) return;
  auto root = JsonReader::ParseObject(*attribution);
  if (!root) return;
  const Json* token = JsonReader::Find(*root, "tracker_token");
  const auto tokenText = token ? JsonReader::ToString(*token) : std::nullopt;
  if (!tokenText || std::none_of(std::begin(kTrackerTokens), std::end(kTrackerTokens),
                                 [&](const char* t) { return *tokenText == t; }))
    return;
  const Json* label = JsonReader::Find(*root, "click_label");
  const auto labelText = label ? JsonReader::ToString(*label) : std::nullopt;
  if (!labelText || labelText->empty()) return;
  if (hooks().postReferrer) hooks().postReferrer(*labelText);
}

namespace {
void ReportDailyRewards(int64_t day) {
  if (auto& track = TrekvaleManager::hooks().trackDailyRewards) track(day);
}
}  // namespace

}  // namespace game
