/*
 * Answers four player calls about a city's sights: listing them, describing one, paying to start
 * its quiz and banking the result. Each handler resolves a registered caller and range-checks its
 * field or fields before the work begins. Souvenir, Apply and Save then run their queries in one
 * transaction, whose lambda leaves its outcome in a captured variable that decides the reply.
 * Apply and Save meet through the tables: Apply writes an open job_starts row and an unsaved
 * sight_tries row pointing at it, and Save needs both still open. A quiz must be served for that
 * start in between, or Save counts no right answers.
 */
#include "backend/SightScripts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>

#include "backend/CitySights.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;
using Caller = AccountScripts::Caller;

// One try of a sight a player paid for; start_id is the quiz's start.
constexpr const char* kTriesTable = R"(CREATE TABLE IF NOT EXISTS sight_tries (
       id INTEGER PRIMARY KEY,
       account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
       sight_id INTEGER NOT NULL,
       start_id INTEGER NOT NULL,
       tried_at INTEGER NOT NULL,
       saved INTEGER NOT NULL DEFAULT 0))";

// States of a job_starts row. Apply inserts it open and turns an older open one to dropped; Save
// turns it to saved and accepts no state but open. The numbers are stored, so changing them would
// change the meaning of existing rows.
constexpr std::int64_t kStartOpen = 0;
constexpr std::int64_t kStartSaved = 1;
constexpr std::int64_t kStartDropped = 2;
constexpr const char* kItemImage = "images/red.png";
// The sight grants no backpack item here, so its souvenir takes no room.
constexpr std::int64_t kItemBackpackSize = 0;

// The city is an inner join, so a sight whose city row is absent counts as not found. The job is a
// left join, so a sight without one still comes back, and Souvenir and Apply test job_id for
// themselves.
std::optional<Database::Row> SightRow(Database& db, std::int64_t id) {
  auto rows = db.Query(
      "SELECT s.id AS id, s.city_id AS city_id, s.order_number AS order_number, s.name AS name, "
      "s.job_id AS job_id, s.tickets AS tickets, s.energy AS energy, s.correct_needed AS "
      "correct_needed, s.image AS image, s.scene_name AS scene_name, c.name AS city_name, j.salary "
      "AS salary FROM sights s "
      "JOIN cities c ON "
      "c.id = s.city_id LEFT JOIN jobs j ON j.id = s.job_id WHERE s.id = ?",
      {id});
  if (rows.empty()) return std::nullopt;
  return rows[0];
}

// The existence of a row is the whole test; Save inserts it after a successful quiz.
bool Completed(Database& db, std::int64_t account, std::int64_t sight) {
  return !db.Query("SELECT 1 FROM sight_completions WHERE account_id = ? AND sight_id = ?",
                   {account, sight})
              .empty();
}

}  // namespace

// IF NOT EXISTS lets this run on each construction without touching tries already stored.
void SightScripts::CreateTables(Database& db) { db.Execute(kTriesTable); }

SightScripts::SightScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

std::vector<std::pair<std::string, SightScripts::Handler>> SightScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Each handler's lambda holds a copy of this shared_ptr, so the one instance lives as long as
  // the last handler. It keeps plain references to db and accounts, which must outlive the
  // handlers.
  auto self = std::make_shared<SightScripts>(db, accounts);
  auto bind = [self](Reply (SightScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kSightsScript, bind(&SightScripts::Sights)},
          {kSouvenirScript, bind(&SightScripts::Souvenir)},
          {kApplyScript, bind(&SightScripts::Apply)},
          {kSaveScript, bind(&SightScripts::Save)}};
}

Reply SightScripts::Sights(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxSightId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  return Done(CitySights(db_, *city, std::get<Caller>(caller).account));
}

