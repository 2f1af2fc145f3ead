/*
 * Runs timed city events, whose missions a player starts, saves and claims. The constructor brings
 * the tables up to date and then loads new events from the seed. A mission's progress lives in one
 * user_event_rewards row: StartReward opens it, SaveReward closes it and keeps the best result,
 * and ClaimReward marks it claimed and pays, adding packages as their counts are met. GetEvent
 * only reports that state. The three writing calls do their checks and writes in one transaction
 * and carry a refusal out of it in a local variable.
 */
#include "backend/EventScripts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside a transaction to undo its writes when a payment is refused; ClaimReward sets its
// refusal first, then throws and catches this itself.
struct RolledBack {};

// Progress is keyed by account and mission, and the upsert in StartReward relies on that primary
// key. No statement in these handlers sets claimed back to 0, so a mission is paid to a player at
// most once.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS city_events (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         description TEXT NOT NULL,
         icon_image_url TEXT NOT NULL,
         event_bundle TEXT NOT NULL,
         event_bundle_object_name TEXT NOT NULL,
         calendar_event INTEGER NOT NULL,
         ends_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS city_event_rewards (
         id INTEGER PRIMARY KEY,
         event_id INTEGER NOT NULL REFERENCES city_events(id) ON DELETE CASCADE,
         sort_order INTEGER NOT NULL,
         result_type TEXT NOT NULL,
         result_scene TEXT NOT NULL,
         result_scene_job_id INTEGER,
         min_result INTEGER NOT NULL,
         reward_type TEXT NOT NULL,
         reward_value INTEGER NOT NULL,
         salary_per_item INTEGER NOT NULL,
         mission_text TEXT NOT NULL,
         description_text TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS user_event_rewards (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         reward_id INTEGER NOT NULL REFERENCES city_event_rewards(id) ON DELETE CASCADE,
         result INTEGER NOT NULL,
         started INTEGER NOT NULL DEFAULT 0,
         claimed INTEGER NOT NULL DEFAULT 0,
         PRIMARY KEY (account_id, reward_id)))",
    R"(CREATE TABLE IF NOT EXISTS city_event_packages (
         id INTEGER PRIMARY KEY,
         event_id INTEGER NOT NULL REFERENCES city_events(id) ON DELETE CASCADE,
         sort_order INTEGER NOT NULL,
         required_rewards INTEGER NOT NULL,
         reward TEXT NOT NULL))",
};

// Columns later worlds added, with what older rows read.
struct AddedColumn {
  const char* table;
  const char* column;
  const char* definition;
};
// Needed for tables that CREATE TABLE IF NOT EXISTS left as they were. SQLite adds a NOT NULL
// column only with a non-null default, which is why those entries carry one.
constexpr AddedColumn kAddedColumns[] = {
    {"city_events", "name2", "TEXT"},
    // Seconds after a saved game before the mission may be played again.
    {"city_event_rewards", "replay_seconds", "INTEGER NOT NULL DEFAULT 0"},
    // A calendar mission's day, in days since 1970.
    {"city_event_rewards", "day", "INTEGER"},
    {"city_event_rewards", "image_url", "TEXT"},
    // 1 while a start waits for its save.
    {"user_event_rewards", "open", "INTEGER NOT NULL DEFAULT 0"},
    {"user_event_rewards", "next_play_at", "INTEGER NOT NULL DEFAULT 0"},
};

// An event quiz pays its full pay for every question right, whatever the
// job: the quiz keeps no job salary in an event.
constexpr std::int64_t kQuizEventPay = 200;

