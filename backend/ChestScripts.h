#pragma once
// The key chests: each player collects keys for one chest at a time, opens
// it once it is full, and waits for the next.
//
// Every call names a registered device in "uid" with its session secret.
// The chest state object ("data" of the first two scripts, and the city
// data's "chest") holds "prefab_name" (the tier), "current_keys", "keys"
// (the goal), "single_question_chance", "hotel1_chance", "hotel3_chance",
// "hotel5_chance", "job_questions_min", "job_questions_max" and
// "next_start_seconds" (0 once the chest has started).
//
//   "get_chest.php" () -> "data" the chest state.
//   "claim_chest.php" () -> only for a started chest whose keys reached the
//        goal (else kCodeNotFull): pays the tier's coins, tickets and item,
//        starts the next tier's chest after the seeded wait and answers
//        "data" the new chest state and beside it "rewards" [{"type"
//        "COINS"/"TICKETS", "amount"}, {"type" "ITEM", "name",
//        "image_url"}]. A wallet that would pass its maximum refuses with
//        kCodeWalletFull and pays nothing.
//   "earned_key.php" () -> one key for a key chance the server dealt since
//        his last key: a served street question, a job quiz served for a
//        start, a game day's hotel room list with a room under its chance.
//        Refused with kCodeNotCollecting before the chest starts or once it
//        is full, and kCodeNoChance without a chance. "data"
//        {"current_keys", "keys"}.
//
// One row a player ("chests"); the chances he holds never pass the keys
// still missing. The seed file chests.json gives the goal, the wait, the
// chances the client uses and the tiers in the order they come.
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

class ChestScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kChestScript = "get_chest.php";
  static constexpr const char* kClaimScript = "claim_chest.php";
  static constexpr const char* kEarnedKeyScript = "earned_key.php";
  static constexpr const char* kSeedFile = "chests.json";

  static constexpr int kCodeNotFull = 1;
  static constexpr int kCodeNoChance = 2;
  static constexpr int kCodeNotCollecting = 3;
  static constexpr int kCodeWalletFull = 4;

  // Creates the tables and loads the seed file of seedDir (the source
  // tree's when empty); without the file no chest ever starts.
  ChestScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  // The chest state object of the account at now. Reads only.
  static nlohmann::ordered_json State(Database& db, std::int64_t account, std::int64_t now);
  // Deals one key chance while his chest is collecting and the chances do
  // not yet cover the missing keys. Inside the caller's transaction.
  static void DealKeyChance(Database& db, std::int64_t account, std::int64_t now);
  // The chance of a job quiz served for that start, once per start.
  static void DealQuizChance(Database& db, std::int64_t account, std::int64_t start,
                             std::int64_t now);
  // The chance of the game day's hotel rooms when one of the rolls is under
  // its room's chance, once per game day.
  static void DealHotelChance(Database& db, std::int64_t account, std::int64_t day,
                              std::int64_t room1, std::int64_t room3, std::int64_t room5,
                              std::int64_t now);

  Reply Chest(const ScriptCall& call);
  Reply Claim(const ScriptCall& call);
  Reply EarnedKey(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
