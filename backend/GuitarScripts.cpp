/*
 * Runs the guitar case: a player claims the reward of his rung, waits, and may shorten the wait
 * with videos. The rung is not stored but worked out from the items he has been granted, and it
 * decides both the reward and the next wait. Claim and RemoveTime each check and change the wait
 * inside one transaction and hand a refusal out through a local variable, so the reply is chosen
 * after the transaction has ended. Guitar only reports.
 */
#include "backend/GuitarScripts.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// The primary keys are what the upserts below conflict on: one wait per account, and one video
// count per account and day.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS guitar_cases (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         started_at INTEGER NOT NULL,
         ready_at INTEGER NOT NULL))",
    // The videos that shortened his wait on a UTC day.
    R"(CREATE TABLE IF NOT EXISTS guitar_videos (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         videos INTEGER NOT NULL,
         PRIMARY KEY (account_id, day)))",
};

// Falls back to the start city when the account has no city above 0, so the ticket counters have a
// city to go to.
std::int64_t CurrentCity(Database& db, const AccountScripts& accounts, std::int64_t account) {
  const auto rows = db.Query("SELECT current_city_id FROM accounts WHERE id = ?", {account});
  const std::int64_t city = rows.empty() ? 0 : Number(rows[0], "current_city_id");
  return city > 0 ? city : accounts.StartCityId();
}

// Gives an empty text, not a bare folder address, when the item is unknown or has no image.
std::string ImageOf(Database& db, const AccountScripts& accounts, std::int64_t item) {
  const auto rows = db.Query("SELECT image FROM items WHERE id = ?", {item});
  const std::string file = rows.empty() ? std::string() : Text(rows[0], "image");
  return file.empty() ? std::string() : accounts.BaseUrl() + "images/" + file;
}

}  // namespace

GuitarScripts::GuitarScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

void GuitarScripts::CreateTables(Database& db) {
  for (const char* statement : kSchema) db.Execute(statement);
}

std::vector<std::pair<std::string, GuitarScripts::Handler>> GuitarScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<GuitarScripts>(db, accounts);
  return {{kGuitarScript, [self](const ScriptCall& call) { return self->Guitar(call); }},
          {kClaimScript, [self](const ScriptCall& call) { return self->Claim(call); }},
          {kRemoveTimeScript, [self](const ScriptCall& call) { return self->RemoveTime(call); }}};
}

// Rung 0 needs no item, so the search starts at 1. The highest granted item wins and gaps do not
// matter: holding only the item of rung 3 gives 3.
std::size_t GuitarScripts::RungOf(Database& db, std::int64_t account) {
  std::size_t rung = 0;
  for (std::size_t i = 1; i < std::size(kLadder); ++i) {
    if (!db.Query("SELECT 1 FROM granted_items WHERE account_id = ? AND item_id = ?",
                  {account, kLadder[i].item})
             .empty())
      rung = i;
  }
  return rung;
}

GuitarScripts::Wait GuitarScripts::WaitOf(Database& db, std::int64_t account) {
  const auto rows =
      db.Query("SELECT started_at, ready_at FROM guitar_cases WHERE account_id = ?", {account});
  // An account that has never claimed has no row and gets a default Wait.
  if (rows.empty()) return {};
  return {Number(rows[0], "started_at"), Number(rows[0], "ready_at")};
}

Reply GuitarScripts::Guitar(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::size_t rung = RungOf(db_, *account);
  const Wait wait = WaitOf(db_, *account);
  Json data;
  data["current_image_url"] = ImageOf(db_, accounts_, kLadder[rung].item);
  // On the last rung there is nothing to show next, and both fields are left out of the reply.
  if (rung + 1 < std::size(kLadder)) {
    data["next_image_url"] = ImageOf(db_, accounts_, kLadder[rung + 1].item);
    data["next_item_id"] = kLadder[rung + 1].item;
  }
  // A wait that is over reports 0, never a negative number of seconds.
  data["next_guitar_claim_left"] = std::max<std::int64_t>(0, wait.end - accounts_.Now());
  data["last_guitar_start"] = wait.start;
  data["next_guitar_claim"] = wait.end;
  return Done(std::move(data));
}

