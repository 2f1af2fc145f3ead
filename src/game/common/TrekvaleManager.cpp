#include "game/common/TrekvaleManager.h"

#include <cstdlib>
#include <string_view>

#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/MathUtils.h"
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

struct NotificationFlags {
  bool androidInitiated = false;
};

}  // namespace

std::string TrekvaleManager::GetTranslatedTerm(const std::string& term, const std::string& language) {
  bool rtl = engine::LocalizationManager::IsRight2Left();
  auto text = engine::LocalizationManager::GetTranslation(term, language, rtl, 0, false);
  if (!text || text->empty()) return term;
  return *text;
}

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

engine::Rect TrekvaleManager::SafeArea() {
  const auto& d = engine::World::Current().device();
  return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

bool& TrekvaleManager::LoggingActivity() {
  return engine::World::Current().State<HelperFlags>().loggingActivity;
}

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

int TrekvaleManager::GetNotificationSetting() {
  if (!engine::PlayerPrefs::HasKey(kNotificationSettingPref))
    engine::PlayerPrefs::SetInt(kNotificationSettingPref, 1);
  return engine::PlayerPrefs::GetInt(kNotificationSettingPref);
}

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
  engine::PlayerPrefs::SetInt(idKey, notifications.Schedule(n, kChannelId));
}

}  // namespace game
