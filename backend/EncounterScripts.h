#pragma once
// The encounter scripts: a city character's short branching talk, one a
// day period, whose answers may pay coins, tickets or an item.
//
// Every call names a registered device in "uid"; bad fields are refused
// with kCodeBadFields before anything is read or written.
//
// "get_encounters.php" ("c" is not read: his current city counts) answers
// "data" with the encounter of his day period, the day that began at the
// last kMorningHour on his clock ("utc"): {"id", "name", "player_name",
// "character_image_url", "conversations" [{"id", "sort_order", "end",
// "conversation"}], "answers" [{"sort_order", "answer", "reward_type",
// "reward", "success", "next_encounter_conversation_id",
// "encounter_conversation_id"}]}, flags and numbers as integer texts. The
// first call of a period picks one (his city's or one for every city, the
// one he met least) and records it with the credits its answers may draw:
// for coins and tickets the most any one path of answers pays of each, for
// an item one credit of each item an answer offers; what the previous
// encounter left of them is dropped. Later calls of the period answer the
// same encounter and record nothing, until its success is reported; then,
// as when no encounter fits, "code" kCodeNoEncounter.
//
// "set_encounter_success.php" ("i": the encounter, "c" is not read) marks
// the encounter last served to him completed, once: kCodeNotAllowed for
// another encounter or a second report.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class EncounterScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kEncountersScript = "get_encounters.php";
  static constexpr const char* kSuccessScript = "set_encounter_success.php";
  static constexpr const char* kSeedFile = "encounters.json";
  // The source of the credits an encounter records.
  static constexpr const char* kCreditSource = "encounter";

  static constexpr int kCodeNoEncounter = 1;
  static constexpr std::int64_t kMaxEncounterId = 1000000000;
  // A day period starts at this hour of the player's clock.
  static constexpr std::int64_t kMorningHour = 6;
  // Served encounters kept per player; older ones go as new ones come.
  static constexpr std::int64_t kKeptServes = 30;

  // Throws std::runtime_error on an unreadable seed file.
  EncounterScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  // The day period of a moment on a clock utcOffsetHours from UTC.
  static std::int64_t DayPeriod(std::int64_t now, std::int64_t utcOffsetHours);

  Reply Encounters(const ScriptCall& call);
  Reply Success(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
