/*
 * Answers the game's cloud calls from state held in the current world. A call that takes a
 * callback is recorded at once, copies its configured answer and posts a closure to the
 * ServiceQueue, so outcome and delay are settled at call time while state is read or changed when
 * the closure runs. Closures that need the object look it up again through Current(). Remote
 * values move in steps: Fetch copies remoteValues to fetched_, Activate copies that to active_,
 * and GetValue looks there before the defaults. Tokens and messages reach their handlers through
 * the same queue.
 */
#include "platform/CloudServicesStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {

constexpr const char* kFetchFailed = "The fetch failed.";
constexpr const char* kTopicFailed = "The topic request failed.";

int64_t Now() { return engine::World::Current().clock().UnixNow(); }

// Null means the key is absent, which keeps it apart from a key whose value is empty. The pointer
// leads into the vector, so use it before the vector changes. With repeated keys the first one
// wins.
const std::string* Find(const std::vector<std::pair<std::string, std::string>>& values,
                        const std::string& key) {
  for (const auto& [k, v] : values)
    if (k == key) return &v;
  return nullptr;
}

// 3600.0 is written "3600" and 0.5 "0.500000". The 1e15 bound keeps the cast within long long, and
// infinity, which passes the floor test, out of it.
std::string Seconds(double s) {
  // Whole seconds read best in the record; others keep their fraction.
  if (std::floor(s) == s && std::fabs(s) < 1e15) return std::to_string(static_cast<long long>(s));
  return std::to_string(s);
}

}  // namespace

CloudServicesStandIn& CloudServicesStandIn::Current() {
  return engine::World::Current().State<CloudServicesStandIn>();
}

void CloudServicesStandIn::CheckDependencies(std::function<void(DependencyStatus)> callback) {
  calls_.Record("CheckDependencies");
  Answer answer = answers.dependencies;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(callback)] {
        if (cb) cb(answer.ok() ? DependencyStatus::Available : DependencyStatus::Unavailable);
      },
      answer.delay);
}

void CloudServicesStandIn::SetDefaults(
    const std::vector<std::pair<std::string, std::string>>& defaults) {
  calls_.Record("SetDefaults", defaults);
  // Each call replaces the whole set but leaves active remote values alone. Defaults a=1, b=2, a=3
  // end as a=3, b=2, while the call record keeps all three pairs.
  defaults_.clear();
  // A repeated key keeps its first place and its last value.
  for (const auto& [k, v] : defaults) {
    auto it = std::find_if(defaults_.begin(), defaults_.end(),
                           [&key = k](const auto& e) { return e.first == key; });
    if (it == defaults_.end())
      defaults_.emplace_back(k, v);
    else
      it->second = v;
  }
}

void CloudServicesStandIn::ThrottleFetchesFor(double seconds) {
  // Rounded up because the clock counts whole seconds: 0.2 throttles for one second. Zero or a
  // negative length ends a running window, since the end is then no later than now.
  throttleEnd_ = Now() + static_cast<int64_t>(std::ceil(std::max(0.0, seconds)));
}

void CloudServicesStandIn::Fetch(double cacheExpirySeconds,
                                 std::function<void(const TaskResult&)> callback) {
  calls_.Record("Fetch", {{"cacheExpirySeconds", Seconds(cacheExpirySeconds)}});
  Answer answer = answers.fetch;
  // Kept before Pending overwrites it, so that a cancelled fetch can put it back.
  const FetchStatus before = info_.lastFetchStatus;
  info_.lastFetchStatus = FetchStatus::Pending;
  ServiceQueue::Current().Post(
      [answer, before, cacheExpirySeconds, cb = std::move(callback)] {
        auto& self = Current();
        TaskResult task;
        // Read when the answer comes, so the delay counts towards both the throttle window and the
        // age of the cache.
        const int64_t now = Now();
        if (answer.outcome == Outcome::Cancelled) {
          self.info_.lastFetchStatus = before;
          task.cancelled = true;
        } else if (now < self.throttleEnd_) {
          task.completed = true;
          self.info_.lastFetchStatus = FetchStatus::Failure;
          self.info_.lastFetchFailureReason = FetchFailureReason::Throttled;
          self.info_.throttledEndTime = self.throttleEnd_;
        } else if (answer.outcome == Outcome::Failure) {
          task.completed = true;
          task.error = answer.ErrorOr(kFetchFailed);
          self.info_.lastFetchStatus = FetchStatus::Failure;
          self.info_.lastFetchFailureReason = FetchFailureReason::Error;
        } else {
          task.completed = true;
          // After a success at 1000 with an expiry of 60, a fetch at 1059 is served from the cache
          // and one at 1060 copies again. The separate flag is needed because a lastSuccess_ of 0
          // could also be a real time.
          const bool cached = self.succeededOnce_ &&
                              static_cast<double>(now - self.lastSuccess_) < cacheExpirySeconds;
          if (!cached) {
            // A snapshot: later edits to remoteValues stay unseen until the next uncached fetch.
            // The values are not compared with the old ones, so even an identical set counts as
            // new to Activate.
            self.fetched_ = self.remoteValues;
            self.hasFetched_ = true;
            self.fetchedActivated_ = false;
            self.lastSuccess_ = now;
            self.succeededOnce_ = true;
            self.info_.fetchTime = now;
          }
          // A cached answer also counts as success and clears an earlier failure, but fetchTime
          // keeps the time of the fetch that filled the cache.
          self.info_.lastFetchStatus = FetchStatus::Success;
          self.info_.lastFetchFailureReason = FetchFailureReason::None;
          self.info_.throttledEndTime = 0;
        }
        if (cb) cb(task);
      },
      answer.delay);
}

