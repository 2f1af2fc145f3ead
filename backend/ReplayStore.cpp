#include "backend/ReplayStore.h"

#include <utility>

namespace backend {
namespace {

// What an entry costs beyond its texts: nodes, index and bookkeeping.
constexpr std::size_t kEntryOverhead = 256;

}  // namespace

ReplayStore::ReplayStore(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {}

ReplayStore::Result ReplayStore::Replay(const std::string& key, const std::string& secretHash) {
  return Find(key, secretHash, false, false);
}

ReplayStore::Result ReplayStore::Claim(const std::string& key, const std::string& secretHash) {
  return Find(key, secretHash, true, true);
}

ReplayStore::Result ReplayStore::Find(const std::string& key, const std::string& secretHash,
                                      bool anySecret, bool claim) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return {Outcome::Stopped, {}};
    Sweep(lock);
    const auto found = index_.find(key);
    if (found == index_.end()) break;
    const Entry& entry = *found->second;
    if (!anySecret && entry.secretHash != secretHash) return {Outcome::None, {}};
    if (entry.done) return {Outcome::Replay, entry.reply};
    // The first of the two is still running: its reply is this one's too.
    changed_.wait(lock);
  }
  if (!claim) return {Outcome::None, {}};
  // A reply still within its time is never dropped for room: a caller who
  // floods the store is turned away rather than another's retry run twice.
  if (entries_.size() >= limits_.max_entries || bytes_ > limits_.max_bytes)
    return {Outcome::Busy, {}};
  Entry entry;
  entry.key = key;
  entry.secretHash = secretHash;
  entry.stamp = clock_();
  entry.bytes = kEntryOverhead + 2 * key.size() + secretHash.size();
  bytes_ += entry.bytes;
  entries_.push_back(std::move(entry));
  index_[key] = std::prev(entries_.end());
  return {Outcome::Run, {}};
}

void ReplayStore::Finish(const std::string& key, const Reply& reply) {
  {
    std::unique_lock lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    Entry& entry = *found->second;
    entry.done = true;
    entry.reply = reply;
    entry.stamp = clock_();
    const std::size_t bytes = entry.bytes + reply.body.size() + reply.content_type.size();
    bytes_ += bytes - entry.bytes;
    entry.bytes = bytes;
    entries_.splice(entries_.end(), entries_, found->second);
    Sweep(lock);
  }
  changed_.notify_all();
}

void ReplayStore::Abandon(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end() || found->second->done) return;
    Erase(found->second);
  }
  changed_.notify_all();
}

void ReplayStore::SetStopping(bool stopping) {
  {
    std::lock_guard lock(mutex_);
    stopping_ = stopping;
  }
  changed_.notify_all();
}

std::size_t ReplayStore::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void ReplayStore::Sweep(std::unique_lock<std::mutex>&) {
  const std::int64_t now = clock_();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->stamp + limits_.keep_seconds > now) break;
    // A script still running keeps its entry; it moves back when it finishes.
    if (!it->done) {
      ++it;
      continue;
    }
    it = Erase(it);
  }
}

ReplayStore::Entries::iterator ReplayStore::Erase(Entries::iterator entry) {
  bytes_ -= entry->bytes;
  index_.erase(entry->key);
  return entries_.erase(entry);
}

}  // namespace backend
