/*
 * Refills lazily, without a timer: each Take credits its key for the time gone by, and the map and
 * recency list change together under one mutex.
 */
#include "backend/RateLimiter.h"

#include <algorithm>
#include <utility>

namespace backend {

RateLimiter::RateLimiter(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {
  limits_.burst = std::max<std::int64_t>(1, limits_.burst);
  // At least 1, since Take divides by it.
  limits_.refill_seconds = std::max<std::int64_t>(1, limits_.refill_seconds);
  limits_.max_keys = std::max<std::size_t>(1, limits_.max_keys);
}

bool RateLimiter::Take(const std::string& key, std::int64_t cost) {
  const std::int64_t now = clock_();
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  if (it == buckets_.end()) {
    if (buckets_.size() >= limits_.max_keys) {
      // The map entry goes first, as its key is read from the list node that pop_back destroys.
      buckets_.erase(recent_.back());
      recent_.pop_back();
    }
    recent_.push_front(key);
    it = buckets_.emplace(key, Bucket{limits_.burst, now, recent_.begin()}).first;
  } else {
    // Splicing moves the node itself, so the stored iterator stays valid.
    recent_.splice(recent_.begin(), recent_, it->second.used);
  }
  Bucket& bucket = it->second;
  // A clock set back refills nothing; a full bucket banks no time.
  bucket.since = std::min(bucket.since, now);
  const std::int64_t earned = (now - bucket.since) / limits_.refill_seconds;
  bucket.tokens = std::min(limits_.burst, bucket.tokens + earned);
  // Only whole refills are used up: at 10 seconds each, 25 seconds earn 2 tokens and leave 5
  // seconds towards the next.
  bucket.since += earned * limits_.refill_seconds;
  if (bucket.tokens == limits_.burst) bucket.since = now;
  if (cost > bucket.tokens) return false;
  bucket.tokens -= cost;
  return true;
}

std::size_t RateLimiter::KeysTracked() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

}  // namespace backend
