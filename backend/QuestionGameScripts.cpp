/*
 * Runs the question games: reports on questions, the city diplomas with their chests and toplist,
 * and the paid street questions. A diploma run is recorded by OpenDiplomaRun when it is served,
 * used up by CityDiploma when its streak is reported, and the level it completes is paid out by
 * ClaimCityDiploma; the progress and toplist calls read the same table. A street question is
 * recorded and charged for by Question, and Answered settles that record once. In both games the
 * stored serving limits what a client may claim: a streak cannot pass the questions served and a
 * salary is the one noted at serving time. Writes that belong together share a transaction, and
 * refusals found inside are carried out in an optional code.
 */
#include "backend/QuestionGameScripts.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "backend/ChestScripts.h"
#include "backend/FormFields.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Executed in order by each constructor, so every statement must be harmless when repeated. A new
// column needs more than a change here, because an existing table is left as it is; see the
// constructor.
constexpr const char* kSchema[] = {
    // The latest report of a player on a question; text and malformed are
    // null for the quiz's immediate flag.
    R"(CREATE TABLE IF NOT EXISTS question_reports (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         question_id INTEGER NOT NULL,
         text TEXT,
         malformed INTEGER,
         reported_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, question_id)))",
    // A player's level of a city's diploma.
    R"(CREATE TABLE IF NOT EXISTS city_diplomas (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 3),
         max_streak INTEGER NOT NULL DEFAULT 0,
         completed INTEGER NOT NULL DEFAULT 0,
         claimed INTEGER NOT NULL DEFAULT 0,
         updated_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id, level)))",
    "CREATE INDEX IF NOT EXISTS city_diplomas_by_city ON city_diplomas (city_id, max_streak)",
    // A served diploma run whose streak has not been reported yet, and the
    // tickets paid for it; one a player.
    R"(CREATE TABLE IF NOT EXISTS city_diploma_runs (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         served INTEGER NOT NULL,
         served_at INTEGER NOT NULL,
         paid INTEGER NOT NULL DEFAULT 0))",
    // A served street question and, once answered, whether right.
    R"(CREATE TABLE IF NOT EXISTS street_servings (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         question_id INTEGER NOT NULL,
         city_id INTEGER NOT NULL,
         salary INTEGER NOT NULL,
         served_at INTEGER NOT NULL,
         result INTEGER CHECK (result IN (0, 1))))",
    R"(CREATE INDEX IF NOT EXISTS street_servings_by_account
         ON street_servings (account_id, question_id, result))",
    "CREATE INDEX IF NOT EXISTS street_servings_by_day ON street_servings (account_id, served_at)",
};

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// The reward kinds as they are named to the client in the answer to a chest claim.
constexpr const char* kCoinsReward = "COINS";
constexpr const char* kTicketsReward = "TICKETS";
constexpr const char* kAnsweredSource = QuestionGameScripts::kAnsweredScript;

// "0" or "1"; none for anything else.
std::optional<bool> Flag(const std::optional<std::string>& value) {
  // An absent field compares unequal to both texts and so ends as none, the same as a malformed
  // one. Callers for whom absence is fine supply a default first.
  if (value == "0") return false;
  if (value == "1") return true;
  return std::nullopt;
}

// "aq" as the client keeps it: each answered id after a comma (",812,907"),
// or empty.
bool IsAnsweredList(const std::string& text) {
  // The length is tested before the walk, so an oversized list costs no parsing.
  if (text.size() > QuestionGameScripts::kMaxAnsweredListBytes) return false;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] != ',') return false;
    // Finds the end of this number, the next comma or the end of the text. For ",812,907" the
    // first round has at 0 and next 4 and reads "812"; the second has at 4 and next 8 and reads
    // "907", and the walk ends. "812,907" fails at once for want of the leading comma.
    const std::size_t next = std::min(text.find(',', at + 1), text.size());
    if (!ParseDecimal(std::string_view(text).substr(at + 1, next - at - 1))) return false;
    at = next;
  }
  return true;
}

// Levels count from 1 and the table from 0. There is no range check, so pass only 1 to
// kDiplomaLevelCount; the scripts get that from NumberField or from their loops.
const QuestionGameScripts::DiplomaLevel& Level(std::int64_t level) {
  return QuestionGameScripts::kDiplomaLevels[level - 1];
}

