#pragma once
// The page a web build runs in: the app's own full-screen switch, and the
// bridge that calls a function of the page's script with arguments.
#include <string>
#include <vector>

namespace platform {

class HostingPage {
 public:
  virtual ~HostingPage() = default;

  static HostingPage& Current();

  // The app's screen in or out of full screen.
  virtual void SetFullScreen(bool on) = 0;
  // Calls the page's function of that name; nothing answers.
  virtual void Call(const std::string& function, const std::vector<int>& arguments) = 0;
};

}  // namespace platform
