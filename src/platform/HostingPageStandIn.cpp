/*
 * Keeps the full-screen state and a record of every page call in the current world, without
 * running any page script.
 */
#include "platform/HostingPageStandIn.h"

#include <string>

#include "engine/World.h"

namespace platform {

HostingPage& HostingPage::Current() { return HostingPageStandIn::Current(); }

HostingPageStandIn& HostingPageStandIn::Current() {
  return engine::World::Current().State<HostingPageStandIn>();
}

void HostingPageStandIn::SetFullScreen(bool on) {
  fullScreen_ = on;
  calls_.Record(kFullScreenCall, {{"on", on ? "1" : "0"}});
}

void HostingPageStandIn::Call(const std::string& function, const std::vector<int>& arguments) {
  CallArgs args;
  // Positions serve as keys: arguments 5 and 7 are recorded as "0" = "5" and "1" = "7".
  for (size_t i = 0; i < arguments.size(); ++i)
    args.emplace_back(std::to_string(i), std::to_string(arguments[i]));
  calls_.Record(function, std::move(args));
}

}  // namespace platform
