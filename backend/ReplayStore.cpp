#include "backend/ReplayStore.h"

#include <utility>

namespace backend {
namespace {

// What an entry costs beyond its texts: row, indexes and bookkeeping.
constexpr std::int64_t kEntryOverhead = 256;
// Expired replies removed per reply kept: more than one, so they cannot
// pile up, and few, so no single write pays for a long sweep.
constexpr std::int64_t kSweepBatch = 16;

std::int64_t Integer(const Database::Row& row, const char* column) {
  return row.at(column).get<std::int64_t>();
}

}  // namespace

ReplayStore::ReplayStore(Database& db, Limits limits, Clock clock)
    : db_(db), limits_(limits), clock_(std::move(clock)) {
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS request_replies (id INTEGER PRIMARY KEY, key TEXT NOT NULL "
      "UNIQUE, owner TEXT NOT NULL, secret_hash TEXT NOT NULL, status INTEGER NOT NULL, "
      "content_type TEXT NOT NULL, body TEXT NOT NULL, bytes INTEGER NOT NULL, kept_at INTEGER "
      "NOT NULL)");
  db_.Execute("CREATE INDEX IF NOT EXISTS request_replies_by_owner ON request_replies (owner, id)");
  db_.Execute("CREATE INDEX IF NOT EXISTS request_replies_by_age ON request_replies (kept_at)");
  // What each owner keeps, so that a reply kept costs no count of his others.
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS request_reply_owners (owner TEXT PRIMARY KEY, entries "
      "INTEGER NOT NULL, bytes INTEGER NOT NULL) WITHOUT ROWID");
  db_.Execute(
      "CREATE TRIGGER IF NOT EXISTS request_reply_kept AFTER INSERT ON request_replies BEGIN "
      "INSERT INTO request_reply_owners (owner, entries, bytes) VALUES (NEW.owner, 1, "
      "NEW.bytes) ON CONFLICT (owner) DO UPDATE SET entries = entries + 1, bytes = bytes + "
      "excluded.bytes; END");
  db_.Execute(
      "CREATE TRIGGER IF NOT EXISTS request_reply_dropped AFTER DELETE ON request_replies "
      "BEGIN UPDATE request_reply_owners SET entries = entries - 1, bytes = bytes - OLD.bytes "
      "WHERE owner = OLD.owner; DELETE FROM request_reply_owners WHERE owner = OLD.owner AND "
      "entries <= 0; END");
}

bool ReplayStore::Claim(const std::string& key) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || !running_.contains(key); });
  if (stopping_) return false;
  running_.insert(key);
  return true;
}

void ReplayStore::Release(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    running_.erase(key);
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

std::optional<ReplayStore::Stored> ReplayStore::Find(const std::string& key) {
  const auto rows = db_.Query(
      "SELECT secret_hash, status, content_type, body FROM request_replies WHERE key = ? AND "
      "kept_at > ?",
      {key, clock_() - limits_.keep_seconds});
  if (rows.empty()) return std::nullopt;
  const auto& row = rows[0];
  Stored stored;
  stored.secretHash = row.at("secret_hash").get<std::string>();
  stored.reply.status = static_cast<int>(Integer(row, "status"));
  stored.reply.content_type = row.at("content_type").get<std::string>();
  stored.reply.body = row.at("body").get<std::string>();
  return stored;
}

void ReplayStore::Keep(const std::string& key, const std::string& owner,
                       const std::string& secretHash, const Reply& reply) {
  const std::int64_t now = clock_();
  const auto bytes =
      static_cast<std::int64_t>(kEntryOverhead + key.size() + owner.size() + secretHash.size() +
                                reply.content_type.size() + reply.body.size());
  db_.Transaction([&] {
    // An expired entry of the same key, not swept yet, gives way.
    db_.Execute("DELETE FROM request_replies WHERE key = ?", {key});
    db_.Execute(
        "INSERT INTO request_replies (key, owner, secret_hash, status, content_type, body, "
        "bytes, kept_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {key, owner, secretHash, std::int64_t{reply.status}, reply.content_type, reply.body, bytes,
         now});
    // The owner's oldest go first, by count at once, then by bytes one by
    // one; the reply just kept stays even when it alone is over the bytes,
    // since dropping it would run its retry again.
    db_.Execute(
        "DELETE FROM request_replies WHERE id IN (SELECT id FROM request_replies WHERE owner = ?1 "
        "AND key <> ?2 ORDER BY id LIMIT max(0, (SELECT entries FROM request_reply_owners WHERE "
        "owner = ?1) - ?3))",
        {owner, key, static_cast<std::int64_t>(limits_.owner_entries)});
    while (db_.Execute("DELETE FROM request_replies WHERE id = (SELECT id FROM request_replies "
                       "WHERE owner = ?1 AND key <> ?2 ORDER BY id LIMIT 1) AND (SELECT bytes FROM "
                       "request_reply_owners WHERE owner = ?1) > ?3",
                       {owner, key, static_cast<std::int64_t>(limits_.owner_bytes)}) > 0) {
    }
    db_.Execute(
        "DELETE FROM request_replies WHERE id IN (SELECT id FROM request_replies WHERE kept_at "
        "<= ? ORDER BY kept_at LIMIT ?)",
        {now - limits_.keep_seconds, kSweepBatch});
  });
}

std::size_t ReplayStore::Size() {
  const auto rows = db_.Query("SELECT count(*) AS n FROM request_replies");
  return static_cast<std::size_t>(Integer(rows[0], "n"));
}

}  // namespace backend