// Seed values: a wrong type is an error in the seed, not a default.
std::int64_t SeedNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("events seed: \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

// The fallback serves only an absent key; a key with a wrong type, null included, still throws.
std::int64_t SeedNumber(const Json& object, const char* key, std::int64_t fallback) {
  return object.contains(key) ? SeedNumber(object, key) : fallback;
}

std::string SeedText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::runtime_error(std::string("events seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

Database::Value SeedOptionalText(const Json& object, const char* key) {
  if (!object.contains(key)) return nullptr;
  return SeedText(object, key);
}

bool HasColumn(Database& db, const char* table, const char* column) {
  for (const auto& row : db.Query(std::string("PRAGMA table_info(") + table + ")"))
    if (Text(row, "name") == column) return true;
  return false;
}

// Seeded pictures are named by their path on this server; the client loads
// whole addresses.
std::string Address(const std::string& path, const std::string& baseUrl) {
  // An empty path and one that already holds a scheme stay as they are. Otherwise the two are
  // joined with nothing between them, so the separator has to be part of one of them.
  if (path.empty() || path.find("://") != std::string::npos) return path;
  return baseUrl + path;
}

}  // namespace

EventScripts::EventScripts(Database& db, AccountScripts& accounts,
                           const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  // Order matters: the tables must exist before their columns are checked, and the seed's inserts
  // name the added columns.
  for (const char* statement : kSchema) db_.Execute(statement);
  for (const AddedColumn& added : kAddedColumns)
    if (!HasColumn(db_, added.table, added.column))
      db_.Execute(std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " +
                  added.definition);
  LoadSeedFile(seed_dir / kSeedFile);
}

std::vector<std::pair<std::string, EventScripts::Handler>> EventScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // Each handler shares ownership of the one object, so it lives as long as the last closure; the
  // database and accounts it refers to must live at least as long.
  auto self = std::make_shared<EventScripts>(db, accounts, seed_dir);
  auto bind = [self](Reply (EventScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kGetEventScript, bind(&EventScripts::GetEvent)},
          {kStartRewardScript, bind(&EventScripts::StartReward)},
          {kSaveRewardScript, bind(&EventScripts::SaveReward)},
          {kClaimRewardScript, bind(&EventScripts::ClaimReward)}};
}

// A missing file loads nothing, while a file that is not a JSON list throws. Every row goes in
// under one transaction, so a bad value anywhere leaves no part of the file behind.
void EventScripts::LoadSeedFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  const Json events = Json::parse(in, nullptr, false);
  if (!events.is_array())
    throw std::runtime_error("events seed: " + file.string() + " is not a list");
  const std::int64_t now = accounts_.Now();
  const std::int64_t today = DayOf(now);
  db_.Transaction([&] {
    for (const Json& event : events) {
      // A known id skips the event's missions and packages too, so those added to the seed later
      // under that event are not loaded.
      const std::int64_t id = SeedNumber(event, "id");
      // An event the world has keeps its end and its players' progress.
      if (!db_.Query("SELECT 1 FROM city_events WHERE id = ?", {id}).empty()) continue;
      const bool calendar = SeedNumber(event, "calendar_event") == 1;
      // The event goes in first because missions and packages reference it. Its end counts from
      // the moment of loading: 7 days give now + 604800 seconds.
      db_.Execute(
          "INSERT INTO city_events (id, name, name2, description, icon_image_url, event_bundle, "
          "event_bundle_object_name, calendar_event, ends_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {id, SeedText(event, "name"), SeedOptionalText(event, "name2"),
           SeedText(event, "description"), SeedText(event, "icon_image_url"),
           SeedText(event, "event_bundle"), SeedText(event, "event_bundle_object_name"),
           std::int64_t{calendar ? 1 : 0}, now + SeedNumber(event, "days") * kSecondsPerDay});
      const auto rewards = event.find("rewards");
      if (rewards != event.end() && rewards->is_array()) {
        for (const Json& reward : *rewards) {
          // A calendar mission's "day" counts from the day the event came.
          Database::Value day = nullptr;
          // Required for a calendar event: with today at 20000, a day of 0 is stored as 20000 and
          // a day of 3 as 20003. Other events keep NULL.
          if (calendar) day = today + SeedNumber(reward, "day");
          db_.Execute(
              "INSERT INTO city_event_rewards (id, event_id, sort_order, result_type, "
              "result_scene, result_scene_job_id, min_result, reward_type, reward_value, "
              "salary_per_item, mission_text, description_text, replay_seconds, day, image_url) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {SeedNumber(reward, "id"), id, SeedNumber(reward, "sort_order"),
               SeedText(reward, "result_type"), SeedText(reward, "result_scene"),
               SeedNumber(reward, "result_scene_job_id"), SeedNumber(reward, "min_result"),
               SeedText(reward, "reward_type"), SeedNumber(reward, "reward_value"),
               SeedNumber(reward, "salary_per_item"), SeedText(reward, "mission_text"),
               SeedText(reward, "description_text"), SeedNumber(reward, "replay_seconds", 0), day,
               SeedOptionalText(reward, "image_url")});
        }
      }
      const auto packages = event.find("special_rewards");
      if (packages == event.end() || !packages->is_array()) continue;
      for (const Json& package : *packages) {
        const auto items = package.find("reward");
        if (items == package.end() || !items->is_array())
          throw std::runtime_error("events seed: a package's \"reward\" must be a list");
        // Items are checked here because they are stored as one JSON text that ClaimReward later
        // pays from; a wrong kind or value is caught at loading and not in the middle of a claim.
        for (const Json& item : *items) {
          const std::string kind = SeedText(item, "item_type");
          if (kind != kRewardCoins && kind != kRewardTickets && kind != kRewardItem)
            throw std::runtime_error("events seed: unknown package item \"" + kind + "\"");
          // Called for its check alone: it throws unless value is a whole number.
          SeedNumber(item, "value");
        }
        db_.Execute(
            "INSERT INTO city_event_packages (id, event_id, sort_order, required_rewards, reward) "
            "VALUES (?, ?, ?, ?, ?)",
            {SeedNumber(package, "id"), id, SeedNumber(package, "sort_order"),
             SeedNumber(package, "required_rewards"), items->dump()});
      }
    }
  });
}

