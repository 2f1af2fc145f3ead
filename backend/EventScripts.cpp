#include "backend/EventScripts.h"

#include <fstream>
#include <memory>
#include <stdexcept>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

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
};

// Seed values: a wrong type is an error in the seed, not a default.
std::int64_t SeedNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("events seed: \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

std::string SeedText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::runtime_error(std::string("events seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

EventScripts::EventScripts(Database& db, AccountScripts& accounts,
                           const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
  const auto count = db_.Query("SELECT COUNT(*) AS n FROM city_events");
  if (Number(count.at(0), "n") == 0) LoadSeedFile(seed_dir / kSeedFile);
}

std::vector<std::pair<std::string, EventScripts::Handler>> EventScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  auto self = std::make_shared<EventScripts>(db, accounts, seed_dir);
  auto bind = [self](Reply (EventScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kGetEventScript, bind(&EventScripts::GetEvent)},
          {kSaveRewardScript, bind(&EventScripts::SaveReward)}};
}

void EventScripts::LoadSeedFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  const Json events = Json::parse(in, nullptr, false);
  if (!events.is_array())
    throw std::runtime_error("events seed: " + file.string() + " is not a list");
  const std::int64_t now = accounts_.Now();
  db_.Transaction([&] {
    for (const Json& event : events) {
      const std::int64_t id = SeedNumber(event, "id");
      db_.Execute(
          "INSERT INTO city_events (id, name, description, icon_image_url, event_bundle, "
          "event_bundle_object_name, calendar_event, ends_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {id, SeedText(event, "name"), SeedText(event, "description"),
           SeedText(event, "icon_image_url"), SeedText(event, "event_bundle"),
           SeedText(event, "event_bundle_object_name"), SeedNumber(event, "calendar_event"),
           now + SeedNumber(event, "days") * kSecondsPerDay});
      const auto rewards = event.find("rewards");
      if (rewards == event.end() || !rewards->is_array()) continue;
      for (const Json& reward : *rewards) {
        db_.Execute(
            "INSERT INTO city_event_rewards (id, event_id, sort_order, result_type, result_scene, "
            "result_scene_job_id, min_result, reward_type, reward_value, salary_per_item, "
            "mission_text, "
            "description_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {SeedNumber(reward, "id"), id, SeedNumber(reward, "sort_order"),
             SeedText(reward, "result_type"), SeedText(reward, "result_scene"),
             SeedNumber(reward, "result_scene_job_id"), SeedNumber(reward, "min_result"),
             SeedText(reward, "reward_type"), SeedNumber(reward, "reward_value"),
             SeedNumber(reward, "salary_per_item"), SeedText(reward, "mission_text"),
             SeedText(reward, "description_text")});
      }
    }
  });
}

Reply EventScripts::GetEvent(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::int64_t now = accounts_.Now();
  std::vector<Database::Row> events;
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

  Json rewards = Json::array();
  const auto rows = db_.Query(
      "SELECT r.*, u.result AS user_result, u.started AS user_started, u.claimed AS user_claimed "
      "FROM city_event_rewards r LEFT JOIN user_event_rewards u "
      "ON u.reward_id = r.id AND u.account_id = ? WHERE r.event_id = ? ORDER BY r.sort_order, r.id",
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
    reward["seconds_left_until_play"] = 0;
    reward["result"] = row.at("user_result").is_null() ? 0 : Number(row, "user_result");
    reward["started"] = row.at("user_started").is_null() ? 0 : Number(row, "user_started");
    reward["claimed"] = row.at("user_claimed").is_null() ? 0 : Number(row, "user_claimed");
    rewards.push_back(std::move(reward));
  }

  Json data;
  data["id"] = eventId;
  data["name"] = Text(event, "name");
  data["description"] = Text(event, "description");
  data["icon_image_url"] = Text(event, "icon_image_url");
  data["event_bundle"] = Text(event, "event_bundle");
  data["event_bundle_object_name"] = Text(event, "event_bundle_object_name");
  data["calendar_event"] = Number(event, "calendar_event");
  data["seconds_left"] = Number(event, "ends_at") - now;
  data["rewards"] = std::move(rewards);
  return Done(std::move(data));
}

Reply EventScripts::SaveReward(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto reward = NumberField(call, "i", 1, kMaxId);
  const auto result = NumberField(call, "r", 0, kMaxResult);
  if (!reward || !result) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<std::int64_t> best;
  // The best result read back is the one this call left.
  db_.Transaction([&] {
    const auto missions = db_.Query(
        "SELECT r.id FROM city_event_rewards r JOIN city_events e ON e.id = r.event_id "
        "WHERE r.id = ? AND e.ends_at > ?",
        {*reward, now});
    if (missions.empty()) return;
    // The best result counts; a worse game later does not lower it.
    db_.Execute(
        "INSERT INTO user_event_rewards (account_id, reward_id, result) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id, reward_id) DO UPDATE SET result = MAX(result, excluded.result)",
        {*account, *reward, *result});
    const auto rows =
        db_.Query("SELECT result FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
                  {*account, *reward});
    best = rows.empty() ? 0 : Number(rows[0], "result");
  });
  if (!best) return Refuse(kCodeNoMission);
  return Done(Json{{"id", *reward}, {"result", *best}});
}

}  // namespace backend
