#include "backend/ChestScripts.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS chest_rules (
         id INTEGER PRIMARY KEY CHECK (id = 1),
         goal_keys INTEGER NOT NULL CHECK (goal_keys > 0),
         wait_seconds INTEGER NOT NULL CHECK (wait_seconds >= 0),
         single_question_chance INTEGER NOT NULL,
         hotel1_chance INTEGER NOT NULL,
         hotel3_chance INTEGER NOT NULL,
         hotel5_chance INTEGER NOT NULL,
         job_questions_min INTEGER NOT NULL,
         job_questions_max INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS chest_tiers (
         position INTEGER PRIMARY KEY,
         prefab_name TEXT NOT NULL,
         coins INTEGER NOT NULL CHECK (coins >= 0),
         tickets INTEGER NOT NULL CHECK (tickets >= 0),
         item_id INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS chests (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         found_keys INTEGER NOT NULL DEFAULT 0,
         chances INTEGER NOT NULL DEFAULT 0,
         claims INTEGER NOT NULL DEFAULT 0,
         starts_at INTEGER NOT NULL DEFAULT 0,
         hotel_day INTEGER NOT NULL DEFAULT 0,
         quiz_start INTEGER NOT NULL DEFAULT 0))"};

constexpr const char* kImageFolder = "images/";
constexpr const char* kRuleColumns[] = {
    "goal_keys",     "wait_seconds",  "single_question_chance", "hotel1_chance",
    "hotel3_chance", "hotel5_chance", "job_questions_min",      "job_questions_max"};

std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("chest seed lacks the number ") + key);
  return it->get<std::int64_t>();
}

std::optional<Database::Row> Rules(Database& db) {
  auto rows = db.Query("SELECT * FROM chest_rules WHERE id = 1");
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

// His row as stored, or a new player's: started, no keys.
Database::Row ChestRow(Database& db, std::int64_t account) {
  auto rows = db.Query(
      "SELECT found_keys, chances, claims, starts_at, hotel_day, quiz_start FROM chests WHERE "
      "account_id = ?",
      {account});
  if (!rows.empty()) return std::move(rows[0]);
  return Database::Row{{"found_keys", 0}, {"chances", 0},   {"claims", 0},
                       {"starts_at", 0},  {"hotel_day", 0}, {"quiz_start", 0}};
}

// The tier his next claim opens: the seeded tiers in turn.
std::optional<Database::Row> TierOf(Database& db, std::int64_t claims) {
  const auto count = db.Query("SELECT COUNT(*) AS n FROM chest_tiers");
  const std::int64_t n = count.empty() ? 0 : Number(count[0], "n");
  if (n == 0) return std::nullopt;
  auto rows =
      db.Query("SELECT * FROM chest_tiers ORDER BY position LIMIT 1 OFFSET ?", {claims % n});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

bool Collecting(const Database::Row& rules, const Database::Row& chest, std::int64_t now) {
  return Number(chest, "starts_at") <= now &&
         Number(chest, "found_keys") < Number(rules, "goal_keys");
}

void Deal(Database& db, std::int64_t account, std::int64_t now, const char* mark = nullptr,
          std::int64_t markValue = 0) {
  const auto rules = Rules(db);
  if (!rules) return;
  db.Execute("INSERT OR IGNORE INTO chests (account_id) VALUES (?)", {account});
  const Database::Row chest = ChestRow(db, account);
  if (mark) {
    // A day or a start deals once, whether or not it found room for a chance.
    if (Number(chest, mark) >= markValue) return;
    db.Execute(std::string("UPDATE chests SET ") + mark + " = ? WHERE account_id = ?",
               {markValue, account});
  }
  if (!Collecting(*rules, chest, now)) return;
  const std::int64_t missing = Number(*rules, "goal_keys") - Number(chest, "found_keys");
  if (Number(chest, "chances") >= missing) return;
  db.Execute("UPDATE chests SET chances = chances + 1 WHERE account_id = ?", {account});
}

}  // namespace

ChestScripts::ChestScripts(Database& db, AccountScripts& accounts,
                           const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  for (const char* sql : kSchema) db_.Execute(sql);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kSeedFile;
  std::ifstream in(file);
  if (!in) return;  // a world without chests
  const auto seed = nlohmann::json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("unreadable seed file " + file.string());
  Database::Values rule;
  for (const char* column : kRuleColumns) rule.emplace_back(SeedNumber(seed, column));
  if (std::get<std::int64_t>(rule[0]) < 1) throw std::runtime_error("a chest needs a key");
  const auto& tiers = seed.at("tiers");
  if (!tiers.is_array() || tiers.empty()) throw std::runtime_error("the chests have no tiers");
  db_.Transaction([&] {
    db_.Execute("DELETE FROM chest_rules");
    db_.Execute("DELETE FROM chest_tiers");
    db_.Execute(
        "INSERT INTO chest_rules (id, goal_keys, wait_seconds, single_question_chance, "
        "hotel1_chance, hotel3_chance, hotel5_chance, job_questions_min, job_questions_max) "
        "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)",
        rule);
    std::int64_t position = 0;
    for (const auto& t : tiers) {
      const auto name = t.find("prefab_name");
      if (name == t.end() || !name->is_string())
        throw std::runtime_error("a seeded chest tier has no prefab_name");
      db_.Execute(
          "INSERT INTO chest_tiers (position, prefab_name, coins, tickets, item_id) VALUES (?, ?, "
          "?, ?, ?)",
          {position++, name->get<std::string>(), SeedNumber(t, "coins"), SeedNumber(t, "tickets"),
           t.contains("item_id") ? SeedNumber(t, "item_id") : 0});
    }
  });
}

std::vector<std::pair<std::string, ChestScripts::Handler>> ChestScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  auto self = std::make_shared<ChestScripts>(db, accounts, seedDir);
  auto bind = [self](Reply (ChestScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kChestScript, bind(&ChestScripts::Chest)},
          {kClaimScript, bind(&ChestScripts::Claim)},
          {kEarnedKeyScript, bind(&ChestScripts::EarnedKey)}};
}

