#pragma once
// The sight scripts: a city's sights in his order of play, one sight's
// card, the start of its quiz for its own tickets and energy, and the save
// of its result.
//
// Every call names a registered device in "uid"; bad fields are refused
// with kCodeBadFields before anything is read or written.
//
// "get_sights.php" ("c": a city) answers "data" with the city's sights as
// the city data lists them (CitySights): his own completions.
//
// "get_souvenir.php" ("s": a sight) answers "data" {"id", "order_number",
// "completed" "1"/"0", "allow_play" "1" when it is open to him in his
// current city, "local_name", "city_name", "local_description",
// "local_locked_description", "tickets_price", "energy", "job_id",
// "scene_name", "item_backpack_size", "image_url", "item_image_url"}.
//
// "apply_to_souvenir.php" ("s") starts an open sight of his city at the
// sight's own tickets and energy ("souvenir_tickets" and "use_tickets"
// decide nothing): "success" true with "code" kCodeShortOfTickets and
// "data" the tickets missing, kCodeShortOfEnergy, or kCodeNotAllowed for a
// locked sight or another city's. It records one try and opens the quiz's
// start with job_starts.souvenir_id set, dropping any other open start.
//
// "save_souvenir_results.php" ("s", "e" coins, "c" right answers) closes
// the open try of that sight once: the answers count up to the questions
// the quiz served, the coins up to what those answers earn of the quiz's
// pay; the sight completes when enough were right. "data"
// {"coins_gained", "souvenir_id", "order_number", "success" 1/0,
// "sight_image_url", "local_name"}; kCodeNotAllowed without an open try.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class SightScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kSightsScript = "get_sights.php";
  static constexpr const char* kSouvenirScript = "get_souvenir.php";
  static constexpr const char* kApplyScript = "apply_to_souvenir.php";
  static constexpr const char* kSaveScript = "save_souvenir_results.php";

  static constexpr int kCodeShortOfTickets = 1;
  static constexpr int kCodeShortOfEnergy = 2;

  static constexpr std::int64_t kMaxSightId = 1000000000;
  // What a result can claim at most; the server bounds it further.
  static constexpr std::int64_t kMaxClaimedCoins = 1000000;
  static constexpr std::int64_t kMaxClaimedAnswers = 1000;
  // Saved tries kept per player; older ones go when he starts another.
  static constexpr std::int64_t kKeptTries = 20;

  static void CreateTables(Database& db);

  SightScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Sights(const ScriptCall& call);
  Reply Souvenir(const ScriptCall& call);
  Reply Apply(const ScriptCall& call);
  Reply Save(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