// The most a saved result may count for, taken from the mission's job. A job with salary 120 and
// max_earnings 0 gives 120, with max_earnings 500 it gives 500, and a quiz gives kQuizEventPay
// whatever its row says; the clamp then bounds each by kMaxResult. Without a job row the ceiling
// is 0, so every save for that mission counts as 0.
std::int64_t EventScripts::ResultCeiling(Database& db, const Database::Row& mission) {
  const auto jobs = db.Query("SELECT kind, salary, max_earnings FROM jobs WHERE id = ?",
                             {Number(mission, "result_scene_job_id")});
  if (jobs.empty()) return 0;
  std::int64_t ceiling = kQuizEventPay;
  if (Text(jobs[0], "kind") != "quiz") {
    const std::int64_t own = Number(jobs[0], "max_earnings");
    ceiling = own > 0 ? own : Number(jobs[0], "salary");
  }
  return std::clamp<std::int64_t>(ceiling, 0, kMaxResult);
}

// Joins the event in for two reasons: its end decides whether the mission can still be played,
// saved or claimed, and StartReward needs calendar_event. At the very second of ends_at the event
// is over.
std::optional<Database::Row> EventScripts::RunningMission(std::int64_t id, std::int64_t now) {
  const auto rows = db_.Query(
      "SELECT r.*, e.calendar_event AS calendar_event FROM city_event_rewards r "
      "JOIN city_events e ON e.id = r.event_id WHERE r.id = ? AND e.ends_at > ?",
      {id, now});
  if (rows.empty()) return std::nullopt;
  return rows[0];
}

Reply EventScripts::GetEvent(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::int64_t now = accounts_.Now();
  std::vector<Database::Row> events;
  // A given but bad i is refused and does not fall back to the default event, the running one with
  // the lowest id.
  if (call.Field("i")) {
    const auto id = NumberField(call, "i", 1, kMaxId);
    if (!id) return Refuse(AccountScripts::kCodeBadFields);
    events = db_.Query("SELECT * FROM city_events WHERE id = ? AND ends_at > ?", {*id, now});
  } else {
    events = db_.Query("SELECT * FROM city_events WHERE ends_at > ? ORDER BY id LIMIT 1", {now});
  }
  if (events.empty()) return Refuse(kCodeNoEvent);
  const Database::Row& event = events[0];
  const std::int64_t eventId = Number(event, "id");
  const bool calendar = Number(event, "calendar_event") == 1;
  const std::string base = accounts_.BaseUrl();

  Json rewards = Json::array();
  // The account condition sits in the join and not in WHERE, so missions the player has never
  // started are listed as well.
  const auto rows = db_.Query(
      "SELECT r.*, u.result AS user_result, u.started AS user_started, u.claimed AS user_claimed, "
      "u.next_play_at AS user_next_play_at FROM city_event_rewards r LEFT JOIN "
      "user_event_rewards u ON u.reward_id = r.id AND u.account_id = ? WHERE r.event_id = ? "
      "ORDER BY r.sort_order, r.id",
      {*account, eventId});
  for (const auto& row : rows) {
    Json reward;
    reward["id"] = Number(row, "id");
    reward["min_result"] = Number(row, "min_result");
    reward["sort_order"] = Number(row, "sort_order");
    reward["reward_value"] = Number(row, "reward_value");
    reward["result_type"] = Text(row, "result_type");
    reward["result_scene"] = Text(row, "result_scene");
    reward["result_scene_job_id"] = row.at("result_scene_job_id");
    reward["mission_text"] = Text(row, "mission_text");
    reward["description_text"] = Text(row, "description_text");
    reward["reward_type"] = Text(row, "reward_type");
    reward["salary_per_item"] = Number(row, "salary_per_item");
    reward["seconds_left_until_play"] =
        std::max<std::int64_t>(0, Number(row, "user_next_play_at") - now);
    // Sent as the first second of that UTC day: day 20000 becomes 1728000000.
    if (calendar && !row.at("day").is_null())
      reward["avaliable_date"] = Number(row, "day") * kSecondsPerDay;
    reward["result"] = Number(row, "user_result");
    reward["started"] = Number(row, "user_started");
    reward["claimed"] = Number(row, "user_claimed");
    if (!row.at("image_url").is_null()) reward["image_url"] = Address(Text(row, "image_url"), base);
    rewards.push_back(std::move(reward));
  }

  Json data;
  data["id"] = eventId;
  data["name"] = Text(event, "name");
  if (!event.at("name2").is_null()) data["name2"] = Text(event, "name2");
  data["description"] = Text(event, "description");
  data["icon_image_url"] = Address(Text(event, "icon_image_url"), base);
  data["event_bundle"] = Text(event, "event_bundle");
  data["event_bundle_object_name"] = Text(event, "event_bundle_object_name");
  data["calendar_event"] = calendar ? 1 : 0;
  data["seconds_left"] = Number(event, "ends_at") - now;
  data["rewards"] = std::move(rewards);
  if (calendar) {
    Json packages = Json::array();
    for (const auto& row :
         db_.Query("SELECT * FROM city_event_packages WHERE event_id = ? ORDER BY sort_order, id",
                   {eventId})) {
      packages.push_back(Json{{"id", Number(row, "id")},
                              {"sort_order", Number(row, "sort_order")},
                              {"required_rewards", Number(row, "required_rewards")},
                              {"reward", Json::parse(Text(row, "reward"), nullptr, false)}});
    }
    data["special_rewards"] = std::move(packages);
  }
  return Done(std::move(data));
}

