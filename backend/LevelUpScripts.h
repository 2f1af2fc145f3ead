#pragma once
// What each player level brings, as the level-up popup shows it.
//
// The call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and a level outside 1 to the
// top seeded level with kCodeBadFields. It writes nothing and pays nothing:
// the rewards are paid when the level is reached.
//
//   "get_level_up_info.php" "n" level -> "data" {"subtitle",
//                           "unlocked_text", "reward" (the coins, then
//                           ";" and the tickets when there are any), and
//                           "unlocked_image" when the level has one}.
//
// The seed file level_ups.json lists the levels from 1 up, each with its
// texts, "coins", "tickets", an optional image name and the "stars" a
// player needs for it (the first level none); a player's level is the
// highest his stars reach, and the currency object carries it.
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

class LevelUpScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kLevelUpScript = "get_level_up_info.php";
  static constexpr const char* kSeedFile = "level_ups.json";

  struct Level {
    std::string Subtitle;
    std::string UnlockedText;
    std::int64_t Coins = 0;
    std::int64_t Tickets = 0;
    // A picture of the server's images; empty for none.
    std::string Image;
    std::int64_t Stars = 0;
  };

  LevelUpScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);
  LevelUpScripts(const LevelUpScripts&) = delete;
  LevelUpScripts& operator=(const LevelUpScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  // The level his stars reach; 1 in a world without levels.
  static std::int64_t LevelOf(Database& db, std::int64_t stars);

  Reply LevelUp(const ScriptCall& call);

  std::int64_t TopLevel() const { return static_cast<std::int64_t>(levels_.size()); }

 private:
  AccountScripts& accounts_;
  std::vector<Level> levels_;
};

}  // namespace backend