// The player's levels in a city, index level - 1; rows he lacks read 0.
struct LevelState {
  // The best streak counted at this level, after the cut to what was served.
  std::int64_t maxStreak = 0;
  // Set once a counted streak reached the requirement; it opens the next level and the chest of
  // this one.
  bool completed = false;
  // Set when the chest has been paid, after which it cannot be claimed again.
  bool claimed = false;
};
std::vector<LevelState> Levels(Database& db, std::int64_t account, std::int64_t city) {
  std::vector<LevelState> levels(QuestionGameScripts::kDiplomaLevelCount);
  for (const auto& row : db.Query("SELECT level, max_streak, completed, claimed FROM city_diplomas "
                                  "WHERE account_id = ? AND city_id = ?",
                                  {account, city})) {
    const std::int64_t level = Number(row, "level");
    // The level becomes an index on the next line, so a row outside the range is passed over
    // instead of writing beyond the vector.
    if (level < 1 || level > QuestionGameScripts::kDiplomaLevelCount) continue;
    levels[level - 1] = {Number(row, "max_streak"), Number(row, "completed") != 0,
                         Number(row, "claimed") != 0};
  }
  return levels;
}

}  // namespace

QuestionGameScripts::QuestionGameScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  // Tables and the added column come in one transaction, so a failure leaves no half-built schema.
  db_.Transaction([&] {
    for (const char* statement : kSchema) db_.Execute(statement);
    // CREATE TABLE IF NOT EXISTS does not touch a table that is already there, so one without this
    // column gets it here. Runs already stored then count as paid with 0.
    db_.AddColumnIfMissing("city_diploma_runs", "paid", "INTEGER NOT NULL DEFAULT 0");
  });
}

std::vector<std::pair<std::string, QuestionGameScripts::Handler>> QuestionGameScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The handlers share one object through this pointer and keep it alive. The db and accounts it
  // refers to must live longer than the handlers.
  auto self = std::make_shared<QuestionGameScripts>(db, accounts);
  auto bind = [self](Reply (QuestionGameScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kReportQuestionScript, bind(&QuestionGameScripts::ReportQuestion)},
          {kCityDiplomaScript, bind(&QuestionGameScripts::CityDiploma)},
          {kClaimCityDiplomaScript, bind(&QuestionGameScripts::ClaimCityDiploma)},
          {kCityDiplomaProgressScript, bind(&QuestionGameScripts::CityDiplomaProgress)},
          {kCityDiplomaToplistScript, bind(&QuestionGameScripts::CityDiplomaToplist)},
          {kQuestionScript, bind(&QuestionGameScripts::Question)},
          {kAnsweredScript, bind(&QuestionGameScripts::Answered)}};
}

// Opens a run for a player and notes the payment taken for it. It begins no transaction of its
// own, though it takes the payment and then writes the run; a caller that needs both or neither
// has to provide one.
void QuestionGameScripts::OpenDiplomaRun(Database& db, std::int64_t accountId, std::int64_t cityId,
                                         std::int64_t served, std::int64_t now) {
  const std::int64_t paid = ShopScripts::TakeDiplomaPayment(db, accountId);
  // The account is the key, so a new run replaces one not yet reported, in whatever city, and the
  // payment noted on the old run goes with it. The streak of the replaced run can no longer be
  // reported.
  db.Execute(
      "INSERT INTO city_diploma_runs (account_id, city_id, served, served_at, paid) "
      "VALUES (?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET city_id = excluded.city_id, "
      "served = excluded.served, served_at = excluded.served_at, paid = excluded.paid",
      {accountId, cityId, served, now, paid});
}

// The weight is held between 1 and 4, so the salary lies from 20 to 50: weight 1 gives 20, weight
// 3 gives 40, and a stray 0 or 9 gives 20 or 50.
std::int64_t QuestionGameScripts::StreetSalary(std::int64_t weight) {
  // A question about the wider world is harder and pays more.
  return 10 + 10 * std::clamp<std::int64_t>(weight, 1, 4);
}

