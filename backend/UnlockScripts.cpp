/*
 * Sells both shortcuts to a city through one routine, Shortcut, whose flag picks the price column,
 * the wallet and whether the city must still be closed or already open. The checks, the charge and
 * the new ticket run inside one transaction, and the reply is built after it from what the
 * transaction left in an Outcome. An unlock also leaves a lasting row, which Unlocked reads back
 * so that the city counts as open from then on. The queries rely on the travel, wallet and account
 * tables, which are not created here.
 */
#include "backend/UnlockScripts.h"

#include <memory>
#include <optional>
#include <variant>

#include "backend/CityScripts.h"
#include "backend/RewardScripts.h"
#include "backend/TravelScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The pair as primary key allows one row per player and city, and the rows go when the account is
// deleted.
constexpr const char* kSchema =
    R"(CREATE TABLE IF NOT EXISTS unlocked_cities (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         unlocked_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id)))";

// Carries the result out of the transaction's lambda, whose own returns only end the lambda. At
// most one of the three is set: a refusal code, the short-of-funds mark or the new ticket's id.
struct Outcome {
  std::optional<int> refusal;
  bool shortOf = false;
  std::int64_t ticketId = 0;
};

}  // namespace

void UnlockScripts::CreateTables(Database& db) { db.Execute(kSchema); }

std::set<std::int64_t> UnlockScripts::Unlocked(Database& db, std::int64_t accountId) {
  std::set<std::int64_t> cities;
  for (const auto& row :
       db.Query("SELECT city_id FROM unlocked_cities WHERE account_id = ?", {accountId}))
    cities.insert(Number(row, "city_id"));
  return cities;
}

UnlockScripts::UnlockScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

std::vector<std::pair<std::string, UnlockScripts::Handler>> UnlockScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<UnlockScripts>(db, accounts);
  return {{kUnlockScript, [self](const ScriptCall& call) { return self->Unlock(call); }},
          {kVipScript, [self](const ScriptCall& call) { return self->Vip(call); }}};
}

Reply UnlockScripts::Unlock(const ScriptCall& call) { return Shortcut(call, true); }

Reply UnlockScripts::Vip(const ScriptCall& call) { return Shortcut(call, false); }

// With unlock true it charges tickets and opens the city; with false it charges coins for a city
// already open. Either way it issues the ticket.
Reply UnlockScripts::Shortcut(const ScriptCall& call, bool unlock) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto city = NumberField(call, "i", 1, CityScripts::kMaxCityId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  // Read once, so the early access check, the unlock time and both ticket times agree.
  const std::int64_t now = accounts_.Now();
  Outcome out;
  // Every early return below comes before the first write, so a refused call changes nothing.
  db_.Transaction([&] {
    const auto rows = db_.Query(
        "SELECT t.stars_required AS stars_required, t.coming_soon AS coming_soon, "
        "t.early_access_ends AS early_access_ends, t.unlock_price AS unlock_price, "
        "t.travel_now_price AS travel_now_price FROM city_travel t JOIN cities c ON c.id = "
        "t.city_id WHERE c.id = ?",
        {*city});
    // The join leaves no row for a city missing from either table, which is refused like a closed
    // one. Early access that ends exactly now no longer blocks.
    if (rows.empty() || *city == caller.currentCity || Number(rows[0], "coming_soon") != 0 ||
        Number(rows[0], "early_access_ends") > now) {
      out.refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const auto account = db_.Query("SELECT stars FROM accounts WHERE id = ?", {caller.account});
    const std::int64_t stars = account.empty() ? 0 : Number(account[0], "stars");
    const bool visited =
        !db_.Query("SELECT 1 FROM visited_cities WHERE account_id = ? AND city_id = ?",
                   {caller.account, *city})
             .empty();
    // Any one of the three is enough. With 30 stars against 50 required, no visit and no unlock,
    // the city is closed: an unlock may go on and a flight purchase is refused. At 50 stars it is
    // the other way round.
    const bool open = visited || stars >= Number(rows[0], "stars_required") ||
                      Unlocked(db_, caller.account).count(*city) > 0;
    const std::int64_t price = Number(rows[0], unlock ? "unlock_price" : "travel_now_price");
    // A city without a price has no shortcut.
    if (open == unlock || price < 1) {
      out.refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // An unused ticket blocks the sale before the price is checked, so a player who is also short
    // of funds is told of the ticket.
    if (!db_.Query("SELECT 1 FROM travel_tickets WHERE account_id = ? AND used_at IS NULL",
                   {caller.account})
             .empty()) {
      out.refusal = kCodeTicketHeld;
      return;
    }
    const auto wallet =
        unlock ? db_.Query("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?",
                           {caller.account})
               : db_.Query("SELECT coins AS n FROM wallets WHERE account_id = ?", {caller.account});
    // A player without a wallet row counts as having 0, and a balance equal to the price is
    // enough.
    if ((wallet.empty() ? 0 : Number(wallet[0], "n")) < price) {
      out.shortOf = true;
      return;
    }
    if (unlock) {
      db_.Execute("UPDATE ticket_wallets SET tickets = tickets - ? WHERE account_id = ?",
                  {price, caller.account});
      // The spending is counted for the city he is in, not for the one he is buying.
      RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_spent",
                                    price);
      db_.Execute(
          "INSERT OR IGNORE INTO unlocked_cities (account_id, city_id, unlocked_at) VALUES (?, ?, "
          "?)",
          {caller.account, *city, now});
    } else {
      db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                  {price, caller.account});
      RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "spent", price);
    }
    // Departure equals the purchase time, so there is no wait to sit out or skip. An unlock
    // records 0 coins because it was paid in tickets.
    out.ticketId = Number(
        db_.Query("INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, "
                  "travel_type_id, purchase_coins, intro, purchased_at, departs_at) VALUES (?, "
                  "?, ?, ?, ?, 0, ?, ?) RETURNING id",
                  {caller.account, caller.currentCity, *city, std::int64_t{TravelScripts::kFlight},
                   unlock ? 0 : price, now, now})
            .at(0),
        "id");
  });
  if (out.refusal) return Refuse(*out.refusal);
  // Being short goes out through Done with a code and an empty object, unlike the refusals.
  if (out.shortOf) return Done(Json::object(), kCodeShort);
  return Done(Json(out.ticketId));
}

}  // namespace backend
