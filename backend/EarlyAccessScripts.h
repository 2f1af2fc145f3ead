#pragma once
// Early access to a city: how long until it opens for the player.
//
// Every call names a registered device in "uid" with its session secret.
//
//   "get_early_access_info.php" ("i": a seeded city) -> "data" {"id",
//        "name", "early_access_image_url", "early_access_seconds_left"}:
//        the whole seconds until the city's own opening time on the
//        server's clock; 0 once it has passed, for a city with no early
//        access, and for a city he has been to. An unknown city is bad
//        fields.
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class EarlyAccessScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kInfoScript = "get_early_access_info.php";
  // The picture every announced city shows, under the server's images.
  static constexpr const char* kCityImage = "images/wide.png";

  EarlyAccessScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {}

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Info(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
