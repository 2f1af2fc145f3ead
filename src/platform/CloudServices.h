#pragma once
// The remote-configuration, analytics and push-messaging service client.
// Remote values come with in-code defaults and are fetched and activated on
// request; analytics takes events, user properties and a user id; push
// messaging hands over a device token and incoming messages. Completions
// come later on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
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

// 0 is available; 7 is unavailable for no named cause.
enum class DependencyStatus { Available = 0, Unavailable = 7 };

// How an asynchronous call ended.
struct TaskResult {
  bool completed = false;
  bool cancelled = false;
  bool faulted = false;
  std::string error;
};

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
enum class FetchFailureReason { None = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  int64_t throttledEndTime = 0;  // Unix seconds; 0 when not throttled
  int64_t fetchTime = 0;         // Unix seconds of the last successful fetch; 0 for none
};

enum class ValueSource { Static = 0, Default = 1, Remote = 2 };

struct RemoteValue {
  std::string value;  // "" for a key nobody knows
  ValueSource source = ValueSource::Static;
};

struct PushNotification {
  std::string title;
  std::string body;
};

struct PushMessage {
  std::string from;
  std::string messageId;
  std::optional<PushNotification> notification;  // the title-and-body part
  std::vector<std::pair<std::string, std::string>> data;
};

using HandlerId = int;

class CloudServices {
 public:
  virtual ~CloudServices() = default;

  // The current world's client.
  static CloudServices& Current();

  virtual void CheckDependencies(std::function<void(DependencyStatus)> callback) = 0;

  // Remote configuration.
  virtual void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) = 0;
  // Values fetched less than cacheExpirySeconds after the last successful
  // fetch come from the cache. A failed or throttled fetch completes and
  // tells its failure through Info().
  virtual void Fetch(double cacheExpirySeconds,
                     std::function<void(const TaskResult&)> callback) = 0;
  // Makes the fetched values current; true when there were new ones.
  virtual void Activate(std::function<void(bool activated)> callback) = 0;
  // The defaults' keys in their order, then remote-only keys.
  virtual std::vector<std::string> Keys() const = 0;
  virtual RemoteValue GetValue(const std::string& key) const = 0;
  virtual FetchInfo Info() const = 0;

  // Analytics.
  virtual void LogEvent(const std::string& name, EventParams params = {}) = 0;
  // Every event logged in this world, oldest first.
  virtual const std::vector<LoggedEvent>& Events() const = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& userId) = 0;

  // Push messaging. A token handler gets the device token once it is known
  // and again on every refresh. Messages that arrive while no message handler
  // is set wait for the first one.
  virtual HandlerId AddTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual void RemoveTokenReceived(HandlerId id) = 0;
  virtual HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
  virtual void RemoveMessageReceived(HandlerId id) = 0;
  virtual void SubscribeTopic(const std::string& topic,
                              std::function<void(const TaskResult&)> callback = {}) = 0;
  virtual void UnsubscribeTopic(const std::string& topic,
                                std::function<void(const TaskResult&)> callback = {}) = 0;
  virtual void GetInstanceId(std::function<void(const std::string&)> callback) = 0;
};

}  // namespace platform
