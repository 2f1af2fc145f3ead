#pragma once
// The service client as a test drives it: the values the service holds, how
// each call ends, a throttle window, incoming messages and token refreshes,
// and the record of every call.
#include <string>
#include <utility>
#include <vector>

#include "platform/Answer.h"
#include "platform/CallLog.h"
#include "platform/CloudServices.h"

namespace platform {

class CloudServicesStandIn final : public CloudServices {
 public:
  static CloudServicesStandIn& Current();

  // A failed dependency check reports Unavailable. A failed fetch completes
  // with status Failure and reason Error; a cancelled one reports cancelled
  // and leaves the status as it was. A failed token answer never hands a
  // token over. A failed topic call reports a fault.
  struct Answers {
    Answer dependencies;
    Answer fetch;
    Answer activate;
    Answer token;
    Answer topic;
    Answer instanceId;
  } answers;

  // What the service holds; a fetch takes what is here when it answers.
  std::vector<std::pair<std::string, std::string>> remoteValues;
  std::string token = "stand-in-push-token-1";
  std::string instanceId = "stand-in-instance-1";

  // Fetches answering within that many seconds of the wall clock from now
  // are throttled.
  void ThrottleFetchesFor(double seconds);
  // The service sends a new token to the token handlers.
  void RefreshToken(const std::string& newToken);
  // A push message arrives.
  void DeliverMessage(PushMessage message);

  const CallLog& calls() const { return calls_; }
  const std::vector<std::pair<std::string, std::string>>& Defaults() const { return defaults_; }
  const std::vector<std::pair<std::string, std::string>>& UserProperties() const {
    return userProperties_;
  }
  // The value of that user property, or "".
  std::string UserProperty(const std::string& name) const;
  const std::string& UserId() const { return userId_; }
  const std::vector<std::string>& Topics() const { return topics_; }
  size_t TokenHandlerCount() const { return tokenHandlers_.size(); }
  size_t MessageHandlerCount() const { return messageHandlers_.size(); }

  // The game's side.
  void CheckDependencies(std::function<void(DependencyStatus)> callback) override;
  void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) override;
  void Fetch(double cacheExpirySeconds, std::function<void(const TaskResult&)> callback) override;
  void Activate(std::function<void(bool)> callback) override;
  std::vector<std::string> Keys() const override;
  RemoteValue GetValue(const std::string& key) const override;
  FetchInfo Info() const override { return info_; }
  void LogEvent(const std::string& name, EventParams params = {}) override;
  const std::vector<LoggedEvent>& Events() const override { return events_; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& userId) override;
  HandlerId AddTokenReceived(std::function<void(const std::string&)> handler) override;
  void RemoveTokenReceived(HandlerId id) override;
  HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) override;
  void RemoveMessageReceived(HandlerId id) override;
  void SubscribeTopic(const std::string& topic,
                      std::function<void(const TaskResult&)> callback = {}) override;
  void UnsubscribeTopic(const std::string& topic,
                        std::function<void(const TaskResult&)> callback = {}) override;
  void GetInstanceId(std::function<void(const std::string&)> callback) override;

 private:
  template <class F>
  struct Handler {
    HandlerId id;
    F fn;
  };
  using Values = std::vector<std::pair<std::string, std::string>>;

  void SendToken(HandlerId only);
  void SendMessage(const PushMessage& message);
  void Topic(bool subscribe, const std::string& topic, std::function<void(const TaskResult&)> cb);

  CallLog calls_;
  std::vector<LoggedEvent> events_;
  Values defaults_;
  Values fetched_;
  Values active_;
  bool hasFetched_ = false;
  bool fetchedActivated_ = true;
  int64_t lastSuccess_ = 0;
  bool succeededOnce_ = false;
  FetchInfo info_;
  int64_t throttleEnd_ = 0;
  Values userProperties_;
  std::string userId_;
  std::vector<std::string> topics_;
  std::vector<Handler<std::function<void(const std::string&)>>> tokenHandlers_;
  std::vector<Handler<std::function<void(const PushMessage&)>>> messageHandlers_;
  std::vector<PushMessage> waiting_;
  HandlerId nextHandler_ = 1;
};

}  // namespace platform