// Opens a mission for one game. The checks run from the mission to the player: running, on its
// day, not claimed, then either already open, which answers success and changes nothing, or past
// its replay wait.
Reply EventScripts::StartReward(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto reward = NumberField(call, "i", 1, kMaxId);
  if (!reward) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::int64_t wait = 0;
  db_.Transaction([&] {
    const auto mission = RunningMission(*reward, now);
    if (!mission) {
      refusal = kCodeNoMission;
      return;
    }
    // A mission of day 100 can be started from kCalendarSlackDays before it to as many days after;
    // one day more on either side is refused.
    if (Number(*mission, "calendar_event") == 1 &&
        std::abs(Number(*mission, "day") - DayOf(now)) > kCalendarSlackDays) {
      refusal = kCodeNotToday;
      return;
    }
    const auto mine =
        db_.Query("SELECT * FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
                  {*account, *reward});
    if (!mine.empty()) {
      if (Number(mine[0], "claimed") == 1) {
        refusal = kCodeClaimed;
        return;
      }
      // The start the page made before Play is the one Play's start finds.
      if (Number(mine[0], "open") == 1) return;
      // With next_play_at 1000 at a clock of 940 the wait is 60 and the start is refused; at 1000
      // it is 0 and the start goes through.
      wait = Number(mine[0], "next_play_at") - now;
      if (wait > 0) {
        refusal = kCodeWait;
        return;
      }
    }
    // A replay updates only started and open, so the best result of earlier games survives; the
    // result of 0 is for a first start.
    db_.Execute(
        "INSERT INTO user_event_rewards (account_id, reward_id, result, started, open) "
        "VALUES (?, ?, 0, 1, 1) "
        "ON CONFLICT(account_id, reward_id) DO UPDATE SET started = 1, open = 1",
        {*account, *reward});
  });
  if (refusal == kCodeWait) {
    Json reply = Envelope(Json{{"seconds_left", wait}}, false, kCodeWait);
    return JsonReply(reply);
  }
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"id", *reward}});
}

