/*
 * Gives a registered player one reward per server day, walking through a fixed list of tiles that
 * starts again with each calendar month. The month_reward_claims table holds all the state:
 * StateOf derives from it the month's claim count, which is also the index of the next tile, and
 * the time of the last claim. Get and Available only read that state. Claim reads it again inside
 * its transaction, records the day and pays the tile, so that a refused payment also takes back
 * the record.
 */
#include "backend/MonthRewardScripts.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {

namespace {

using Json = nlohmann::ordered_json;

// Thrown to make the transaction undo its writes; it carries nothing, because the refusal code is
// set before the throw.
struct RolledBack {};

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::int64_t kEnergyDrinkItem = 5;
constexpr const char* kEnergyDrinkImage = "images/red.png";
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct Month {
  std::int64_t key;  // year * 12 + month index
  int index;         // 0..11
};

// Months are cut in UTC. December 2024 has key 2024 * 12 + 11 = 24299 and January 2025 has 24300,
// so the same month of two years never shares a key.
Month MonthOf(std::int64_t unixSeconds) {
  using namespace std::chrono;
  const year_month_day date{floor<days>(sys_seconds{seconds{unixSeconds}})};
  const int index = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  return {static_cast<std::int64_t>(static_cast<int>(date.year())) * 12 + index, index};
}

// Rounds down for times before 1970 too, where plain division would round towards zero: 86399 is
// day 0, 86400 is day 1 and -1 is day -1.
std::int64_t ServerDayOf(std::int64_t unixSeconds) {
  return unixSeconds >= 0 ? unixSeconds / kDaySeconds
                          : (unixSeconds - kDaySeconds + 1) / kDaySeconds;
}

struct State {
  std::int64_t claims = 0;
  std::optional<std::int64_t> lastClaim;
};

// The count covers only the month of now, but the last claim is sought in all months, so a new
// month resets the tiles without losing that time.
State StateOf(Database& db, std::int64_t account, std::int64_t now) {
  State state;
  const auto count =
      db.Query("SELECT COUNT(*) AS n FROM month_reward_claims WHERE account_id = ? AND month = ?",
               {account, MonthOf(now).key});
  state.claims = count.empty() ? 0 : Number(count[0], "n");
  // MAX over no rows would still return one row, holding null; HAVING drops it, so an account
  // without claims leaves lastClaim empty.
  const auto last = db.Query(
      "SELECT MAX(claimed_at) AS at FROM month_reward_claims WHERE account_id = ? "
      "HAVING COUNT(*) > 0",
      {account});
  if (!last.empty()) state.lastClaim = Number(last[0], "at");
  return state;
}

// "golden" appears only on golden tiles. Get and Claim both build their tiles here, so the list
// and the paid reward have the same form.
Json TileJson(const MonthRewardScripts::Tile& tile, const std::string& baseUrl) {
  Json reward{{"type", tile.type}};
  if (tile.golden) reward["golden"] = 1;
  const std::string type = tile.type;
  if (type == "ITEM") {
    reward["id"] = tile.item;
    reward["image_url"] = baseUrl + kEnergyDrinkImage;
  } else if (type == "BOOSTERS") {
    reward["amount"] = tile.amount;
    reward["booster_type"] = tile.booster;
    reward["item_id"] = tile.item;
  } else {
    reward["amount"] = tile.amount;
  }
  return reward;
}

}  // namespace

// Built once, on first use. The kind repeats every four tiles while the amounts grow with i: i = 4
// gives 50 + 40 = 90 coins and i = 9 gives 1 + 9 / 8 = 2 tickets. Every seventh tile and the last
// are golden, which changes only the flag, not the amount.
const std::vector<MonthRewardScripts::Tile>& MonthRewardScripts::Tiles() {
  static const std::vector<Tile> tiles = [] {
    std::vector<Tile> list;
    for (int i = 0; i < kMaxClaims; ++i) {
      const bool golden = (i + 1) % 7 == 0 || i + 1 == kMaxClaims;
      switch (i % 4) {
        case 0:
          list.push_back({"COINS", 50 + 10 * i, 0, "", golden});
          break;
        case 1:
          list.push_back({"TICKETS", 1 + i / 8, 0, "", golden});
          break;
        case 2:
          list.push_back({"BOOSTERS", 1, kEnergyDrinkItem, "5050", golden});
          break;
        default:
          list.push_back({"ITEM", 1, kEnergyDrinkItem, "", golden});
          break;
      }
    }
    return list;
  }();
  return tiles;
}