void CloudServicesStandIn::Activate(std::function<void(bool)> callback) {
  calls_.Record("Activate");
  Answer answer = answers.activate;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(callback)] {
        auto& self = Current();
        bool activated = false;
        // Each fetched set can be activated once; a second call before another uncached fetch
        // reports false. The active set is replaced rather than merged, so a key missing from the
        // new set falls back to its default.
        if (answer.ok() && self.hasFetched_ && !self.fetchedActivated_) {
          self.active_ = self.fetched_;
          self.fetchedActivated_ = true;
          activated = true;
        }
        if (cb) cb(activated);
      },
      answer.delay);
}

std::vector<std::string> CloudServicesStandIn::Keys() const {
  std::vector<std::string> keys;
  for (const auto& d : defaults_) keys.push_back(d.first);
  // Only activated values count here, not ones merely fetched. The search through keys drops
  // repeats within the remote values themselves.
  for (const auto& a : active_)
    if (!Find(defaults_, a.first) && std::find(keys.begin(), keys.end(), a.first) == keys.end())
      keys.push_back(a.first);
  return keys;
}

RemoteValue CloudServicesStandIn::GetValue(const std::string& key) const {
  // The pointer test lets an empty remote value still win over a default. A key in neither list
  // gives "" with source Static.
  if (const std::string* v = Find(active_, key)) return {*v, ValueSource::Remote};
  if (const std::string* v = Find(defaults_, key)) return {*v, ValueSource::Default};
  return {};
}

void CloudServicesStandIn::LogEvent(const std::string& name, EventParams params) {
  // The lambda copies params into the record before they are moved into the event below. The
  // event's name goes first, so looking up "name" in the record finds it even if a parameter has
  // the same key.
  calls_.Record("LogEvent", [&] {
    CallArgs args{{"name", name}};
    args.insert(args.end(), params.begin(), params.end());
    return args;
  }());
  events_.push_back({name, std::move(params)});
}

