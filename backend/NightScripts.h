#pragma once
// Ending the day early: a player may turn his city to night before the
// night comes, by day only and once per game day. The night he asks for
// lasts until the next morning, when his natural night would end too, and
// every currency object until then says "is_night" "1".
//
//   "go_to_night.php"  no fields of its own ("uid", and "utc" the caller's
//        offset from UTC in hours, as every call) -> "data" {}
//
// An unknown device is refused with AccountScripts::kCodeUnknownUser, an
// account that has not registered with kCodeNotRegistered, a bad "utc" with
// kCodeBadFields; a call at night with kCodeNight and a second switch on
// the same game day with kCodeSwitchedToday. Refusals write nothing.
//
// The switches are kept in the table "night_switches", which the account
// scripts create with the tables every script reads.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class NightScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kGoToNightScript = "go_to_night.php";

  // Script codes.
  static constexpr int kCodeNight = 1;
  static constexpr int kCodeSwitchedToday = 2;

  NightScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // Whether the account ended its day early and that night still lasts.
  static bool SwitchedNightLasts(Database& db, std::int64_t accountId, std::int64_t now);
  // The end of the night that holds at, or comes after, `at`: the first
  // moment past it that is day again, on the caller's clock.
  static std::int64_t MorningAfter(std::int64_t at, std::int64_t utcOffsetHours);

 private:
  Reply GoToNight(const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