MonthRewardScripts::MonthRewardScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  // The primary key allows one claim per account and server day, even if the check in Claim were
  // passed twice. The rows go with their account where foreign keys are enforced.
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS month_reward_claims ("
      "account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
      "day INTEGER NOT NULL, month INTEGER NOT NULL, claimed_at INTEGER NOT NULL, "
      "tile INTEGER NOT NULL, PRIMARY KEY (account_id, day))");
}

std::vector<std::pair<std::string, MonthRewardScripts::Handler>> MonthRewardScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<MonthRewardScripts>(db, accounts);
  return {{kGetScript, [self](const ScriptCall& call) { return self->Get(call); }},
          {kClaimScript, [self](const ScriptCall& call) { return self->Claim(call); }}};
}

// Applies the same two conditions as Claim, so a change to one must be made in the other. It needs
// the table that the constructor creates.
bool MonthRewardScripts::Available(Database& db, std::int64_t account, std::int64_t now) {
  const State state = StateOf(db, account, now);
  return state.claims < kMaxClaims &&
         (!state.lastClaim || ServerDayOf(*state.lastClaim) < ServerDayOf(now));
}

Reply MonthRewardScripts::Get(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const std::int64_t now = accounts_.Now();
  const State state = StateOf(db_, account, now);
  Json data{{"claims", state.claims},
            {"user_date", now},
            {"month_name", kMonthNames.at(static_cast<std::size_t>(MonthOf(now).index))}};
  // Left out, rather than sent as 0, for an account that has never claimed.
  if (state.lastClaim) data["last_date_claimed"] = *state.lastClaim;
  Json rewards = Json::array();
  for (const Tile& tile : Tiles()) rewards.push_back(TileJson(tile, accounts_.BaseUrl()));
  data["rewards"] = std::move(rewards);
  return Done(std::move(data));
}

Reply MonthRewardScripts::Claim(const ScriptCall& call) {
  const auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const std::int64_t now = accounts_.Now();

  std::optional<int> refusal;
  Json data;
  try {
    db_.Transaction([&] {
      // Read inside the transaction, so the count that picks the tile belongs to the same unit of
      // work as the row that raises it.
      const State state = StateOf(db_, caller.account, now);
      if (state.claims >= kMaxClaims) {
        refusal = kCodeMonthDone;
        return;
      }
      // The comparison is >= so that a clock set back gives no extra claim: after a claim on day
      // 100, day 99 is refused as well.
      if (state.lastClaim && ServerDayOf(*state.lastClaim) >= ServerDayOf(now)) {
        refusal = kCodeClaimedToday;
        return;
      }
      // Three claims this month pick index 3, the fourth tile. The kMaxClaims check above keeps
      // the index inside the list.
      const Tile& tile = Tiles().at(static_cast<std::size_t>(state.claims));
      db_.Execute(
          "INSERT INTO month_reward_claims (account_id, day, month, claimed_at, tile) "
          "VALUES (?, ?, ?, ?, ?)",
          {caller.account, ServerDayOf(now), MonthOf(now).key, now, state.claims});
      const std::string type = tile.type;
      if (type == "COINS") {
        // Coins that cannot be paid undo the row just inserted, so the day stays open for another
        // try.
        if (!RewardScripts::PayCoins(db_, accounts_, caller.account, tile.amount)) {
          refusal = AccountScripts::kCodeNotAllowed;
          throw RolledBack{};
        }
      } else if (type == "TICKETS") {
        // Tickets are capped instead of refused: with room for 1, a tile of 2 adds 1 and the day
        // still counts as claimed. The first MIN limits a new row, the second an existing one.
        db_.Execute(
            "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, MIN(?, ?)) "
            "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
            {caller.account, tile.amount, RewardScripts::kMaxTickets, RewardScripts::kMaxTickets});
        RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                      tile.amount);
      } else if (type == "BOOSTERS") {
        // Boosters follow the same capping rule, with one row per booster type.
        db_.Execute(
            "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, MIN(?, ?)) "
            "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = MIN(amount + "
            "excluded.amount, ?)",
            {caller.account, std::string(tile.booster), tile.amount, RewardScripts::kMaxBoosters,
             RewardScripts::kMaxBoosters});
      } else {
        db_.Execute(
            "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, "
            "?, 1) ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
            {caller.account, tile.item, now});
      }
      // The state was read before the insert, so 1 is added to include this claim.
      data = Json{{"claims", state.claims + 1}, {"reward", TileJson(tile, accounts_.BaseUrl())}};
    });
  } catch (const RolledBack&) {
  }
  // Reached after a commit and after a rollback alike; only refusal tells them apart, so each path
  // that pays nothing must set it.
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