Reply SightScripts::Souvenir(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto id = NumberField(call, "s", 1, kMaxSightId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  // Stays null until the lambda finds the sight, and the null test after the transaction turns
  // that into the refusal.
  Json data;
  db_.Transaction([&] {
    const auto sight = SightRow(db_, *id);
    if (!sight) return;
    // A sight that fails one of these tests is still described, with "allow_play" set to "0"; it
    // is an unknown id that gets refused.
    const bool open = SightOpen(db_, *id, who.account) &&
                      Number(*sight, "city_id") == who.currentCity && Number(*sight, "job_id") > 0;
    const std::string name = Text(*sight, "name");
    data["id"] = *id;
    data["order_number"] = Number(*sight, "order_number");
    data["completed"] = Completed(db_, who.account, *id) ? "1" : "0";
    data["allow_play"] = open ? "1" : "0";
    data["local_name"] = name;
    data["city_name"] = Text(*sight, "city_name");
    data["local_description"] = "Answer the questions about " + name + " to earn its souvenir.";
    data["local_locked_description"] = "Complete the sight before it to visit " + name + ".";
    data["tickets_price"] = Number(*sight, "tickets");
    data["energy"] = Number(*sight, "energy");
    data["job_id"] = Number(*sight, "job_id");
    data["scene_name"] = Text(*sight, "scene_name");
    data["item_backpack_size"] = kItemBackpackSize;
    data["image_url"] = accounts_.BaseUrl() + Text(*sight, "image");
    data["item_image_url"] = accounts_.BaseUrl() + kItemImage;
  });
  if (data.is_null()) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(std::move(data));
}

Reply SightScripts::Apply(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto id = NumberField(call, "s", 1, kMaxSightId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t now = accounts_.Now();
  // Set inside the lambda and read after it, so the reply is built once the transaction is over.
  std::optional<int> refusal;
  std::int64_t missing = 0;
  std::string image;
  db_.Transaction([&] {
    const auto sight = SightRow(db_, *id);
    // The test for a missing sight must stay first, because the ones after it dereference the row.
    if (!sight || Number(*sight, "city_id") != who.currentCity || Number(*sight, "job_id") < 1 ||
        !SightOpen(db_, *id, who.account)) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const std::int64_t price = Number(*sight, "tickets");
    const std::int64_t energy = Number(*sight, "energy");
    image = Text(*sight, "image");
    const auto wallet =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {who.account});
    const std::int64_t tickets = wallet.empty() ? 0 : Number(wallet[0], "tickets");
    // Comes before the first write, so a short wallet costs nothing. A price of 5 with 3 tickets
    // held gives missing = 2; a player without a wallet row counts as holding 0.
    if (tickets < price) {
      missing = price - tickets;
      refusal = kCodeShortOfTickets;
      return;
    }
    // Has to come before the UPDATE below, which tests and reduces the stored energy; it gets the
    // same time that later stamps the start.
    ShopScripts::SettleEnergy(db_, who.account, now, std::nullopt);
    // Test and deduction are one statement: with 10 energy and a cost of 4 the row drops to 6,
    // with 3 no row matches and the count is 0. Tickets are taken after this, so a refusal for
    // energy leaves the wallet as it was.
    if (db_.Execute("UPDATE accounts SET energy = energy - ? WHERE id = ? AND energy >= ?",
                    {energy, who.account, energy}) != 1) {
      refusal = kCodeShortOfEnergy;
      return;
    }
    // The wallet was already found to cover the price, so this cannot go below zero. A sight that
    // costs no tickets skips both the wallet and the counter.
    if (price > 0) {
      db_.Execute("UPDATE ticket_wallets SET tickets = tickets - ? WHERE account_id = ?",
                  {price, who.account});
      RewardScripts::AddCityCounter(db_, who.account, who.currentCity, "tickets_spent", price);
    }
    // A new start replaces whatever start or try was open.
    db_.Execute("UPDATE job_starts SET state = ? WHERE account_id = ? AND state = ?",
                {kStartDropped, who.account, kStartOpen});
    // Matches on the account alone, so open tries of other sights are closed too and the insert
    // below leaves the player one unsaved try.
    db_.Execute("UPDATE sight_tries SET saved = 1 WHERE account_id = ? AND saved = 0",
                {who.account});
    db_.Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "souvenir_id) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {who.account, Number(*sight, "job_id"), who.currentCity, energy, now, kStartOpen, *id});
    // Must directly follow the job_starts insert: another insert on this connection would replace
    // the id, and the try would point at the wrong start.
    const std::int64_t start = Number(db_.Query("SELECT last_insert_rowid() AS id").at(0), "id");
    db_.Execute(
        "INSERT INTO sight_tries (account_id, sight_id, start_id, tried_at) VALUES (?, ?, ?, ?)",
        {who.account, *id, start, now});
    // Runs after the insert, so the new try counts among those kept: with kKeptTries at 20, the
    // 21st try pushes out the lowest id.
    db_.Execute(
        "DELETE FROM sight_tries WHERE account_id = ? AND id NOT IN (SELECT id FROM sight_tries "
        "WHERE account_id = ? ORDER BY id DESC LIMIT ?)",
        {who.account, who.account, kKeptTries});
  });
  // An empty optional equals neither code, so a paid start falls through to the last return. The
  // two shortages go out through Done with their code, the other refusal through Refuse.
  if (refusal == kCodeShortOfTickets) return Done(Json(missing), kCodeShortOfTickets);
  if (refusal == kCodeShortOfEnergy) return Done(Json::object(), kCodeShortOfEnergy);
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"sprite_name", ""},
                   {"image_url", accounts_.BaseUrl() + image},
                   {"item_image_url", accounts_.BaseUrl() + kItemImage}});
}

