#pragma once
// The quest scripts: a character in a city gives the player an errand to
// another city and pays on delivery.
//
// Every call names a registered device in "uid"; an unknown one is refused
// as the other scripts refuse it, bad fields with kCodeBadFields. A player
// has at most one active quest and does each quest once; the server keeps
// every quest's state and decides every reward.
//
// "get_quests.php" ("c" is not read: his current city counts) and the city
// data's "quest" answer {"code", "data", "active_quest"}: code 0 with the
// character that stands in his city ("id", "position_x", "position_y",
// "position_z", "character_image_url"), the offered quest of his city while
// he has none active, or his active quest in its drop-off city; code
// kCodeNoCharacter otherwise. "active_quest" is his active quest, 0 for
// none.
//
// "get_quest.php" ("q": quest, "t": "VIEW" or "PICKUP") answers "data" as
// the quest popup reads it: "VIEW" of his active quest; otherwise
// "DROPOFF" of his active quest in its drop-off city, or "PICKUP" of the
// offered quest of his city ("locked" true while he lacks its stars).
// Anything else is refused with kCodeNotAllowed.
//
// "accept_quest.php" ("q") takes the offered quest of his city with its
// requirement met and none active; "complete_quest.php" ("q") delivers his
// active quest in its drop-off city and pays its reward; "cancel_quest.php"
// drops his active quest, never quest 1 or 37. Each answers
// "received_item_id", "received_coins", "received_tickets" beside the
// envelope; a second call finds nothing to do and is refused.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class QuestScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kQuestsScript = "get_quests.php";
  static constexpr const char* kQuestScript = "get_quest.php";
  static constexpr const char* kAcceptScript = "accept_quest.php";
  static constexpr const char* kCompleteScript = "complete_quest.php";
  static constexpr const char* kCancelScript = "cancel_quest.php";

  static constexpr int kCodeNoCharacter = 1;
  static constexpr std::int64_t kMaxQuestId = 1000000;

  // Creates the quest tables and adds the seeded quests they lack.
  static void CreateTables(Database& db);
  // His quest object for a city, as "get_quests.php" answers it; the
  // character's picture is served under `baseUrl`.
  static nlohmann::ordered_json CityQuest(Database& db, std::int64_t accountId, std::int64_t cityId,
                                          const std::string& baseUrl);

  QuestScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Quests(const ScriptCall& call);
  Reply Quest(const ScriptCall& call);
  Reply Accept(const ScriptCall& call);
  Reply Complete(const ScriptCall& call);
  Reply Cancel(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
