#pragma once
// The hosting page as a test sees it: whether the app is in full screen,
// and the record of every call, the page functions called with their
// arguments ("SetFullscreen" with "0" = "1").
#include "platform/CallLog.h"
#include "platform/HostingPage.h"

namespace platform {

class HostingPageStandIn final : public HostingPage {
 public:
  static constexpr const char* kFullScreenCall = "FullScreen";

  static HostingPageStandIn& Current();

  const CallLog& calls() const { return calls_; }
  bool fullScreen() const { return fullScreen_; }

  void SetFullScreen(bool on) override;
  void Call(const std::string& function, const std::vector<int>& arguments) override;

 private:
  CallLog calls_;
  bool fullScreen_ = false;
};

}  // namespace platform
