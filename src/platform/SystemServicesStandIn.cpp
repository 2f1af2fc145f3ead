/*
 * Answers the game's system calls from fields that a test sets, and logs each call. Share hands
 * its result to the service queue, while the other calls answer at once. The addresses taken and
 * the shares opened are also kept in order, and this state lives with the current World.
 */
#include "platform/SystemServicesStandIn.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {

// An address needs a scheme ("https:", "mailto:") for anything to take it.
bool HasScheme(const std::string& url) {
  // The first colon ends the scheme, which must start with a letter, and something must follow it:
  // "mailto:a" passes, while "https:", ":a" and "1a:b" don't.
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return colon + 1 < url.size();
}

}  // namespace

SystemServices& SystemServices::Current() { return SystemServicesStandIn::Current(); }

SystemServicesStandIn& SystemServicesStandIn::Current() {
  return engine::World::Current().State<SystemServicesStandIn>();
}

bool SystemServicesStandIn::OpenUrl(const std::string& url) {
  const bool taken = !refuseUrls && HasScheme(url);
  // Refused addresses are logged too, with taken "0", but don't reach opened_.
  calls_.Record("OpenUrl", {{"url", url}, {"taken", taken ? "1" : "0"}});
  if (taken) opened_.push_back(url);
  return taken;
}

void SystemServicesStandIn::Share(const ShareRequest& request, std::function<void(bool)> callback) {
  calls_.Record("Share", {{"title", request.title},
                          {"subject", request.subject},
                          {"body", request.body},
                          {"filePath", request.filePath}});
  // With the error code, a path that can't be examined counts as no file instead of throwing.
  std::error_code ec;
  const bool fileOk =
      request.filePath.empty() || std::filesystem::is_regular_file(request.filePath, ec);
  const bool opened = fileOk && answers.share.ok();
  if (opened) shares_.push_back(request);
  // The outcome is fixed here, so changing answers while the callback waits doesn't alter this
  // share.
  ServiceQueue::Current().Post(
      [opened, cb = std::move(callback)] {
        if (cb) cb(opened);
      },
      answers.share.delay);
}

std::optional<std::string> SystemServicesStandIn::SecureDeviceId() {
  calls_.Record("SecureDeviceId");
  return deviceId;
}

AdvertisingIdInfo SystemServicesStandIn::AdvertisingId() {
  calls_.Record("AdvertisingId");
  AdvertisingIdInfo info;
  // Any set error fails the lookup, even an empty one; ok stays false and id empty.
  if (advertisingIdError) {
    info.error = *advertisingIdError;
    return info;
  }
  info.ok = true;
  info.id = advertisingId;
  info.limitAdTracking = limitAdTracking;
  return info;
}

std::optional<PhoneLocale> SystemServicesStandIn::DefaultLocale() {
  calls_.Record("DefaultLocale");
  return locale;
}

}  // namespace platform
