/*
 * Serves a player one short branching talk a day period and records in advance the credits its
 * answers may draw. The constructor creates the tables and seeds them from a JSON file; Handlers
 * shares that one object between both scripts. Encounters finds or picks the player's row in
 * user_encounters, swaps the previous encounter's credits for the new one's and builds the reply
 * in one transaction. Success closes the newest row, and once it is closed Encounters has nothing
 * more to give for that period.
 */
#include "backend/EncounterScripts.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "backend/GameDay.h"
#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kSecondsPerHour = 3600;
// Steps one path may pass through at most; a seeded loop ends there.
constexpr int kMaxPathSteps = 32;

// Executed in this order at every construction, parents before the tables that reference them;
// existing tables are left alone. The AUTOINCREMENT id of user_encounters grows with each serve
// and is not reused after a delete, so the highest id of an account is its latest serve.
constexpr const char* kSchema[] = {
    // city_id 0: met in every city.
    R"(CREATE TABLE IF NOT EXISTS encounters (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL DEFAULT 0,
         name TEXT NOT NULL,
         character_image_url TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS encounter_conversations (
         id INTEGER PRIMARY KEY,
         encounter_id INTEGER NOT NULL REFERENCES encounters(id),
         sort_order INTEGER NOT NULL,
         end_flag INTEGER NOT NULL CHECK (end_flag IN (0, 1)),
         texts TEXT NOT NULL))",
    // next_conversation_id 0: the answer ends the encounter.
    R"(CREATE TABLE IF NOT EXISTS encounter_answers (
         id INTEGER PRIMARY KEY,
         conversation_id INTEGER NOT NULL REFERENCES encounter_conversations(id),
         sort_order INTEGER NOT NULL,
         answer TEXT NOT NULL,
         reward_type TEXT NOT NULL CHECK (reward_type IN ('', 'COINS', 'TICKETS', 'ITEM')),
         reward INTEGER NOT NULL CHECK (reward >= 0),
         success INTEGER NOT NULL CHECK (success IN (0, 1)),
         next_conversation_id INTEGER NOT NULL DEFAULT 0))",
    // One row a player and day period, at most kKeptServes a player.
    R"(CREATE TABLE IF NOT EXISTS user_encounters (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         encounter_id INTEGER NOT NULL REFERENCES encounters(id),
         period INTEGER NOT NULL,
         served_at INTEGER NOT NULL,
         succeeded_at INTEGER,
         UNIQUE (account_id, period)))",
};

std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

// A negative def, the default, makes the key required; a def of 0 or more is returned when the key
// is absent. A value that is present must still be a whole number of 0 or more, so a def never
// hides a wrong type.
std::int64_t SeedNumber(const nlohmann::json& row, const char* key, std::int64_t def = -1) {
  const auto it = row.find(key);
  if (it == row.end() && def >= 0) return def;
  if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0)
    throw std::runtime_error(std::string("encounters seed: \"") + key +
                             "\" must be a whole number of 0 or more");
  return it->get<std::int64_t>();
}

