/*
 * Pays a fixed ticket reward each time enough friends have joined through a player's link. The
 * table stores only how many friends were already paid for; FriendsLeft subtracts that from a
 * fresh count of joins, and both Counts and Claim rely on it. Claim checks the count, raises the
 * paid number and credits the tickets in one transaction.
 */
#include "backend/InviteScripts.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "backend/RewardScripts.h"

namespace backend {

InviteScripts::InviteScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

std::vector<std::pair<std::string, InviteScripts::Handler>> InviteScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<InviteScripts>(db, accounts);
  return {{kClaimScript, [self](const ScriptCall& call) { return self->Claim(call); }}};
}

void InviteScripts::CreateTables(Database& db) {
  // One row per account: what a player can make it store is one number.
  db.Execute(
      "CREATE TABLE IF NOT EXISTS invite_payouts ("
      "account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE, "
      "paid_friends INTEGER NOT NULL DEFAULT 0)");
}

std::int64_t InviteScripts::FriendsLeft(Database& db, std::int64_t accountId) {
  // The account itself is left out, so naming his own device as referrer gains nothing. The uid is
  // cast because referrer is compared as text.
  const auto joined = db.Query(
      "SELECT COUNT(*) AS n FROM accounts r WHERE r.registered = 1 AND r.id <> ? AND r.referrer IN "
      "(SELECT CAST(uid AS TEXT) FROM devices WHERE account_id = ?)",
      {accountId, accountId});
  const auto paid =
      db.Query("SELECT paid_friends FROM invite_payouts WHERE account_id = ?", {accountId});
  const std::int64_t friends = kSeededJoins + Number(joined.at(0), "n");
  // The paid number stays when a counted account goes, so the difference can drop below zero: 7 +
  // 3 joins with 10 paid leaves 0, and after one removal 9 - 10 is still reported as 0.
  return std::max<std::int64_t>(0, friends - (paid.empty() ? 0 : Number(paid[0], "paid_friends")));
}

nlohmann::ordered_json InviteScripts::Counts(Database& db, std::int64_t accountId) {
  return {{"invites", FriendsLeft(db, accountId)},
          {"friends_to_invite", kFriendsToInvite},
          {"ticket_reward", kInviteTickets}};
}

Reply InviteScripts::Claim(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  // Stays empty unless the transaction pays, which is how the refusal below is chosen.
  std::optional<std::int64_t> left;
  db_.Transaction([&] {
    const std::int64_t friends = FriendsLeft(db_, caller.account);
    if (friends < kFriendsToInvite) return;
    // Adds the target, not the whole count, so surplus friends carry over: 7 friends pay for 5 and
    // leave 2, and three more joins allow the next claim.
    db_.Execute(
        "INSERT INTO invite_payouts (account_id, paid_friends) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET paid_friends = paid_friends + excluded.paid_friends",
        {caller.account, kFriendsToInvite});
    db_.Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
        {caller.account, kInviteTickets, RewardScripts::kMaxTickets});
    RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                  kInviteTickets);
    left = friends - kFriendsToInvite;
  });
  if (!left) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(nlohmann::ordered_json{{"tickets", kInviteTickets}, {"invites", *left}});
}

}  // namespace backend
