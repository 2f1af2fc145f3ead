#pragma once
// The replies a caller has had, by his request id, so that a request sent
// again (a client's retry after its time-out) is answered without running
// the script a second time. An entry is bound to the session secret that
// made it: only that secret's holder gets it back before the session is
// checked, which matters because a login that ran may have replaced it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/Reply.h"

namespace backend {

class ReplayStore {
 public:
  // Unix seconds.
  using Clock = std::function<std::int64_t()>;

  struct Limits {
    std::int64_t keep_seconds = 10 * 60;
    std::size_t max_entries = 20000;
    std::size_t max_bytes = 64 * 1024 * 1024;
  };

  enum class Outcome {
    Replay,   // the stored reply is in the result
    Run,      // the caller runs the script and then calls Finish or Abandon
    None,     // nothing for this secret; nothing was claimed
    Stopped,  // the server stops
    Busy,     // the store is full of replies still kept; nothing was claimed
  };
  struct Result {
    Outcome outcome = Outcome::None;
    Reply reply;
  };

  ReplayStore(Limits limits, Clock clock);

  // The reply stored under key for the secret with that hash; one still
  // being made is waited for. Claims nothing.
  Result Replay(const std::string& key, const std::string& secretHash);
  // The reply stored under key whatever secret made it, or the claim to
  // make it (Run) when there is none.
  Result Claim(const std::string& key, const std::string& secretHash);
  // Stores the reply of a claimed key and wakes its waiters.
  void Finish(const std::string& key, const Reply& reply);
  // Gives a claimed key up unstored (a fault, a failed script); a waiting
  // duplicate then runs in its place.
  void Abandon(const std::string& key);

  // Wakes and turns away every waiter while true.
  void SetStopping(bool stopping);

  std::size_t Size() const;

 private:
  struct Entry {
    std::string key;
    std::string secretHash;
    bool done = false;
    Reply reply;
    std::int64_t stamp = 0;  // when claimed, then when finished
    std::size_t bytes = 0;
  };
  using Entries = std::list<Entry>;

  Result Find(const std::string& key, const std::string& secretHash, bool anySecret, bool claim);
  void Sweep(std::unique_lock<std::mutex>& lock);
  Entries::iterator Erase(Entries::iterator entry);

  Limits limits_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  // Oldest stamp first; finished entries move to the back.
  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> index_;
  std::size_t bytes_ = 0;
};

}  // namespace backend