// A city with few questions could never reach the full requirement, so it is lowered to the run's
// size: a level asking 20 with 12 served needs 12. The floor of 1 keeps a city without questions
// from completing a level with a streak of 0.
std::int64_t QuestionGameScripts::Requirement(std::int64_t served, std::int64_t level) {
  return std::max<std::int64_t>(1, std::min(Level(level).requirement, served));
}

Reply QuestionGameScripts::ReportQuestion(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto question = NumberField(call, "q", 1, kMaxId);
  const auto text = call.Field("r");
  const auto kind = call.Field("rt");
  // None both for a missing kind and for a bad one; the check below tells them apart by looking at
  // kind as well.
  const auto malformed = Flag(kind);
  // The popup sends its description with its kind; the flag sends neither.
  if (!question || text.has_value() != kind.has_value() || (kind && !malformed) ||
      (text && text->size() > kMaxReportBytes))
    return Refuse(AccountScripts::kCodeBadFields);
  // An id is accepted when either the quiz questions or the street questions have it, so invented
  // ids store nothing.
  if (db_.Query("SELECT 1 FROM questions WHERE id = ? UNION ALL "
                "SELECT 1 FROM street_questions WHERE id = ?",
                {*question, *question})
          .empty())
    return Refuse(kCodeUnknownQuestion);
  // One row a player and question: a later report replaces the earlier whole, so an immediate flag
  // sent after a description sets text and malformed back to null.
  db_.Execute(
      "INSERT INTO question_reports (account_id, question_id, text, malformed, reported_at) "
      "VALUES (?, ?, ?, ?, ?) ON CONFLICT(account_id, question_id) DO UPDATE SET "
      "text = excluded.text, malformed = excluded.malformed, reported_at = excluded.reported_at",
      {caller->account, *question,
       text ? Database::Value(BoundedUtf8(*text, kMaxReportBytes)) : Database::Value(nullptr),
       malformed ? Database::Value(std::int64_t{*malformed ? 1 : 0}) : Database::Value(nullptr),
       accounts_.Now()});
  return Done();
}

Reply QuestionGameScripts::CityDiploma(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "l", 1, kMaxId);
  // Either field makes the call a report, and a report needs both in range. Without them the call
  // only reads, so opening the diploma view uses up no run.
  const bool report = call.Field("s").has_value() || call.Field("sn").has_value();
  const auto streak = report ? NumberField(call, "s", 0, kMaxStreak) : std::nullopt;
  const auto level = report ? NumberField(call, "sn", 1, kDiplomaLevelCount) : std::nullopt;
  if (!city || (report && (!streak || !level))) return Refuse(AccountScripts::kCodeBadFields);
  if (*city != caller->currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  const auto cities = db_.Query("SELECT name FROM cities WHERE id = ?", {*city});
  if (cities.empty()) return Refuse(AccountScripts::kCodeNotAllowed);

  // The size of a run in this city as of now, used for the requirements shown and tested. The
  // streak itself is cut by the size noted on the run when it was served.
  const std::int64_t served = JobScripts::CityDiplomaRunSize(db_, *city);
  std::int64_t requirements[kDiplomaLevelCount];
  for (std::int64_t i = 1; i <= kDiplomaLevelCount; ++i)
    requirements[i - 1] = Requirement(served, i);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::vector<LevelState> levels;
  db_.Transaction([&] {
    // Read also when nothing is reported, since the answer lists every level. A report changes its
    // entry in this vector as well as the row, so the answer shows the new state without a second
    // read.
    levels = Levels(db_, caller->account, *city);
    if (!report) return;
    // The run must be one served in this city. A run from another city stays stored but does not
    // count here.
    const auto runs = db_.Query(
        "SELECT served, paid FROM city_diploma_runs WHERE account_id = ? AND "
        "city_id = ?",
        {caller->account, *city});
    if (runs.empty()) {
      refusal = kCodeNoRun;
      return;
    }
    // Two less than the level is the index of the level before it: a report for level 2 looks at
    // levels[0]. Level 1 has none before it and is open to all.
    if (*level > 1 && !levels[*level - 2].completed) {
      refusal = kCodeLocked;
      return;
    }
    // The tickets noted at serving must cover the price of the level being reported, so a run paid
    // for a cheaper level cannot count for a dearer one. These refusals come before the first
    // write, so a plain return is enough and the run stays reportable.
    if (Number(runs[0], "paid") < Level(*level).tickets) {
      refusal = kCodeNotPaid;
      return;
    }
    // The run is reported once; its streak cannot pass what it was served.
    db_.Execute("DELETE FROM city_diploma_runs WHERE account_id = ?", {caller->account});
    // A streak of 15 reported for a run of 10 counts as 10. With an earlier best of 8 the best
    // becomes 10.
    const std::int64_t counted = std::min(*streak, Number(runs[0], "served"));
    LevelState& state = levels[*level - 1];
    state.maxStreak = std::max(state.maxStreak, counted);
    // Completion sticks: a later, shorter streak or a requirement that has grown since does not
    // take it away.
    state.completed = state.completed || counted >= requirements[*level - 1];
    // A new row starts unclaimed. The update leaves claimed out on purpose of the rule that a
    // chest is paid once: resetting it here would let a player replay a level for another chest.
    db_.Execute(
        "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, claimed, "
        "updated_at) VALUES (?, ?, ?, ?, ?, 0, ?) ON CONFLICT(account_id, city_id, level) DO "
        "UPDATE SET max_streak = excluded.max_streak, completed = excluded.completed, "
        "updated_at = excluded.updated_at",
        {caller->account, *city, *level, state.maxStreak, std::int64_t{state.completed ? 1 : 0},
         now});
  });
  if (refusal) return Refuse(*refusal);

  Json diploma;
  diploma["name"] = Text(cities[0], "name");
  // The keys count from 1 while both arrays count from 0, hence the i - 1.
  for (std::int64_t i = 1; i <= kDiplomaLevelCount; ++i) {
    const std::string n = std::to_string(i);
    const LevelState& state = levels[i - 1];
    diploma["city_diploma_price_" + n] = Level(i).tickets;
    diploma["requirement_" + n] = requirements[i - 1];
    diploma["max_streak_" + n] = state.maxStreak;
    diploma["claimed_" + n] = state.claimed ? 1 : 0;
    diploma["completed_" + n] = state.completed ? 1 : 0;
  }
  diploma["city_diploma_image_url"] = "";
  return Done(Json{{"diploma", std::move(diploma)}});
}