std::string SeedText(const nlohmann::json& row, const char* key, bool required = true) {
  const auto it = row.find(key);
  if (it == row.end() && !required) return "";
  if (it == row.end() || !it->is_string())
    throw std::runtime_error(std::string("encounters seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

// The part of an answer row that decides pay: what it gives, how much, and the step it leads to, 0
// for none. For an ITEM, reward is the item's id and not an amount.
struct Answer {
  std::string type;
  std::int64_t reward = 0;
  std::int64_t next = 0;
};

// What one path pays at most of coins and tickets, from a step on.
struct PathPay {
  std::int64_t coins = 0;
  std::int64_t tickets = 0;
};

// Walks each answer depth first and adds its own pay to the best of the step it leads to. Coins
// and tickets are maximised apart, so the two may come from different paths: with 50 coins leading
// to a step of 20 coins, beside an answer of 3 tickets that ends the talk, the result is 70 coins
// and 3 tickets. An unknown step pays nothing.
PathPay MostFrom(const std::map<std::int64_t, std::vector<Answer>>& steps, std::int64_t step,
                 int depth) {
  PathPay best;
  const auto it = steps.find(step);
  // Depth counts from 0, so a step paying 10 coins that leads back to itself is counted 32 times,
  // for 320, and the recursion ends.
  if (it == steps.end() || depth >= kMaxPathSteps) return best;
  for (const Answer& a : it->second) {
    PathPay here = a.next > 0 ? MostFrom(steps, a.next, depth + 1) : PathPay{};
    if (a.type == "COINS") here.coins += a.reward;
    if (a.type == "TICKETS") here.tickets += a.reward;
    best.coins = std::max(best.coins, here.coins);
    best.tickets = std::max(best.tickets, here.tickets);
  }
  return best;
}

// The credits an encounter's answers may draw, for the path of most coins
// and the path of most tickets, and the items offered.
struct EncounterPay {
  PathPay most;
  std::set<std::int64_t> items;
};

// Loads the encounter's whole answer graph into memory, then searches it from every step. Items
// are not summed along a path: each distinct item goes into the set once, however many answers
// offer it.
EncounterPay PayOf(Database& db, std::int64_t encounter) {
  std::map<std::int64_t, std::vector<Answer>> steps;
  std::optional<std::int64_t> first;
  EncounterPay pay;
  for (const auto& c :
       db.Query("SELECT id FROM encounter_conversations WHERE encounter_id = ? ORDER BY id",
                {encounter})) {
    const std::int64_t id = Number(c, "id");
    if (!first) first = id;
    auto& answers = steps[id];
    for (const auto& a :
         db.Query("SELECT reward_type, reward, next_conversation_id FROM encounter_answers "
                  "WHERE conversation_id = ?",
                  {id})) {
      answers.push_back(
          {Text(a, "reward_type"), Number(a, "reward"), Number(a, "next_conversation_id")});
      if (Text(a, "reward_type") == "ITEM" && Number(a, "reward") > 0)
        pay.items.insert(Number(a, "reward"));
    }
  }
  // A step without answers passes on to the next one in order: every step
  // may start a path.
  for (const auto& [id, answers] : steps) {
    const PathPay p = MostFrom(steps, id, 0);
    pay.most.coins = std::max(pay.most.coins, p.coins);
    pay.most.tickets = std::max(pay.most.tickets, p.tickets);
  }
  return pay;
}

// Takes back what the encounter recorded under kCreditSource. Coins and tickets are dropped
// without looking at the answers; item credits are named by item, so the answers are read again
// and must still offer the same items.
void DropEncounterCredits(Database& db, std::int64_t account, std::int64_t encounter) {
  RewardScripts::DropCredits(db, account, RewardScripts::kCreditCoins,
                             EncounterScripts::kCreditSource);
  RewardScripts::DropCredits(db, account, RewardScripts::kCreditTickets,
                             EncounterScripts::kCreditSource);
  for (std::int64_t item : PayOf(db, encounter).items)
    RewardScripts::DropCredits(db, account, RewardScripts::ItemCredit(item),
                               EncounterScripts::kCreditSource);
}

// Builds the reply from the seeded rows, with the answers of all steps in one flat list beside the
// steps; each answer carries its step's id to tie the two together.
Json EncounterData(Database& db, std::int64_t account, const Database::Row& encounter) {
  const std::int64_t id = Number(encounter, "id");
  const auto name = db.Query("SELECT name FROM accounts WHERE id = ?", {account});
  Json data{{"id", std::to_string(id)}, {"name", Text(encounter, "name")}};
  // Without a name of his own the client calls him "you".
  if (!name.empty() && !Text(name[0], "name").empty()) data["player_name"] = Text(name[0], "name");
  data["character_image_url"] = Text(encounter, "character_image_url");
  Json steps = Json::array();
  Json answers = Json::array();
  for (const auto& c : db.Query(
           "SELECT * FROM encounter_conversations WHERE encounter_id = ? ORDER BY sort_order, id",
           {id})) {
    // The texts column holds the JSON list the seed wrote with dump, so it is parsed back to
    // appear as a list and not as a quoted string.
    steps.push_back({{"id", std::to_string(Number(c, "id"))},
                     {"sort_order", std::to_string(Number(c, "sort_order"))},
                     {"end", std::to_string(Number(c, "end_flag"))},
                     {"conversation", Json::parse(Text(c, "texts"))}});
    for (const auto& a : db.Query(
             "SELECT * FROM encounter_answers WHERE conversation_id = ? ORDER BY sort_order, id",
             {Number(c, "id")}))
      answers.push_back(
          {{"sort_order", std::to_string(Number(a, "sort_order"))},
           {"answer", Text(a, "answer")},
           {"reward_type", Text(a, "reward_type")},
           {"reward", std::to_string(Number(a, "reward"))},
           {"success", std::to_string(Number(a, "success"))},
           {"next_encounter_conversation_id", std::to_string(Number(a, "next_conversation_id"))},
           {"encounter_conversation_id", std::to_string(Number(c, "id"))}});
  }
  data["conversations"] = std::move(steps);
  data["answers"] = std::move(answers);
  return data;
}

}  // namespace

EncounterScripts::EncounterScripts(Database& db, AccountScripts& accounts,
                                   const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kSeedFile;
  std::ifstream in(file);
  // Without a seed file the object still works on the encounters the database already holds.
  if (!in) return;
  const auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) throw std::runtime_error("unreadable seed file " + file.string());
  // One transaction for the whole file: an error in a later row also undoes the rows before it.
  db_.Transaction([&] {
    for (const auto& e : rows) {
      // A row whose id exists already is ignored, so a restart repeats the seeding without effect,
      // and a changed text under an old id does not reach the database.
      const std::int64_t id = SeedNumber(e, "id");
      db_.Execute(
          "INSERT OR IGNORE INTO encounters (id, city_id, name, character_image_url) VALUES (?, "
          "?, ?, ?)",
          {id, SeedNumber(e, "city_id", 0), SeedText(e, "name"),
           SeedText(e, "character_image_url", false)});
      for (const auto& c : e.at("conversations")) {
        const auto texts = c.find("conversation");
        if (texts == c.end() || !texts->is_array())
          throw std::runtime_error("encounters seed: \"conversation\" must be a list");
        db_.Execute(
            "INSERT OR IGNORE INTO encounter_conversations (id, encounter_id, sort_order, "
            "end_flag, texts) VALUES (?, ?, ?, ?, ?)",
            {SeedNumber(c, "id"), id, SeedNumber(c, "sort_order", 0), SeedNumber(c, "end", 0),
             texts->dump()});
      }
      for (const auto& a : e.at("answers"))
        db_.Execute(
            "INSERT OR IGNORE INTO encounter_answers (id, conversation_id, sort_order, answer, "
            "reward_type, reward, success, next_conversation_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {SeedNumber(a, "id"), SeedNumber(a, "conversation_id"), SeedNumber(a, "sort_order", 0),
             SeedText(a, "answer"), SeedText(a, "reward_type", false), SeedNumber(a, "reward", 0),
             SeedNumber(a, "success", 0), SeedNumber(a, "next_conversation_id", 0)});
    }
  });
}