void CloudServicesStandIn::SetUserProperty(const std::string& name, const std::string& value) {
  calls_.Record("SetUserProperty", {{"name", name}, {"value", value}});
  for (auto& p : userProperties_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  userProperties_.emplace_back(name, value);
}

std::string CloudServicesStandIn::UserProperty(const std::string& name) const {
  const std::string* v = Find(userProperties_, name);
  return v ? *v : std::string();
}

void CloudServicesStandIn::SetUserId(const std::string& userId) {
  calls_.Record("SetUserId", {{"userId", userId}});
  userId_ = userId;
}

HandlerId CloudServicesStandIn::AddTokenReceived(std::function<void(const std::string&)> handler) {
  calls_.Record("AddTokenReceived");
  // Both handler lists draw from this one counter. It starts at 1, which leaves 0 free to mean
  // every handler in SendToken.
  HandlerId id = nextHandler_++;
  tokenHandlers_.push_back({id, std::move(handler)});
  // The first handler makes the client ask for the token; later ones get
  // the known token too.
  Answer answer = answers.token;
  // Only the id is captured: the handler gets whatever token is current when the closure runs, and
  // nothing if it was removed by then. Without an ok answer the handler is still registered.
  if (answer.ok()) ServiceQueue::Current().Post([id] { Current().SendToken(id); }, answer.delay);
  return id;
}

void CloudServicesStandIn::RemoveTokenReceived(HandlerId id) {
  calls_.Record("RemoveTokenReceived");
  std::erase_if(tokenHandlers_, [id](const auto& h) { return h.id == id; });
}

void CloudServicesStandIn::RefreshToken(const std::string& newToken) {
  token = newToken;
  // The token changes at once but is sent later, so two refreshes before the queue runs deliver
  // the newer token twice.
  ServiceQueue::Current().Post([] { Current().SendToken(0); });
}

// To one handler, or to all for 0; a handler removed meanwhile gets nothing.
void CloudServicesStandIn::SendToken(HandlerId only) {
  // Both copies guard against handlers that call back in: one may refresh the token, or add or
  // remove handlers, while this loop runs. The copied list also keeps a function alive if its
  // handler removes itself.
  const std::string current = token;
  auto handlers = tokenHandlers_;
  for (auto& h : handlers) {
    if (only && h.id != only) continue;
    // Checked against the live list, since an earlier handler in this round may have removed this
    // one.
    bool still = std::any_of(tokenHandlers_.begin(), tokenHandlers_.end(),
                             [&](const auto& e) { return e.id == h.id; });
    if (still && h.fn) h.fn(current);
  }
}

HandlerId CloudServicesStandIn::AddMessageReceived(
    std::function<void(const PushMessage&)> handler) {
  calls_.Record("AddMessageReceived");
  HandlerId id = nextHandler_++;
  messageHandlers_.push_back({id, std::move(handler)});
  // Sent through the queue, so the caller has its id before the first message comes. If two
  // handlers are added in a row, the first closure serves both and the second finds nothing
  // waiting.
  if (!waiting_.empty()) {
    ServiceQueue::Current().Post([] {
      auto& self = Current();
      // The handler may be gone again before this runs; the messages then go on waiting.
      if (self.messageHandlers_.empty()) return;
      // Taken out first because SendMessage appends to waiting_ when a handler removes the last
      // one midway, which would otherwise change the list being walked.
      auto waiting = std::move(self.waiting_);
      self.waiting_.clear();
      for (const auto& m : waiting) self.SendMessage(m);
    });
  }
  return id;
}

void CloudServicesStandIn::RemoveMessageReceived(HandlerId id) {
  calls_.Record("RemoveMessageReceived");
  std::erase_if(messageHandlers_, [id](const auto& h) { return h.id == id; });
}

void CloudServicesStandIn::DeliverMessage(PushMessage message) {
  // Whether a handler exists is decided when the closure runs, not when the message arrives.
  ServiceQueue::Current().Post([m = std::move(message)] { Current().SendMessage(m); });
}

void CloudServicesStandIn::SendMessage(const PushMessage& message) {
  if (messageHandlers_.empty()) {
    waiting_.push_back(message);
    return;
  }
  // Works on a copy as SendToken does: a handler added during delivery misses this message, and
  // one removed before its turn is skipped.
  auto handlers = messageHandlers_;
  for (auto& h : handlers) {
    bool still = std::any_of(messageHandlers_.begin(), messageHandlers_.end(),
                             [&](const auto& e) { return e.id == h.id; });
    if (still && h.fn) h.fn(message);
  }
}

void CloudServicesStandIn::SubscribeTopic(const std::string& topic,
                                          std::function<void(const TaskResult&)> callback) {
  calls_.Record("SubscribeTopic", {{"topic", topic}});
  Topic(true, topic, std::move(callback));
}

void CloudServicesStandIn::UnsubscribeTopic(const std::string& topic,
                                            std::function<void(const TaskResult&)> callback) {
  calls_.Record("UnsubscribeTopic", {{"topic", topic}});
  Topic(false, topic, std::move(callback));
}

// Shared by both topic calls. Unlike a failed fetch, a failure here sets faulted and leaves
// completed false; neither it nor a cancellation touches the topic list.
void CloudServicesStandIn::Topic(bool subscribe, const std::string& topic,
                                 std::function<void(const TaskResult&)> cb) {
  Answer answer = answers.topic;
  ServiceQueue::Current().Post(
      [answer, subscribe, topic, cb = std::move(cb)] {
        auto& self = Current();
        TaskResult task;
        if (answer.outcome == Outcome::Cancelled) {
          task.cancelled = true;
        } else if (answer.outcome == Outcome::Failure) {
          task.faulted = true;
          task.error = answer.ErrorOr(kTopicFailed);
        } else {
          task.completed = true;
          // Keeps topics unique and in order of subscription. Subscribing twice, or leaving a
          // topic never joined, changes nothing and still completes.
          auto it = std::find(self.topics_.begin(), self.topics_.end(), topic);
          if (subscribe && it == self.topics_.end()) self.topics_.push_back(topic);
          if (!subscribe && it != self.topics_.end()) self.topics_.erase(it);
        }
        if (cb) cb(task);
      },
      answer.delay);
}

void CloudServicesStandIn::GetInstanceId(std::function<void(const std::string&)> callback) {
  calls_.Record("GetInstanceId");
  Answer answer = answers.instanceId;
  ServiceQueue::Current().Post(
      [answer, cb = std::move(callback)] {
        // The id is read when the answer comes, so a change made during the delay shows. Any
        // outcome that is not ok gives an empty string.
        if (cb) cb(answer.ok() ? Current().instanceId : std::string());
      },
      answer.delay);
}

}  // namespace platform