Reply QuestionGameScripts::ClaimCityDiploma(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto level = NumberField(call, "n", 1, kDiplomaLevelCount);
  if (!level) return Refuse(AccountScripts::kCodeBadFields);
  const DiplomaLevel& chest = Level(*level);
  std::optional<int> refusal;
  db_.Transaction([&] {
    // The call names a level but no city, so the city the player is in now is the one claimed for.
    // A level without a row reads as not completed and is refused.
    const LevelState state = Levels(db_, caller->account, caller->currentCity)[*level - 1];
    if (!state.completed) {
      refusal = kCodeNotCompleted;
      return;
    }
    if (state.claimed) {
      refusal = kCodeClaimed;
      return;
    }
    const auto tickets =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {caller->account});
    // A player without a wallet row has 0 tickets, and the insert below then creates the row.
    const std::int64_t ticketTotal =
        (tickets.empty() ? 0 : Number(tickets[0], "tickets")) + chest.chestTickets;
    const auto coins =
        db_.Query("SELECT coins FROM wallets WHERE account_id = ?", {caller->account});
    // A wallet that cannot take the chest leaves it to claim later.
    if (ticketTotal > RewardScripts::kMaxTickets ||
        (coins.empty() ? 0 : Number(coins[0], "coins")) + chest.coins > RewardScripts::kMaxCoins) {
      refusal = AccountScripts::kCodeBadFields;
      return;
    }
    RewardScripts::PayCoins(db_, accounts_, caller->account, chest.coins);
    db_.Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {caller->account, ticketTotal});
    RewardScripts::AddCityCounter(db_, caller->account, caller->currentCity, "tickets_earned",
                                  chest.chestTickets);
    // Marked in the same transaction as the payment, so a repeated claim finds it taken. The row
    // exists, because only a stored row can have read as completed.
    db_.Execute(
        "UPDATE city_diplomas SET claimed = 1 WHERE account_id = ? AND city_id = ? AND level = ?",
        {caller->account, caller->currentCity, *level});
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json::array({Json{{"type", kCoinsReward}, {"amount", chest.coins}},
                           Json{{"type", kTicketsReward}, {"amount", chest.chestTickets}}}));
}

