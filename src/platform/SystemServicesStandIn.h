#pragma once
// The phone's system as a test sets it up: the identity it reports, whether
// it takes addresses, how the share chooser ends, and the record of every
// call.
#include <optional>
#include <string>
#include <vector>

#include "platform/Answer.h"
#include "platform/CallLog.h"
#include "platform/SystemServices.h"

namespace platform {

class SystemServicesStandIn final : public SystemServices {
 public:
  static SystemServicesStandIn& Current();

  // A failed share reports that the chooser didn't open.
  struct Answers {
    Answer share;
  } answers;

  std::optional<std::string> deviceId = "a1b2c3d4e5f60718";
  std::string advertisingId = "5f3c2a1e-7b9d-4e8f-a6c5-2d1b0e9f8a7c";
  bool limitAdTracking = false;
  std::optional<std::string> advertisingIdError;  // set: the lookup fails
  std::optional<PhoneLocale> locale = PhoneLocale{"en", "US"};
  bool refuseUrls = false;  // nothing on the phone takes any address

  const CallLog& calls() const { return calls_; }
  // The addresses that were taken, in order.
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  const std::vector<ShareRequest>& Shares() const { return shares_; }

  // The game's side.
  bool OpenUrl(const std::string& url) override;
  void Share(const ShareRequest& request, std::function<void(bool)> callback) override;
  std::optional<std::string> SecureDeviceId() override;
  AdvertisingIdInfo AdvertisingId() override;
  std::optional<PhoneLocale> DefaultLocale() override;

 private:
  CallLog calls_;
  std::vector<std::string> opened_;
  std::vector<ShareRequest> shares_;
};

}  // namespace platform