Json ChestScripts::State(Database& db, std::int64_t account, std::int64_t now) {
  const auto rules = Rules(db);
  const Database::Row chest = ChestRow(db, account);
  const auto tier = TierOf(db, Number(chest, "claims"));
  Json state{{"prefab_name", tier ? Text(*tier, "prefab_name") : ""},
             {"current_keys", Number(chest, "found_keys")}};
  for (const char* column : kRuleColumns) {
    if (std::string(column) == "wait_seconds") continue;
    state[std::string(column) == "goal_keys" ? "keys" : column] =
        rules ? Number(*rules, column) : 0;
  }
  state["next_start_seconds"] = std::max<std::int64_t>(0, Number(chest, "starts_at") - now);
  return state;
}

void ChestScripts::DealKeyChance(Database& db, std::int64_t account, std::int64_t now) {
  Deal(db, account, now);
}

void ChestScripts::DealQuizChance(Database& db, std::int64_t account, std::int64_t start,
                                  std::int64_t now) {
  if (start > 0) Deal(db, account, now, "quiz_start", start);
}

void ChestScripts::DealHotelChance(Database& db, std::int64_t account, std::int64_t day,
                                   std::int64_t room1, std::int64_t room3, std::int64_t room5,
                                   std::int64_t now) {
  const auto rules = Rules(db);
  if (!rules) return;
  const bool keyInARoom = room5 < Number(*rules, "hotel5_chance") ||
                          room3 < Number(*rules, "hotel3_chance") ||
                          room1 < Number(*rules, "hotel1_chance");
  if (keyInARoom) Deal(db, account, now, "hotel_day", day);
}

Reply ChestScripts::Chest(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  return Done(State(db_, std::get<AccountScripts::Caller>(caller).account, accounts_.Now()));
}

Reply ChestScripts::Claim(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  Json rewards = Json::array();
  struct WalletFull {};
  try {
    db_.Transaction([&] {
      const auto rules = Rules(db_);
      const Database::Row chest = ChestRow(db_, account);
      const auto tier = TierOf(db_, Number(chest, "claims"));
      if (!rules || !tier || Number(chest, "starts_at") > now ||
          Number(chest, "found_keys") < Number(*rules, "goal_keys")) {
        refusal = kCodeNotFull;
        return;
      }
      if (const std::int64_t coins = Number(*tier, "coins"); coins > 0) {
        if (!RewardScripts::PayCoins(db_, accounts_, account, coins)) throw WalletFull{};
        rewards.push_back({{"type", "COINS"}, {"amount", coins}});
      }
      if (const std::int64_t tickets = Number(*tier, "tickets"); tickets > 0) {
        const auto held =
            db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {account});
        if ((held.empty() ? 0 : Number(held[0], "tickets")) + tickets > RewardScripts::kMaxTickets)
          throw WalletFull{};
        db_.Execute(
            "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
            "ON CONFLICT(account_id) DO UPDATE SET tickets = tickets + excluded.tickets",
            {account, tickets});
        rewards.push_back({{"type", "TICKETS"}, {"amount", tickets}});
      }
      const auto item =
          db_.Query("SELECT id, name, image FROM items WHERE id = ?", {Number(*tier, "item_id")});
      if (!item.empty()) {
        db_.Execute(
            "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, ?, "
            "1) ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
            {account, Number(item[0], "id"), now});
        const std::string image = Text(item[0], "image");
        rewards.push_back(
            {{"type", "ITEM"},
             {"name", Text(item[0], "name")},
             {"image_url", image.empty() ? "" : accounts_.BaseUrl() + kImageFolder + image}});
      }
      db_.Execute(
          "UPDATE chests SET found_keys = 0, chances = 0, claims = claims + 1, starts_at = ? "
          "WHERE account_id = ?",
          {now + Number(*rules, "wait_seconds"), account});
    });
  } catch (const WalletFull&) {
    refusal = kCodeWalletFull;
  }
  if (refusal) return Refuse(*refusal);
  Json reply = Envelope(State(db_, account, now));
  reply["rewards"] = std::move(rewards);
  return JsonReply(reply);
}

Reply ChestScripts::EarnedKey(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  Json data;
  db_.Transaction([&] {
    const auto rules = Rules(db_);
    const Database::Row chest = ChestRow(db_, account);
    if (!rules || !Collecting(*rules, chest, now)) {
      refusal = kCodeNotCollecting;
      return;
    }
    if (Number(chest, "chances") < 1) {
      refusal = kCodeNoChance;
      return;
    }
    const std::int64_t keys = Number(chest, "found_keys") + 1;
    const std::int64_t goal = Number(*rules, "goal_keys");
    // The last key leaves no chance over for the next chest.
    db_.Execute(
        "UPDATE chests SET found_keys = ?, chances = CASE WHEN ? >= ? THEN 0 ELSE chances - 1 "
        "END WHERE account_id = ?",
        {keys, keys, goal, account});
    data = Json{{"current_keys", keys}, {"keys", goal}};
  });
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
