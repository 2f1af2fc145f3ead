#pragma once
// "get_globe_monitor.php": the counts of the globe's live display, the
// same for every caller, with no player's own data in them: "data"
// {"locations": [{"id", "name", "current_users"}] (every city of the
// globe), "users_now", "new_users_today", "active_users_today",
// "last_purchase_id"}.
//
// Any registered player with his session may ask (kCodeUnknownUser or
// kCodeNotRegistered otherwise); nothing is written.
//
// Playing now: a registered player with an analytics session open on a
// device he registered from (its "real_uid"), begun within
// kOpenSessionSeconds; he counts in his current city. New today: registered
// on the server's day; active today: his day's activity reported. The
// purchase id is the newest shop payment's, 0 before the first.
//
// The counts are worked out at most every kFreshSeconds; the calls between
// share them, so however many displays ask, the tables are read rarely.
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class GlobeMonitorScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kMonitorScript = "get_globe_monitor.php";
  static constexpr std::int64_t kFreshSeconds = 10;
  // An app that died keeps its session open: after this it no longer
  // counts as playing.
  static constexpr std::int64_t kOpenSessionSeconds = 4 * 3600;

  GlobeMonitorScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Monitor(const ScriptCall& call);

 private:
  nlohmann::ordered_json Counts(std::int64_t now);

  Database& db_;
  AccountScripts& accounts_;
  std::mutex mutex_;
  std::optional<nlohmann::ordered_json> counts_;
  std::int64_t countedAt_ = 0;
};

}  // namespace backend
