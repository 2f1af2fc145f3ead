#pragma once
// The tourist center of a city: the guide's welcome on arrival, and the
// goods its gift shop keeps for each weather (the shop itself is the
// tourist-center form of "get_store.php", StoreScripts).
//
//   "get_tourist_center_intro.php"  "c": a seeded city -> "data": the
//                              guide's texts in order (none where the city
//                              has no welcome), and beside "data" the
//                              speaker's "character_name" where the seed
//                              names one. Nothing is written.
//
// The device names itself in "uid" (proved by its session); an unknown one
// is refused with AccountScripts::kCodeUnknownUser, a "c" that is no seeded
// city with kCodeBadFields.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class TouristCenterScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kIntroScript = "get_tourist_center_intro.php";
  static constexpr const char* kSeedFile = "tourist_center.json";

  struct Intro {
    std::string characterName;
    std::vector<std::string> texts;
  };
  // The seed's welcomes by city, and the gift shop's goods by weather in
  // shelf order.
  struct Seeded {
    std::map<std::int64_t, Intro> intros;
    std::map<std::int64_t, std::vector<std::int64_t>> giftShop;
  };
  // Throws on a seed file that is there but malformed; a missing one is
  // an empty seed.
  static Seeded Load(const std::filesystem::path& seed_dir);

  TouristCenterScripts(Database& db, AccountScripts& accounts,
                       const std::filesystem::path& seed_dir);
  TouristCenterScripts(const TouristCenterScripts&) = delete;
  TouristCenterScripts& operator=(const TouristCenterScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  Reply IntroReply(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
  Seeded seeded_;
};

}  // namespace backend
