#pragma once
// What the phone's system offers the game: opening addresses in the browser
// or the app that handles them, the share sheet, and the device's identity
// (secure device id, advertising id with its limit-ad-tracking flag, default
// locale).
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct ShareRequest {
  std::string title;  // of the chooser
  std::string subject;
  std::string body;
  std::string filePath;  // "" for text only; else shared as an image
};

struct AdvertisingIdInfo {
  bool ok = false;
  std::string id;
  bool limitAdTracking = false;
  std::string error;  // when !ok
};

struct PhoneLocale {
  std::string language;  // such as "sv"
  std::string country;   // such as "SE"
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  static SystemServices& Current();

  // False when nothing on the phone takes the address.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Opens the share chooser; the callback tells whether it opened, not
  // whether anything was shared.
  virtual void Share(const ShareRequest& request, std::function<void(bool opened)> callback) = 0;
  // None when the platform cannot tell.
  virtual std::optional<std::string> SecureDeviceId() = 0;
  virtual AdvertisingIdInfo AdvertisingId() = 0;
  virtual std::optional<PhoneLocale> DefaultLocale() = 0;
};

}  // namespace platform