Reply QuestionGameScripts::CityDiplomaProgress(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  Json cities = Json::array();
  // Turns up to three level rows of a city into one row with three columns. The account is matched
  // in the join and not in a WHERE, so cities where he has no diploma stay in the list with zeros.
  for (const auto& row :
       db_.Query("SELECT c.id AS id, c.name AS name, "
                 "MAX(CASE WHEN d.level = 1 THEN d.completed ELSE 0 END) AS completed_1, "
                 "MAX(CASE WHEN d.level = 2 THEN d.completed ELSE 0 END) AS completed_2, "
                 "MAX(CASE WHEN d.level = 3 THEN d.completed ELSE 0 END) AS completed_3 "
                 "FROM cities c LEFT JOIN city_diplomas d ON d.city_id = c.id AND d.account_id = ? "
                 "GROUP BY c.id ORDER BY c.id",
                 {caller->account})) {
    cities.push_back(Json{{"name", Text(row, "name")},
                          {"completed_1", Number(row, "completed_1")},
                          {"completed_2", Number(row, "completed_2")},
                          {"completed_3", Number(row, "completed_3")}});
  }
  return Done(std::move(cities));
}

Reply QuestionGameScripts::CityDiplomaToplist(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "l", 1, kMaxId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  // The list of a city is shown only to a player who is there.
  if (*city != caller->currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  // Best streak first; between equals the higher diploma, then the older
  // account. Only the listed rows are read, and his own below them.
  static constexpr const char* kPlayers =
      "SELECT d.account_id AS account, MAX(d.max_streak) AS max_streak, "
      "MAX(CASE WHEN d.completed = 1 THEN d.level ELSE 0 END) AS diploma "
      "FROM city_diplomas d WHERE d.city_id = ? GROUP BY d.account_id "
      "HAVING MAX(d.max_streak) > 0";
  // Runs the list query with a different ending: once for the top rows, once for the caller alone.
  // The values bind by position, the network in the join first, then the city in kPlayers, then
  // those of the ending. The name shown is the username, or the account's name while that is
  // empty.
  const auto named = [&](const std::string& where, const Database::Values& values) {
    Database::Values all{AccountScripts::kFacebook, *city};
    all.insert(all.end(), values.begin(), values.end());
    return db_.Query(
        std::string("SELECT p.account AS account, p.max_streak AS max_streak, "
                    "p.diploma AS diploma, COALESCE(NULLIF(a.username, ''), a.name) AS username, "
                    "COALESCE(s.external_id, '') AS facebook_id FROM accounts a "
                    "LEFT JOIN social_links s ON s.account_id = a.id AND s.network = ? "
                    "JOIN (") +
            kPlayers + ") p ON p.account = a.id " + where,
        all);
  };
  auto rows = named("ORDER BY p.max_streak DESC, p.diploma DESC, p.account LIMIT ?",
                    {static_cast<std::int64_t>(kToplistRows)});
  // Used only when he is below the listed rows. He may also be missing because he has no streak
  // here; then no row of his is added.
  std::int64_t ownPosition = 0;
  if (std::none_of(rows.begin(), rows.end(), [&](const Database::Row& row) {
        return Number(row, "account") == caller->account;
      })) {
    const auto own = named("WHERE p.account = ?", {caller->account});
    if (!own.empty()) {
      const std::int64_t streak = Number(own[0], "max_streak");
      const std::int64_t diploma = Number(own[0], "diploma");
      // Counts the players before him by the same three steps as the list's order: a higher
      // streak, at equal streak a higher diploma, at equal diploma a lower account id. With 120
      // ahead he is at 121. A change to the ORDER BY above has to be made here too.
      const auto ahead =
          db_.Query(std::string("SELECT COUNT(*) AS n FROM (") + kPlayers +
                        ") WHERE max_streak > ? OR (max_streak = ? AND (diploma > ? OR "
                        "(diploma = ? AND account < ?)))",
                    {*city, streak, streak, diploma, diploma, caller->account});
      ownPosition = (ahead.empty() ? 0 : Number(ahead[0], "n")) + 1;
      rows.push_back(own[0]);
    }
  }
  // A social id opens its account's social login, so a row shows one only
  // to its owner and to the friends his network lists.
  std::set<std::string> shownIds;
  // A caller without a link of his own has no friends to look up, so he sees no social id of
  // others.
  const auto ownLink =
      db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                {AccountScripts::kFacebook, caller->account});
  if (!ownLink.empty()) {
    const std::string myId = Text(ownLink[0], "external_id");
    for (std::string& id : accounts_.FriendsOf(AccountScripts::kFacebook, myId))
      shownIds.insert(std::move(id));
  }
  Json toplist = Json::array();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool me = Number(rows[i], "account") == caller->account;
    std::string socialId = Text(rows[i], "facebook_id");
    if (!me && shownIds.count(socialId) == 0) socialId.clear();
    // The listed rows are numbered by their place. A row at index kToplistRows can only be the
    // caller's, added after a full list; a shorter list already holds everyone with a streak.
    const std::int64_t position = i < kToplistRows ? static_cast<std::int64_t>(i + 1) : ownPosition;
    toplist.push_back(Json{{"position", std::to_string(position)},
                           {"username", Text(rows[i], "username")},
                           {"facebook_id", socialId},
                           {"max_streak", Number(rows[i], "max_streak")},
                           {"diploma", Number(rows[i], "diploma")},
                           {"is_me", me ? 1 : 0}});
  }
  return Done(std::move(toplist));
}