std::vector<std::pair<std::string, EncounterScripts::Handler>> EncounterScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // Both closures hold the shared pointer and keep the object alive as long as either handler
  // exists. The database and accounts are held by reference and must outlive them.
  auto self = std::make_shared<EncounterScripts>(db, accounts, seedDir);
  auto bind = [self](Reply (EncounterScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kEncountersScript, bind(&EncounterScripts::Encounters)},
          {kSuccessScript, bind(&EncounterScripts::Success)}};
}

std::int64_t EncounterScripts::DayPeriod(std::int64_t now, std::int64_t utcOffsetHours) {
  // Shifts the clock so that kMorningHour local time becomes the start of a day. At offset 2,
  // 04:00 UTC on the first day of 1970 is 14400; less 14400 it gives 0, period 0. One second
  // earlier gives -1 and, by the floor below, period -1.
  const std::int64_t local = now + (utcOffsetHours - kMorningHour) * kSecondsPerHour;
  // Floor division, so moments before 1970 still fall into their own day.
  return local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
}

Reply EncounterScripts::Encounters(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto utc = call.Field("utc");
  // No utc field counts as offset 0; one that is present but not a decimal leaves offset empty and
  // is refused.
  const auto offset = utc ? ParseDecimal(*utc) : std::optional<std::int64_t>(0);
  if (!offset || *offset < kMinUtcOffset || *offset > kMaxUtcOffset)
    return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  const std::int64_t period = DayPeriod(now, *offset);
  std::optional<Json> data;
  db_.Transaction([&] {
    const auto served = db_.Query(
        "SELECT encounter_id, succeeded_at FROM user_encounters WHERE account_id = ? AND period "
        "= ?",
        {caller.account, period});
    std::int64_t encounter = 0;
    if (!served.empty()) {
      // The period's encounter again, until it is done; its credits stand.
      if (!served[0].at("succeeded_at").is_null()) return;
      encounter = Number(served[0], "encounter_id");
    } else {
      // Counts only the rows still kept for the player; equal counts go to the lower id. With
      // encounter 1 served three times and encounter 2 twice, 2 is picked.
      const auto pick = db_.Query(
          "SELECT e.id FROM encounters e WHERE e.city_id IN (0, ?) ORDER BY (SELECT COUNT(*) "
          "FROM user_encounters u WHERE u.account_id = ? AND u.encounter_id = e.id), e.id LIMIT 1",
          {caller.currentCity, caller.account});
      if (pick.empty()) return;
      encounter = Number(pick[0], "id");
      // Must be read before the insert below, or the new row would count as the previous one. The
      // drop must also come before the new credits are recorded, because both carry the same
      // source and would go together.
      const auto last = db_.Query(
          "SELECT encounter_id FROM user_encounters WHERE account_id = ? ORDER BY id DESC LIMIT 1",
          {caller.account});
      if (!last.empty()) DropEncounterCredits(db_, caller.account, Number(last[0], "encounter_id"));
      db_.Execute(
          "INSERT INTO user_encounters (account_id, encounter_id, period, served_at) VALUES (?, "
          "?, ?, ?)",
          {caller.account, encounter, period, now});
      // Runs after the insert, so the new row is among the newest ones kept.
      db_.Execute(
          "DELETE FROM user_encounters WHERE account_id = ? AND id NOT IN (SELECT id FROM "
          "user_encounters WHERE account_id = ? ORDER BY id DESC LIMIT ?)",
          {caller.account, caller.account, kKeptServes});
      // Coins and tickets get one credit each, held at kMaxCredit; an encounter that pays none of
      // a kind records no credit for it.
      const EncounterPay pay = PayOf(db_, encounter);
      if (pay.most.coins > 0)
        RewardScripts::RecordCredit(db_, caller.account, RewardScripts::kCreditCoins,
                                    std::min(pay.most.coins, RewardScripts::kMaxCredit),
                                    kCreditSource, now);
      if (pay.most.tickets > 0)
        RewardScripts::RecordCredit(db_, caller.account, RewardScripts::kCreditTickets,
                                    std::min(pay.most.tickets, RewardScripts::kMaxCredit),
                                    kCreditSource, now);
      for (std::int64_t item : pay.items)
        RewardScripts::RecordItemCredit(db_, caller.account, item, kCreditSource, now);
    }
    const auto rows = db_.Query("SELECT * FROM encounters WHERE id = ?", {encounter});
    if (!rows.empty()) data = EncounterData(db_, caller.account, rows[0]);
  });
  if (!data) return Done(nullptr, kCodeNoEncounter);
  return Done(std::move(*data));
}

// Matches the report against the newest row and not against the current period: a talk served
// before kMorningHour can still be completed after it, until Encounters serves the next one.
Reply EncounterScripts::Success(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "i", 1, kMaxEncounterId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  bool done = false;
  db_.Transaction([&] {
    const auto last = db_.Query(
        "SELECT id, encounter_id, succeeded_at FROM user_encounters WHERE account_id = ? ORDER BY "
        "id DESC LIMIT 1",
        {caller.account});
    if (last.empty() || Number(last[0], "encounter_id") != *id ||
        !last[0].at("succeeded_at").is_null())
      return;
    db_.Execute("UPDATE user_encounters SET succeeded_at = ? WHERE id = ?",
                {accounts_.Now(), Number(last[0], "id")});
    done = true;
  });
  if (!done) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(Json{{"encounter", *id}});
}

}  // namespace backend
