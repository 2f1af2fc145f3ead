/*
 * Pays the shop's free coins at most once per interval for each account. Claim resolves the device
 * to a registered account, then checks the time of the last claim, pays, records the new time and
 * reads the totals, all in one transaction. The table holds one row per account, so it keeps the
 * latest claim and no history.
 */
#include "backend/FreeShopScripts.h"

#include <memory>
#include <optional>

#include "backend/RewardScripts.h"

namespace backend {

FreeShopScripts::FreeShopScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS free_shop_claims ("
      "account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE, "
      "claimed_at INTEGER NOT NULL)");
}

std::vector<std::pair<std::string, FreeShopScripts::Handler>> FreeShopScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The handler holds a share of the object and so keeps it alive. The object itself only refers
  // to db and accounts, which must outlive the handler.
  auto self = std::make_shared<FreeShopScripts>(db, accounts);
  return {{kClaimScript, [self](const ScriptCall& call) { return self->Claim(call); }}};
}

Reply FreeShopScripts::Claim(const ScriptCall& call) {
  const auto uid = ParseDecimal(call.Field("uid").value_or(""));
  if (!uid) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto callers = db_.Query(
      "SELECT a.id AS account, a.registered AS registered FROM devices d "
      "JOIN accounts a ON a.id = d.account_id WHERE d.uid = ?",
      {*uid});
  if (callers.empty()) return Refuse(AccountScripts::kCodeUnknownUser);
  if (Number(callers[0], "registered") == 0) return Refuse(AccountScripts::kCodeNotRegistered);
  const std::int64_t account = Number(callers[0], "account");
  const std::int64_t now = accounts_.Now();

  std::optional<int> refusal;
  nlohmann::ordered_json totals;
  db_.Transaction([&] {
    const auto last =
        db_.Query("SELECT claimed_at FROM free_shop_claims WHERE account_id = ?", {account});
    // An account with no row has never claimed and passes. After a claim at 1000 the next is
    // refused up to 22599 and accepted from 22600, as the interval is 21600 seconds.
    if (!last.empty() && now < Number(last[0], "claimed_at") + kFreeIntervalSeconds) {
      refusal = kCodeTooEarly;
      return;
    }
    // A wallet that cannot take it gets nothing, and the claim stays open.
    if (!RewardScripts::PayCoins(db_, accounts_, account, kFreeCoins)) {
      refusal = AccountScripts::kCodeBadFields;
      return;
    }
    // Written only after the payment succeeded. A first claim inserts the row and later ones move
    // its time forward.
    db_.Execute(
        "INSERT INTO free_shop_claims (account_id, claimed_at) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET claimed_at = excluded.claimed_at",
        {account, now});
    const auto rows = db_.Query(
        "SELECT w.coins AS coins, t.tickets AS tickets FROM accounts a "
        "LEFT JOIN wallets w ON w.account_id = a.id "
        "LEFT JOIN ticket_wallets t ON t.account_id = a.id WHERE a.id = ?",
        {account});
    totals = {{"coins", rows.empty() ? 0 : Number(rows[0], "coins")},
              {"tickets", rows.empty() ? 0 : Number(rows[0], "tickets")}};
  });
  if (refusal) return Refuse(*refusal);
  return Done(std::move(totals));
}

}  // namespace backend