Reply QuestionGameScripts::Question(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  // An optional flag: missing means "0", while a bad value gives none and fails the check on
  // formed. From there on the value itself is read with a star.
  const auto intro = Flag(call.Field("it").value_or("0"));
  const auto id = NumberField(call, "i", 0, kMaxId);
  // The answered list, "e" and the energy are checked for form and then not used. The player's own
  // servings and account decide instead.
  const bool formed = intro && id && IsAnsweredList(call.Field("aq").value_or("")) &&
                      Flag(call.Field("e").value_or("0")) &&
                      (!call.Field("energy") || NumberField(call, "energy", 0, kMaxId));
  // Only the intro call may leave the question open with id 0, as the server picks it then.
  if (!formed || (!*intro && *id == 0)) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  Json data;
  try {
    db_.Transaction([&] {
      // The day runs from its first second up to, not including, the first of the next. Servings
      // are counted, answered or not, so leaving questions unanswered does not get round the daily
      // number.
      const std::int64_t dayStart = DayOf(now) * kSecondsPerDay;
      const auto today = db_.Query(
          "SELECT COUNT(*) AS n FROM street_servings WHERE account_id = ? AND served_at >= ? AND "
          "served_at < ?",
          {caller->account, dayStart, dayStart + kSecondsPerDay});
      if (!today.empty() && Number(today[0], "n") >= kStreetServingsPerDay) {
        refusal = kCodeServedEnough;
        return;
      }
      std::vector<Database::Row> rows;
      if (*intro) {
        // The one he has not answered right yet, the nearest first; his own
        // record decides, not the list he sends.
        rows = db_.Query(
            "SELECT q.id AS id, q.text AS text, q.answers AS answers, q.correct AS correct, "
            "q.weight AS weight, EXISTS (SELECT 1 FROM street_servings s WHERE s.account_id = ? "
            "AND s.question_id = q.id AND s.result = 1) AS answered_right "
            "FROM street_questions q WHERE q.city_id = ? "
            "ORDER BY answered_right, q.weight, q.id LIMIT 1",
            {caller->account, caller->currentCity});
        if (rows.empty()) refusal = kCodeNoQuestion;
      } else {
        // The city is part of the condition, so a question cannot be played from elsewhere by its
        // id.
        rows = db_.Query(
            "SELECT id, text, answers, correct, weight FROM street_questions WHERE id = ? AND "
            "city_id = ?",
            {*id, caller->currentCity});
        if (rows.empty()) refusal = kCodeNotInCity;
      }
      if (refusal) return;
      const auto& row = rows[0];
      const auto answers = nlohmann::json::parse(Text(row, "answers"), nullptr, false);
      const std::int64_t correct = Number(row, "correct");
      // The stored answers have to be four texts with the right one at 0 to 3. This is tested
      // before any energy is taken, so a malformed question costs the player nothing, and the
      // indexing below stays within the array.
      if (!answers.is_array() || answers.size() != 4 || correct < 0 || correct > 3 ||
          !std::all_of(answers.begin(), answers.end(),
                       [](const auto& a) { return a.is_string(); })) {
        refusal = kCodeNoQuestion;
        return;
      }
      // Settled first, so that the energy read next is the amount he has now and not the one last
      // written.
      ShopScripts::SettleEnergy(db_, caller->account, now, std::nullopt);
      const auto energy = db_.Query("SELECT energy FROM accounts WHERE id = ?", {caller->account});
      const std::int64_t before = energy.empty() ? 0 : Number(energy[0], "energy");
      if (before < kStreetQuestionEnergy) {
        // Undoes the clock's settling too: a refusal writes nothing.
        refusal = kCodeNoEnergy;
        // A plain return would commit the settling above. The refusal is set before the throw and
        // lives outside the transaction, so it is still there after the catch.
        throw RolledBack{};
      }
      db_.Execute("UPDATE accounts SET energy = ? WHERE id = ?",
                  {before - kStreetQuestionEnergy, caller->account});
      ShopScripts::SettleEnergy(db_, caller->account, now, std::nullopt);
      // Kept with the serving, so that Answered pays this amount whatever the client sends and
      // whatever the question's weight is by then.
      const std::int64_t salary = StreetSalary(Number(row, "weight"));
      db_.Execute(
          "INSERT INTO street_servings (account_id, question_id, city_id, salary, served_at) "
          "VALUES (?, ?, ?, ?, ?)",
          {caller->account, Number(row, "id"), caller->currentCity, salary, now});
      ChestScripts::DealKeyChance(db_, caller->account, now);
      data["question_id"] = Number(row, "id");
      data["question"] = Text(row, "text");
      data["salary"] = salary;
      data["image_url"] = "";
      data["correct_alternative"] = answers[correct].get<std::string>();
      int wrong = 0;
      // Numbers the remaining answers 1 to 3 in their stored order. With the right one at 2,
      // answers 0, 1 and 3 become wrong_alternative1, 2 and 3.
      for (std::int64_t i = 0; i < 4; ++i)
        if (i != correct)
          data["wrong_alternative" + std::to_string(++wrong)] = answers[i].get<std::string>();
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

Reply QuestionGameScripts::Answered(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto right = Flag(call.Field("c"));
  const auto question = NumberField(call, "q", 1, kMaxId);
  // The client's salary is only checked for its form.
  const auto coins = NumberField(call, "coins", 0, RewardScripts::kMaxCoinChange);
  if (!right || !question || !coins) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  // Empty means nothing was there to settle. A wrong answer sets it to 0, which is a valid reply
  // and not a refusal.
  std::optional<std::int64_t> credited;
  db_.Transaction([&] {
    // Takes the newest serving of this question that has no result yet. Once a result is written
    // the row no longer matches, so each serving can be answered, and paid, one time.
    const auto servings = db_.Query(
        "SELECT id, city_id, salary FROM street_servings WHERE account_id = ? AND "
        "question_id = ? AND result IS NULL ORDER BY id DESC LIMIT 1",
        {caller->account, *question});
    if (servings.empty()) return;
    const auto& serving = servings[0];
    db_.Execute("UPDATE street_servings SET result = ? WHERE id = ?",
                {std::int64_t{*right ? 1 : 0}, Number(serving, "id")});
    // The city is the one where the question was served, so the counter is right even when the
    // player has travelled on before answering.
    const std::int64_t city = Number(serving, "city_id");
    credited = *right ? Number(serving, "salary") : 0;
    RewardScripts::AddCityCounter(db_, caller->account, city,
                                  *right ? "single_questions" : "single_questions_wrong", 1);
    // A wrong answer is counted in the city but leaves no credit behind.
    if (*credited > 0)
      RewardScripts::RecordCredit(db_, caller->account, RewardScripts::kSourceEarnedCash, *credited,
                                  kAnsweredSource, now);
  });
  if (!credited) return Refuse(kCodeNotServed);
  return Done(Json{{"coins", *credited}});
}

}  // namespace backend
