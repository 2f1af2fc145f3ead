#pragma once
// The SDK's device helpers: the per-installation device id, the advertising
// id, the phone's locale, the share sheet and the fixed answers of this
// platform. Answers are cached for the run; the device id also persists.
#include <functional>
#include <optional>
#include <string>

namespace game {

class KelmUtils {
 public:
  static constexpr const char* kDeviceIdPref = "Kelm_Device_Id";
  static constexpr const char* kPlatform = "android";
  static constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";
  static constexpr const char* kDefaultLocale = "en_US";

  // The stored id, else the platform's secure id; none when neither exists.
  static std::optional<std::string> GetDeviceId();
  // "" while no usable id is known; asks the platform until one is.
  static std::string GetAdvertisingIdentifier();
  // language + "_" + country of the phone, "en_US" when it cannot tell.
  static std::string GetPhoneLocale();
  static std::string GetPlatform() { return kPlatform; }
  // A locale chosen by the device's system language.
  static std::string GetDeviceSystemLocale();
  // The limit-ad-tracking flag; false (and an error line) when unreadable.
  static bool GetLATState();
  // Opens the share chooser, then calls callback(true): the chooser opened,
  // nothing more is known.
  static void ShareText(const std::string& title, const std::string& subject,
                        const std::string& body, const std::function<void(bool)>& callback,
                        const std::string& filePath = "");

  static bool RequiresIdfaConsent() { return false; }
  static std::string GetIdfaConsentStatus() { return "3"; }
  static void RequestIdfaConsent(const std::function<void(bool)>& callback) {
    if (callback) callback(true);
  }
  static void SetFbAdvertiserTrackingEnabled(bool) {}

  // A pending share result, answered by the session tracker's "ShareCallback".
  static std::function<void(bool)>& ShareCallback();
};

}  // namespace game
