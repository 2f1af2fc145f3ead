#pragma once
// The street guitar: a case that fills while a wait on the server's clock
// runs, claimed for rewards the server pays, with a new wait after each
// claim. His guitar is the best of the ladder's guitar items he owns; a
// better guitar pays more and waits less.
//
//   "get_guitar.php"        no fields -> "data" {"current_image_url",
//                           "next_image_url" and "next_item_id" (while a
//                           better guitar exists), "next_guitar_claim_left"
//                           (seconds, 0 when ready), "last_guitar_start",
//                           "next_guitar_claim"}.
//   "claim_guitar_new.php"  no fields; only once the wait is over. Pays his
//                           guitar's rewards and starts a new wait, in one
//                           transaction. "data" the list of rewards, each
//                           {"type": "COINS" or "TICKETS", "amount"}.
//   "remove_guitar_time.php" "minutes" is ignored: a video takes the server's
//                           kVideoMinutes off a running wait, at most
//                           kVideosPerDay times a UTC day. "data"
//                           {"minutes", "next_guitar_claim_left"}.
//
// Refusals have "success" false and write nothing: kCodeNotReady for a claim
// before the wait ends, kCodeNotWaiting for a video with no wait to shorten,
// kCodeNoVideosLeft past the day's videos.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class GuitarScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kGuitarScript = "get_guitar.php";
  static constexpr const char* kClaimScript = "claim_guitar_new.php";
  static constexpr const char* kRemoveTimeScript = "remove_guitar_time.php";

  static constexpr int kCodeNotReady = 1;
  static constexpr int kCodeNotWaiting = 2;
  static constexpr int kCodeNoVideosLeft = 3;

  static constexpr std::int64_t kVideoMinutes = 15;
  static constexpr std::int64_t kVideosPerDay = 5;

  // One rung of the ladder: the guitar item, its wait and what a case pays.
  struct Rung {
    std::int64_t item;
    std::int64_t waitSeconds;
    std::int64_t coins;
    std::int64_t tickets;
  };
  static constexpr Rung kLadder[] = {
      {100, 3 * 3600, 25, 0},
      {101, 2 * 3600, 40, 1},
      {102, 5400, 60, 2},
  };

  explicit GuitarScripts(Database& db, AccountScripts& accounts);
  // The guitar's tables; the currency object reads them too.
  static void CreateTables(Database& db);
  GuitarScripts(const GuitarScripts&) = delete;
  GuitarScripts& operator=(const GuitarScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // His rung: the best ladder guitar he owns, the first when none.
  static std::size_t RungOf(Database& db, std::int64_t account);
  // Seconds until his case is ready (0 when it is), and his wait's start
  // and end; a player who never claimed has a ready case.
  struct Wait {
    std::int64_t start = 0;
    std::int64_t end = 0;
  };
  static Wait WaitOf(Database& db, std::int64_t account);

  Reply Guitar(const ScriptCall& call);
  Reply Claim(const ScriptCall& call);
  Reply RemoveTime(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
