#pragma once
// The two shortcuts to a city, each ending in a flight ticket ready at
// once, whose id is the reply's "data":
//
// "unlock_city.php" ("i": the city) opens a city still locked to him (not
// visited, short of its stars, not opened before) that is not coming soon
// nor held back for early access, for the server's ticket price.
//
// "buy_vip_ticket.php" ("i") sells a flight to a city open to him (by his
// stars, a visit or an unlock), not his own, for the server's coin price.
//
// Both answer kCodeShort (with "success" true, as the client reads it)
// when his tickets or coins do not cover the price, kCodeTicketHeld while
// he holds an unused ticket, kCodeNotAllowed for any other city, and
// charge, open and issue in one transaction. The client sends no price.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class UnlockScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kUnlockScript = "unlock_city.php";
  static constexpr const char* kVipScript = "buy_vip_ticket.php";

  static constexpr int kCodeShort = 1;
  static constexpr int kCodeTicketHeld = 2;

  // Creates the table of the cities each player has opened early.
  static void CreateTables(Database& db);
  // The cities he has opened early.
  static std::set<std::int64_t> Unlocked(Database& db, std::int64_t accountId);

  UnlockScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Unlock(const ScriptCall& call);
  Reply Vip(const ScriptCall& call);

 private:
  Reply Shortcut(const ScriptCall& call, bool unlock);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