// Closes the open start with the game's result. Only the event's end is checked here and not the
// mission's day, so a calendar game started in time can still be saved later while the event runs.
Reply EventScripts::SaveReward(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto reward = NumberField(call, "i", 1, kMaxId);
  const auto result = NumberField(call, "r", 0, kMaxResult);
  if (!reward || !result) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::int64_t best = 0;
  // The best result read back is the one this call left.
  db_.Transaction([&] {
    const auto mission = RunningMission(*reward, now);
    if (!mission) {
      refusal = kCodeNoMission;
      return;
    }
    // One save per start: a game he did not start, or saved already, is
    // no game of his.
    const auto mine = db_.Query(
        "SELECT result FROM user_event_rewards WHERE account_id = ? AND reward_id = ? AND "
        "open = 1 AND claimed = 0",
        {*account, *reward});
    if (mine.empty()) {
      refusal = kCodeNotStarted;
      return;
    }
    // The sent result is bounded before it is compared. With a ceiling of 200 and an earlier best
    // of 150, a sent 300 is stored as 200; a later 90 leaves the 200 in place.
    const std::int64_t bounded = std::min(*result, ResultCeiling(db_, *mission));
    best = std::max(Number(mine[0], "result"), bounded);
    // Closing the start and setting the next play time belong to the save: a second save finds no
    // open row, and the replay wait runs from now and not from the start.
    db_.Execute(
        "UPDATE user_event_rewards SET result = ?, open = 0, next_play_at = ? "
        "WHERE account_id = ? AND reward_id = ?",
        {best, now + Number(*mission, "replay_seconds"), *account, *reward});
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"id", *reward}, {"result", best}});
}

// Checks the result, marks the mission claimed and pays it, with any package that opens, in one
// transaction. It needs FindCaller where the other handlers use FindAccount, because tickets are
// counted for the player's current city.
Reply EventScripts::ClaimReward(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto reward = NumberField(call, "i", 1, kMaxId);
  if (!reward) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  Json data;
  try {
    db_.Transaction([&] {
      const auto mission = RunningMission(*reward, now);
      if (!mission) {
        refusal = kCodeNoMission;
        return;
      }
      const auto mine = db_.Query(
          "SELECT result, claimed FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
          {caller->account, *reward});
      if (mine.empty() || Number(mine[0], "result") < Number(*mission, "min_result")) {
        refusal = kCodeNotReached;
        return;
      }
      // Once: the claimed mark and the pay are one write.
      if (db_.Execute("UPDATE user_event_rewards SET claimed = 1, open = 0 WHERE account_id = ? "
                      "AND reward_id = ? AND claimed = 0",
                      {caller->account, *reward}) == 0) {
        refusal = kCodeClaimed;
        return;
      }
      // Pays one reward, whether the mission's own or a package item. For an item, value is the
      // item's id and one piece is added; for coins and tickets it is the amount.
      auto pay = [&](const std::string& type, std::int64_t value) {
        if (type == kRewardCoins) {
          if (value > 0 && !RewardScripts::PayCoins(db_, accounts_, caller->account, value)) {
            // Set before the throw, since the empty catch below adds nothing and the reply depends
            // on this value alone.
            refusal = AccountScripts::kCodeNotAllowed;
            throw RolledBack{};  // undoes the claim
          }
        } else if (type == kRewardTickets) {
          db_.Execute(
              "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
              "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
              {caller->account, value, RewardScripts::kMaxTickets});
          RewardScripts::AddCityCounter(db_, caller->account, caller->currentCity, "tickets_earned",
                                        value);
        } else if (type == kRewardItem) {
          db_.Execute(
              "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, "
              "?, 1) ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
              {caller->account, value, now});
        }
      };
      const std::string type = Text(*mission, "reward_type");
      const std::int64_t value = Number(*mission, "reward_value");
      pay(type, value);
      data = Json{{"reward_type", type}, {"reward_value", value}};
      // A calendar package opens at its count of claimed days; the count
      // grows by one a claim, so each is paid once.
      const std::int64_t eventId = Number(*mission, "event_id");
      // Counted after the mark above, so this claim is included: the third claimed mission gives 3
      // and opens a package with required_rewards 3, while one asking for 2 opened a claim
      // earlier.
      const auto claimed = db_.Query(
          "SELECT COUNT(*) AS n FROM user_event_rewards u JOIN city_event_rewards r ON "
          "r.id = u.reward_id WHERE u.account_id = ? AND r.event_id = ? AND u.claimed = 1",
          {caller->account, eventId});
      Json opened = Json::array();
      for (const auto& package : db_.Query(
               "SELECT * FROM city_event_packages WHERE event_id = ? AND required_rewards = ?",
               {eventId, Number(claimed.at(0), "n")})) {
        // A refused coin payment in here undoes the mission's own pay and claim as well, so the
        // player can claim again.
        const Json items = Json::parse(Text(package, "reward"), nullptr, false);
        if (items.is_array())
          for (const Json& item : items)
            pay(item.value("item_type", std::string()), item.value("value", std::int64_t{0}));
        opened.push_back(Number(package, "id"));
      }
      if (!opened.empty()) data["packages"] = std::move(opened);
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
