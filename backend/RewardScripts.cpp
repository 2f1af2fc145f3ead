#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS wallets (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         coins INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS ticket_wallets (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         tickets INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS granted_items (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         item_id INTEGER NOT NULL,
         granted_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, item_id)))",
    R"(CREATE TABLE IF NOT EXISTS guitar_waits (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         minutes_removed INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS video_rewards (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         PRIMARY KEY (account_id, day)))",
};

}  // namespace

RewardScripts::RewardScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
}

std::vector<std::pair<std::string, RewardScripts::Handler>> RewardScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<RewardScripts>(db, accounts);
  auto bind = [self](Reply (RewardScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kAddCoinsScript, bind(&RewardScripts::AddCoins)},
          {kAddTicketsScript, bind(&RewardScripts::AddTickets)},
          {kGrantItemScript, bind(&RewardScripts::GrantItem)},
          {kRemoveGuitarTimeScript, bind(&RewardScripts::RemoveGuitarTime)},
          {kVideoRewardScript, bind(&RewardScripts::VideoReward)},
          {kUserCurrencyScript, bind(&RewardScripts::UserCurrency)}};
}

std::optional<std::int64_t> RewardScripts::FindAccount(const ScriptCall& call) {
  const auto uid = ParseDecimal(call.Field("uid").value_or(""));
  if (!uid) return std::nullopt;
  const auto rows = db_.Query("SELECT account_id FROM devices WHERE uid = ?", {*uid});
  if (rows.empty()) return std::nullopt;
  return Number(rows[0], "account_id");
}

Reply RewardScripts::AddCoins(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto change = NumberField(call, "c", -kMaxCoinChange, kMaxCoinChange);
  if (!change || *change == 0) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  std::int64_t total = 0;
  // Read and write in one transaction so two posts at once cannot both spend.
  db_.Transaction([&] {
    const auto rows = db_.Query("SELECT coins FROM wallets WHERE account_id = ?", {*account});
    const std::int64_t before = rows.empty() ? 0 : Number(rows[0], "coins");
    total = before + *change;
    if (total < 0) {
      refusal = kCodeNotEnoughCoins;
    } else if (total > kMaxCoins) {
      refusal = AccountScripts::kCodeBadFields;
    } else {
      db_.Execute(
          "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
          {*account, total});
    }
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", total}});
}

Reply RewardScripts::AddTickets(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto change = NumberField(call, "t", -kMaxTicketChange, kMaxTicketChange);
  if (!change || *change == 0) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<std::int64_t> missing;
  bool overflow = false;
  std::int64_t total = 0;
  // Read and write in one transaction so two posts at once cannot both spend.
  db_.Transaction([&] {
    const auto rows =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {*account});
    const std::int64_t before = rows.empty() ? 0 : Number(rows[0], "tickets");
    total = before + *change;
    if (total < 0) {
      missing = -total;
    } else if (total > kMaxTickets) {
      overflow = true;
    } else {
      db_.Execute(
          "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
          {*account, total});
    }
  });
  if (overflow) return Refuse(AccountScripts::kCodeBadFields);
  // The client reads the code before "success" and shows the missing amount.
  if (missing) return Done(*missing, kCodeNotEnoughTickets);
  return Done(Json{{"tickets", total}});
}

Reply RewardScripts::GrantItem(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto item = NumberField(call, "i", 1, kMaxItemId);
  if (!item) return Refuse(AccountScripts::kCodeBadFields);
  const auto added = db_.Execute(
      "INSERT OR IGNORE INTO granted_items (account_id, item_id, granted_at) VALUES (?, ?, ?)",
      {*account, *item, accounts_.Now()});
  if (added == 0) return Refuse(kCodeAlreadyGiven);
  return Done(Json{{"item", *item}});
}

Reply RewardScripts::RemoveGuitarTime(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto minutes = NumberField(call, "minutes", 1, kMaxGuitarMinutes);
  if (!minutes) return Refuse(AccountScripts::kCodeBadFields);
  std::int64_t total = 0;
  // The total read back is the one this call made, not a later call's.
  db_.Transaction([&] {
    db_.Execute(
        "INSERT INTO guitar_waits (account_id, minutes_removed) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET minutes_removed = minutes_removed + "
        "excluded.minutes_removed",
        {*account, *minutes});
    const auto rows =
        db_.Query("SELECT minutes_removed FROM guitar_waits WHERE account_id = ?", {*account});
    total = rows.empty() ? 0 : Number(rows[0], "minutes_removed");
  });
  return Done(Json{{"minutes_removed", total}});
}

Reply RewardScripts::VideoReward(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  // One film a day: a repeated post must not pay twice.
  const std::int64_t day = DayOf(accounts_.Now());
  const auto added = db_.Execute(
      "INSERT OR IGNORE INTO video_rewards (account_id, day) VALUES (?, ?)", {*account, day});
  if (added == 0) return Refuse(kCodeAlreadyGiven);
  return Done(Json{{"day", day}});
}

}  // namespace backend

namespace backend {

Reply RewardScripts::UserCurrency(const ScriptCall& call) {
  const auto account = FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto rows = db_.Query(
      "SELECT a.registered AS registered, a.registered_at AS registered_at, a.energy AS energy, "
      "w.coins AS coins, t.tickets AS tickets FROM accounts a "
      "LEFT JOIN wallets w ON w.account_id = a.id "
      "LEFT JOIN ticket_wallets t ON t.account_id = a.id WHERE a.id = ?",
      {*account});
  if (rows.empty()) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto& row = rows[0];
  const bool registered = Number(row, "registered") != 0;
  Json data;
  data["trekvale_day"] =
      registered ? DayOf(accounts_.Now()) - DayOf(Number(row, "registered_at")) + 1 : 0;
  data["coins"] = Number(row, "coins");
  data["tickets"] = Number(row, "tickets");
  data["energy"] = Number(row, "energy");
  return Done(std::move(data));
}

}  // namespace backend

#include "backend/CityParts.h"

namespace backend {

nlohmann::ordered_json CurrencyObject(Database&, std::int64_t, std::int64_t, bool) {
  return nlohmann::ordered_json::object();
}

}  // namespace backend
