#pragma once
// The replies a caller has had, by script and request id, so that a request
// sent again (a client's retry after its time-out) is answered without
// running the script a second time. A write's reply is kept in the database,
// in the write's own transaction, so a retry that comes after a restart finds
// it too; a script that wrote nothing keeps no reply. Each owner (a user, or
// an address for callers without one) keeps a bounded number and size of
// replies and loses his own oldest first, so one caller's flood never turns
// another away. An entry is bound to the session secret that made it: only
// that secret's holder gets it back before the session is checked, which
// matters because a login that ran may have replaced it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "backend/Database.h"
#include "backend/Reply.h"

namespace backend {

class ReplayStore {
 public:
  // Unix seconds.
  using Clock = std::function<std::int64_t()>;

  struct Limits {
    std::int64_t keep_seconds = 10 * 60;
    // Per owner: more and his oldest replies go.
    std::size_t owner_entries = 1000;
    std::size_t owner_bytes = 4 * 1024 * 1024;
  };

  struct Stored {
    std::string secretHash;
    Reply reply;
  };

  // Creates the table of replies if the database has none.
  ReplayStore(Database& db, Limits limits, Clock clock);

  // Claims key for this caller, waiting while a copy of the request still
  // runs; false when the server stops. Release gives it back.
  bool Claim(const std::string& key);
  void Release(const std::string& key);
  // Wakes and turns away every waiter while true.
  void SetStopping(bool stopping);

  // The reply kept under key, whatever secret made it.
  std::optional<Stored> Find(const std::string& key);
  // Keeps the reply under key for owner; called inside the write's
  // transaction, so it is kept exactly when the write is.
  void Keep(const std::string& key, const std::string& owner, const std::string& secretHash,
            const Reply& reply);

  // Replies kept, expired ones not yet swept included.
  std::size_t Size();

 private:
  Database& db_;
  Limits limits_;
  Clock clock_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  // Keys whose request runs now; bounded by the requests served at once.
  std::unordered_set<std::string> running_;
};

}  // namespace backend