Reply GuitarScripts::Claim(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  std::optional<int> refusal;
  Json rewards = Json::array();
  try {
    db_.Transaction([&] {
      const std::int64_t now = accounts_.Now();
      // Read inside the transaction, so the wait that is tested is the one replaced below. A claim
      // at exactly ready_at is accepted.
      if (WaitOf(db_, *account).end > now) {
        refusal = kCodeNotReady;
        return;
      }
      const Rung& rung = kLadder[RungOf(db_, *account)];
      // The new wait is written first: a second claim in the same second
      // finds it and is refused.
      db_.Execute(
          "INSERT INTO guitar_cases (account_id, started_at, ready_at) VALUES (?, ?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET started_at = excluded.started_at, "
          "ready_at = excluded.ready_at",
          {*account, now, now + rung.waitSeconds});
      if (rung.coins > 0) {
        if (!RewardScripts::PayCoins(db_, accounts_, *account, rung.coins)) {
          refusal = AccountScripts::kCodeNotAllowed;
          // The new wait is already written here, and a plain return would keep it. Throwing
          // undoes it, so a player who could not be paid can claim again. The early return above
          // needs no throw, as nothing had been written.
          throw RolledBack{};
        }
        rewards.push_back({{"type", "COINS"}, {"amount", rung.coins}});
      }
      if (rung.tickets > 0) {
        // The cap is applied twice because the first MIN serves a new wallet and the second the
        // sum in an existing one.
        db_.Execute(
            "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, MIN(?, ?)) "
            "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
            {*account, rung.tickets, RewardScripts::kMaxTickets, RewardScripts::kMaxTickets});
        const std::int64_t city = CurrentCity(db_, accounts_, *account);
        RewardScripts::AddCityCounter(db_, *account, city, "tickets_earned", rung.tickets);
        RewardScripts::AddCityCounter(db_, *account, city, "guitar_tickets", rung.tickets);
        rewards.push_back({{"type", "TICKETS"}, {"amount", rung.tickets}});
      }
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(std::move(rewards));
}

Reply GuitarScripts::RemoveTime(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  // The client names its minutes; the server takes its own whatever they say.
  std::optional<int> refusal;
  std::int64_t left = 0;
  db_.Transaction([&] {
    const std::int64_t now = accounts_.Now();
    const Wait wait = WaitOf(db_, *account);
    // The exact opposite of Claim's test: at any moment a wait can be either claimed or shortened,
    // not both.
    if (wait.end <= now) {
      refusal = kCodeNotWaiting;
      return;
    }
    const std::int64_t day = DayOf(now);
    const auto used = db_.Query("SELECT videos FROM guitar_videos WHERE account_id = ? AND day = ?",
                                {*account, day});
    // No row means no video yet today. The limit is checked before the count is raised, so a
    // refused call uses up nothing.
    if (!used.empty() && Number(used[0], "videos") >= kVideosPerDay) {
      refusal = kCodeNoVideosLeft;
      return;
    }
    db_.Execute(
        "INSERT INTO guitar_videos (account_id, day, videos) VALUES (?, ?, 1) "
        "ON CONFLICT(account_id, day) DO UPDATE SET videos = videos + 1",
        {*account, day});
    // Old days' counts are of no use; what he can make it keep stays small.
    db_.Execute("DELETE FROM guitar_videos WHERE account_id = ? AND day < ?", {*account, day});
    // The cut stops at now: with 100 seconds left and a longer cut, the end becomes now and left
    // is 0, so the case can be claimed at once.
    const std::int64_t end = std::max(now, wait.end - kVideoMinutes * 60);
    // Only the end moves; started_at still tells when the wait began.
    db_.Execute("UPDATE guitar_cases SET ready_at = ? WHERE account_id = ?", {end, *account});
    left = end - now;
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"minutes", kVideoMinutes}, {"next_guitar_claim_left", left}});
}

}  // namespace backend
