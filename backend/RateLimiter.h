#pragma once
// A token bucket per key (a device, a user id, an address) for the writes a
// caller can make without limit otherwise. Each key starts with a full
// bucket of `burst` tokens, and a call spends its cost; the bucket refills
// at one token every `refill_seconds`. Memory is bounded too: past
// `max_keys`, the key used longest ago is forgotten (it starts full again,
// which the row caps behind the limits bound anyway).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
 public:
  // Unix seconds.
  using Clock = std::function<std::int64_t()>;

  struct Limits {
    std::int64_t burst = 1;
    std::int64_t refill_seconds = 1;
    std::size_t max_keys = 10000;
  };

  RateLimiter(Limits limits, Clock clock);

  // Spends cost tokens of the key's bucket; false, spending none, when it
  // holds fewer. Safe from several threads.
  bool Take(const std::string& key, std::int64_t cost = 1);
  std::size_t KeysTracked() const;

 private:
  struct Bucket {
    std::int64_t tokens = 0;
    std::int64_t since = 0;  // when the last token counted was added
    std::list<std::string>::iterator used;
  };

  Limits limits_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::list<std::string> recent_;  // most recently used first
};

}  // namespace backend
