#pragma once
// Stand-in for the remote-configuration, analytics and push-messaging
// service client. One per world. For now it takes analytics events only and
// records every call, so a test can read what the game reported.
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Event parameters in the order the caller gave them.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct LoggedEvent {
  std::string name;
  EventParams params;
  bool operator==(const LoggedEvent&) const = default;
};

class CloudServices {
 public:
  // The current world's client.
  static CloudServices& Current();

  void LogEvent(const std::string& name, EventParams params = {});

  // Every event logged in this world, oldest first.
  const std::vector<LoggedEvent>& Events() const { return events_; }

 private:
  std::vector<LoggedEvent> events_;
};

}  // namespace platform