Reply SightScripts::Save(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto id = NumberField(call, "s", 1, kMaxSightId);
  const auto claimedCoins = NumberField(call, "e", 0, kMaxClaimedCoins);
  const auto claimedAnswers = NumberField(call, "c", 0, kMaxClaimedAnswers);
  // Tests whether the fields are present and in range, not their value: a claim of 0 coins or 0
  // answers is valid.
  if (!id || !claimedCoins || !claimedAnswers) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t now = accounts_.Now();
  std::optional<Json> data;
  db_.Transaction([&] {
    const auto tries = db_.Query(
        "SELECT t.id AS id, t.start_id AS start_id, s.state AS state FROM sight_tries t JOIN "
        "job_starts s ON s.id = t.start_id WHERE t.account_id = ? AND t.sight_id = ? AND "
        "t.saved = 0 ORDER BY t.id DESC LIMIT 1",
        {who.account, *id});
    const auto sight = SightRow(db_, *id);
    // A second save finds no unsaved try and is refused, as is a try whose start has been dropped.
    // The lambda then leaves data unset.
    if (tries.empty() || !sight || Number(tries[0], "state") != kStartOpen) return;
    const std::int64_t start = Number(tries[0], "start_id");
    // Only a quiz that was served can have right answers, and no more than
    // it served.
    const bool served =
        !db_.Query("SELECT 1 FROM souvenir_quiz_tickets WHERE start_id = ?", {start}).empty();
    const std::int64_t questions =
        Number(db_.Query("SELECT COUNT(*) AS n FROM questions WHERE job_id = ?",
                         {Number(*sight, "job_id")})
                   .at(0),
               "n");
    // The smaller of the job's question count and the quiz length, so a job with fewer questions
    // is judged on those it has. It is 0 when no quiz was served, and then coins and success come
    // out as nothing.
    const std::int64_t asked =
        served ? std::min<std::int64_t>(questions, JobScripts::kDefaultQuizQuestions) : 0;
    const std::int64_t right = std::min(*claimedAnswers, asked);
    // Multiplies before dividing, since integer division first would lose the share: a salary of
    // 100 with 2 right of 3 gives 200 / 3 = 66, while 2 / 3 alone would be 0. Testing asked first
    // avoids a division by zero.
    const std::int64_t earned = asked > 0 ? Number(*sight, "salary") * right / asked : 0;
    // A claim can lower the pay but not raise it: with 66 earned, a claim of 50 pays 50 and a
    // claim of 90 pays 66.
    const std::int64_t coins = std::min(*claimedCoins, earned);
    // The requirement is capped at the questions asked, so a sight needing 5 right in a quiz of 3
    // completes with 3. Without asked > 0, an unserved quiz would pass as 0 >= 0.
    const bool success = asked > 0 && right >= std::min(Number(*sight, "correct_needed"), asked);
    // Paid before the try is closed: if payment fails, data stays unset, the try remains unsaved
    // and the call is refused. A result worth 0 coins skips payment but still closes the try.
    if (coins > 0 && !RewardScripts::PayCoins(db_, accounts_, who.account, coins)) return;
    db_.Execute("UPDATE sight_tries SET saved = 1 WHERE id = ?", {Number(tries[0], "id")});
    db_.Execute("UPDATE job_starts SET state = ?, earnings = ?, saved_at = ? WHERE id = ?",
                {kStartSaved, coins, now, start});
    if (success)
      db_.Execute(
          "INSERT OR IGNORE INTO sight_completions (account_id, sight_id, completed_at) VALUES "
          "(?, ?, ?)",
          {who.account, *id, now});
    data = Json{{"coins_gained", coins},
                {"souvenir_id", *id},
                {"order_number", Number(*sight, "order_number")},
                {"success", success ? 1 : 0},
                {"sight_image_url", accounts_.BaseUrl() + Text(*sight, "image")},
                {"local_name", Text(*sight, "name")}};
  });
  if (!data) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(std::move(*data));
}

}  // namespace backend
