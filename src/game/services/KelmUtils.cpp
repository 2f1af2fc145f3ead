/*
 * Answers the SDK's questions about the device from platform services, stored preferences and a
 * language table. Answers worth keeping sit in one state object per world, reached through S().
 * The same state holds the pending share callback, which the session tracker takes out and calls.
 */
#include "game/services/KelmUtils.h"

#include <map>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/SystemServices.h"

namespace game {
namespace {

// An absent deviceId and an empty locale mean not known yet. The advertising id needs its own
// flag, because a text may be held there that is not final.
struct KelmUtilsState {
  std::optional<std::string> deviceId;
  std::string advertisingID;
  bool advertisingIDSet = false;
  std::string locale;
  std::function<void(bool)> shareCallback;
};

KelmUtilsState& S() { return engine::World::Current().State<KelmUtilsState>(); }

constexpr const char* kAdvertisingIdFailure = "Kelm: The advertising id could not be read. ";
constexpr const char* kLatFailure = "Kelm: The limit-ad-tracking flag could not be read. ";

}  // namespace

std::optional<std::string> KelmUtils::GetDeviceId() {
  auto& s = S();
  if (!s.deviceId) {
    // The stored id wins over the platform's, so the installation keeps its id even if the
    // platform later answers differently.
    const std::string stored = engine::PlayerPrefs::GetString(kDeviceIdPref, "");
    if (!stored.empty()) {
      s.deviceId = stored;
      return s.deviceId;
    }
    s.deviceId = platform::SystemServices::Current().SecureDeviceId();
    // An empty answer is no id at all.
    if (s.deviceId && s.deviceId->empty()) s.deviceId.reset();
  }
  // Runs on cached answers too, so a preference deleted during the run is written again by the
  // next call. Without an id nothing is stored, and the next call asks the platform again.
  if (s.deviceId) engine::PlayerPrefs::SetString(kDeviceIdPref, *s.deviceId);
  return s.deviceId;
}

std::string KelmUtils::GetAdvertisingIdentifier() {
  auto& s = S();
  if (s.advertisingIDSet) return s.advertisingID;
  const platform::AdvertisingIdInfo info = platform::SystemServices::Current().AdvertisingId();
  // After a failure the id from an earlier call, or "", stays and is returned.
  if (info.ok)
    s.advertisingID = info.id;
  else
    engine::Debug::LogError(kAdvertisingIdFailure + info.error);
  // An id equal to kZeroAdvertisingId is returned but not taken as final, so the next call asks
  // again.
  s.advertisingIDSet = !s.advertisingID.empty() && s.advertisingID != kZeroAdvertisingId;
  return s.advertisingID;
}

std::string KelmUtils::GetPhoneLocale() {
  auto& s = S();
  if (s.locale.empty()) {
    // The default is cached like a real answer: if the platform cannot tell on the first call,
    // "en_US" stays for the run. Language "pt" and country "BR" give "pt_BR".
    s.locale = kDefaultLocale;
    if (auto locale = platform::SystemServices::Current().DefaultLocale())
      s.locale = locale->language + "_" + locale->country;
  }
  return s.locale;
}

std::string KelmUtils::GetDeviceSystemLocale() {
  // Keys must match the device's language name exactly. English has no entry and gets
  // kDefaultLocale, as do unknown names.
  static const std::map<std::string, std::string> kByLanguage = {
      {"Afrikaans", "en_ZA"},
      {"Arabic", "ar_EG"},
      {"Basque", "en_EU"},
      {"Belarusian", "be_BY"},
      {"Bulgarian", "bg_BG"},
      {"Catalan", "ca_ES"},
      {"Chinese", "zh_CN"},
      {"ChineseSimplified", "zh_CN"},
      {"ChineseTraditional", "zh_CN"},
      {"Czech", "cs_CZ"},
      {"Danish", "da_DK"},
      {"Dutch", "nl_NL"},
      {"Estonian", "et_EE"},
      {"Faroese", "fo_FO"},
      {"Finnish", "fi_FI"},
      {"French", "fr_FR"},
      {"German", "de_DE"},
      {"Greek", "el_GR"},
      {"Hebrew", "he_EG"},
      {"Hungarian", "hu_HU"},
      {"Icelandic", "is_IS"},
      {"Indonesian", "id_ID"},
      {"Italian", "it_IT"},
      {"Japanese", "ja_JP"},
      {"Korean", "ko_KR"},
      {"Latvian", "lv_LV"},
      {"Lithuanian", "lt_LT"},
      {"Norwegian", "no_NO"},
      {"Polish", "pl_PL"},
      {"Portuguese", "pt_PT"},
      {"Romanian", "ro_RO"},
      {"Russian", "ru_RU"},
      {"SerboCroatian", "sh_HR"},
      {"Slovak", "sk_SK"},
      {"Slovenian", "sl_SI"},
      {"Spanish", "es_ES"},
      {"Swedish", "sv_SE"},
      {"Thai", "th_TH"},
      {"Turkish", "tr_TR"},
      {"Ukrainian", "uk_UA"},
      {"Vietnamese", "vi_VN"},
  };
  const auto it = kByLanguage.find(engine::World::Current().device().systemLanguage);
  return it == kByLanguage.end() ? kDefaultLocale : it->second;
}

bool KelmUtils::GetLATState() {
  // Asked anew on each call, so a changed phone setting shows at the next one.
  const platform::AdvertisingIdInfo info = platform::SystemServices::Current().AdvertisingId();
  if (info.ok) return info.limitAdTracking;
  engine::Debug::LogError(kLatFailure + info.error);
  return false;
}

void KelmUtils::ShareText(const std::string& title, const std::string& subject,
                          const std::string& body, const std::function<void(bool)>& callback,
                          const std::string& filePath) {
  // The platform's result is ignored, and the callback runs before this method returns. The
  // pending ShareCallback() is not involved.
  platform::SystemServices::Current().Share({title, subject, body, filePath}, [](bool) {});
  if (callback) callback(true);
}

// Gives out the slot itself: assigning replaces a callback that still waits, which then gets no
// answer.
std::function<void(bool)>& KelmUtils::ShareCallback() { return S().shareCallback; }

}  // namespace game
