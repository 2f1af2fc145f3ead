/*
 * Answers three city calls from the shared database: the bundle a city scene starts from, the
 * street questions changed since a given time, and the caller's friends who play. Handlers makes
 * one shared object, whose constructor creates tables and fills an empty question table, so the
 * set-up is done before a call arrives. Each call then takes the same path: find the caller, read
 * his fields, refuse a city that is not his current one, and only then collect the answer. The
 * bundle is joined from parts that other scripts build, inside one transaction. The question
 * answer carries a time text that the client sends back later, so SqlTime and ParseSqlTime must
 * keep to one format.
 */
#include "backend/CityScripts.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

#include "backend/ChestScripts.h"
#include "backend/CityParts.h"
#include "backend/CitySights.h"
#include "backend/MonthRewardScripts.h"
#include "backend/QuestScripts.h"
#include "backend/TravelScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// "answers" holds the seed's list as JSON text. The weight CHECK repeats kMinWeight and
// kMaxWeight, and IF NOT EXISTS leaves an existing table with the rule it was made with. The index
// has the city first and the time second, to suit the equality and the range in LocationQuestions.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS street_questions (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL,
         text TEXT NOT NULL,
         answers TEXT NOT NULL,
         correct INTEGER NOT NULL,
         weight INTEGER NOT NULL CHECK (weight BETWEEN 1 AND 4),
         updated_at INTEGER NOT NULL))",
    "CREATE INDEX IF NOT EXISTS street_questions_city ON street_questions (city_id, updated_at)",
};

constexpr const char* kFacebook = AccountScripts::kFacebook;

// An entry that is not an object finds no key either, so it ends in the same error as a missing
// field. A number written 1.0 is a float to the parser and is refused.
std::int64_t SeedNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("street questions seed: \"") + key +
                             "\" must be a whole number");
  return it->get<std::int64_t>();
}

std::string SeedText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::runtime_error(std::string("street questions seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

// Where the souvenir store stands among a city's places.
constexpr double kSouvenirStoreX = 3.5;
constexpr double kSouvenirStoreY = -1.6;

// The city's running event for the caller, or null.
Json LiveEvent(Database& db, std::int64_t account, std::int64_t now, const std::string& baseUrl) {
  // The end is exclusive: with ends_at 1000 the event is found at 999 with one second left and is
  // gone at 1000, so "seconds_left" is at least 1. Of several that qualify, the lowest id wins.
  const auto events = db.Query(
      "SELECT id, icon_image_url, ends_at FROM city_events WHERE ends_at > ? ORDER BY id LIMIT 1",
      {now});
  if (events.empty()) return nullptr;
  const std::int64_t id = Number(events[0], "id");
  // Counts the rewards his result has reached but he has not claimed. COUNT gives one row even
  // when nothing matches, so at(0) below holds; three waiting rewards still become the flag 1.
  const auto waiting = db.Query(
      "SELECT COUNT(*) AS n FROM city_event_rewards r JOIN user_event_rewards u "
      "ON u.reward_id = r.id AND u.account_id = ? "
      "WHERE r.event_id = ? AND u.result >= r.min_result AND u.claimed = 0",
      {account, id});
  Json event;
  event["id"] = id;
  // Seeded icons are named by their path on this server; the client loads
  // whole addresses.
  std::string icon = Text(events[0], "icon_image_url");
  // An empty name stays empty instead of turning into the bare server address. The two texts are
  // joined as they are, so any slash between them must come from one of them.
  if (!icon.empty() && icon.find("://") == std::string::npos) icon = baseUrl + icon;
  event["icon_image_url"] = icon;
  event["seconds_left"] = Number(events[0], "ends_at") - now;
  event["unclaimed"] = Number(waiting.at(0), "n") > 0 ? 1 : 0;
  return event;
}

}  // namespace

CityScripts::CityScripts(Database& db, AccountScripts& accounts,
                         const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
  // CityData also reads ticket and quest records, so their tables are set up here too.
  TravelScripts::CreateTables(db_);
  QuestScripts::CreateTables(db_);
  // Only an empty table is seeded. Once it holds a row, later edits to the seed file no longer
  // reach this database.
  const auto count = db_.Query("SELECT COUNT(*) AS n FROM street_questions");
  if (Number(count.at(0), "n") == 0) LoadSeedFile(seed_dir / kSeedFile);
}

std::vector<std::pair<std::string, CityScripts::Handler>> CityScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // Each handler keeps its own copy of this pointer, so the object lives as long as the last
  // handler does. It holds db and accounts by reference, and both must outlive the handlers.
  auto self = std::make_shared<CityScripts>(db, accounts, seed_dir);
  auto bind = [self](Reply (CityScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kCityDataScript, bind(&CityScripts::CityData)},
          {kLocationQuestionsScript, bind(&CityScripts::LocationQuestions)},
          {kCityFriendsScript, bind(&CityScripts::CityFriends)}};
}

std::vector<std::pair<std::string, CityScripts::Handler>> CityScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  return Handlers(db, accounts, TREKVALE_SEED_DIR);
}

void CityScripts::LoadSeedFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  // With exceptions turned off, broken JSON gives a discarded value, which is not an array. Broken
  // text and a wrong top level therefore meet in the one check below.
  const Json questions = Json::parse(in, nullptr, false);
  if (!questions.is_array())
    throw std::runtime_error("street questions seed: " + file.string() + " is not a list");
  // The seed is as old as the world: any later change is newer.
  constexpr std::int64_t kSeededAt = 0;
  // The whole list goes in as one transaction. A half-filled table would no longer count as empty,
  // and the constructor would not load the rest at the next start.
  db_.Transaction([&] {
    for (const Json& q : questions) {
      const std::int64_t weight = SeedNumber(q, "weight");
      if (weight < kMinWeight || weight > kMaxWeight)
        throw std::runtime_error("street questions seed: a weight is not 1 to 4");
      const auto answers = q.find("answers");
      if (answers == q.end() || !answers->is_array())
        throw std::runtime_error("street questions seed: \"answers\" must be a list");
      db_.Execute(
          "INSERT INTO street_questions (id, city_id, text, answers, correct, weight, "
          "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {SeedNumber(q, "id"), SeedNumber(q, "city_id"), SeedText(q, "text"), answers->dump(),
           SeedNumber(q, "correct"), weight, kSeededAt});
    }
  });
}

// Writes 19 characters for a four-digit year: 1700000000 becomes "2023-11-14 22:13:20".
// ParseSqlTime depends on this exact form.
std::string CityScripts::SqlTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

std::optional<std::int64_t> CityScripts::ParseSqlTime(const std::string& text) {
  std::tm utc{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The last %c catches trailing text: a clean match converts six fields, and anything after the
  // seconds makes it seven.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month,
                                       &day, &hour, &minute, &second, &tail) != 6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  // tm counts years from 1900 and months from 0, so 2023-11 is stored as 123 and 10.
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // timegm reads the fields as UTC; mktime would shift them by the server's own zone. It also
  // normalises, so February 30 of 2023 becomes March 2, and the round trip below refuses it. The
  // same comparison stops what sscanf lets through, such as a space in place of a leading zero.
  const std::int64_t seconds = timegm(&utc);
  // A day past the month's end comes back as another date.
  if (SqlTime(seconds) != text) return std::nullopt;
  return seconds;
}

Reply CityScripts::CityData(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "c", 1, kMaxCityId);
  const auto tbe = call.Field("tbe");
  // "tbe" has no default: a missing one is refused like any value other than "0" or "1".
  if (!city || !tbe || (*tbe != "0" && *tbe != "1")) return Refuse(AccountScripts::kCodeBadFields);
  if (*city != caller->currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  const auto cities =
      db_.Query("SELECT name, country FROM cities WHERE id = ?", {caller->currentCity});
  // A current city without a row is refused here, which lets the location part below read
  // cities[0].
  if (cities.empty()) return Refuse(AccountScripts::kCodeNotAllowed);
  // Read once, so that ticket, event, month rewards and chest are all judged at the same second.
  const std::int64_t now = accounts_.Now();
  // The caller's clock offset from UTC, as the start-up reads it for the
  // day and night; none counts as UTC.
  const auto utcOffset = ParseDecimal(call.Field("utc").value_or("0"));
  if (!utcOffset) return Refuse(AccountScripts::kCodeBadFields);

  // An ordered object sends its keys in the order they are set, so moving a statement below
  // changes the reply's documented order.
  Json data;
  // One read of his records, so that the parts agree with each other.
  db_.Transaction([&] {
    data["user_id"] = caller->account;
    data["stars"] = StarGoals(db_, caller->currentCity);
    data["currency"] = CurrencyObject(db_, accounts_, caller->account, caller->currentCity,
                                      *tbe == "1", *utcOffset);
    const Json weather = DayWeather(db_, accounts_, caller->account, caller->currentCity);
    // A key the weather part leaves out is sent as null, so the reply has all three. The contains
    // test must come first, because [] on a const object requires the key to exist.
    for (const char* key : {"weather", "weather_item", "weather_energy_factor"})
      data[key] = weather.contains(key) ? weather[key] : Json();
    data["quest"] =
        QuestScripts::CityQuest(db_, caller->account, caller->currentCity, accounts_.BaseUrl());
    data["sights"] = CitySights(db_, caller->currentCity, caller->account);
    data["tickets"] = TravelScripts::ActiveTicket(db_, caller->account, now);
    data["jobs"] = HeldJobs(db_, accounts_, caller->account, caller->currentCity);
    Json location;
    location["location_name"] = Text(cities[0], "name");
    location["country_name"] = Text(cities[0], "country");
    location["character_name"] = "";
    location["character_image_url"] = "";
    location["character_image_pivot_x"] = 0.5;
    location["character_image_pivot_y"] = 0.5;
    // Every seeded city has its store, on the free corner of its places.
    location["souvenir_store_enabled"] = 1;
    location["souvenir_store_x"] = kSouvenirStoreX;
    location["souvenir_store_y"] = kSouvenirStoreY;
    location["quest_location_price"] = 0;
    data["location"] = std::move(location);
    data["app_versions"] = Json{{"android_version", kAppVersion}, {"force_update", 0}};
    data["segments"] = Json::array();
    data["events"] = LiveEvent(db_, caller->account, now, accounts_.BaseUrl());
    data["app_settings"] = Json{{"quiz_ticket_1_price", kQuizTicketPrices[0]},
                                {"quiz_ticket_2_price", kQuizTicketPrices[1]},
                                {"quiz_ticket_3_price", kQuizTicketPrices[2]}};
    data["month_rewards_avaliable"] = MonthRewardScripts::Available(db_, caller->account, now);
    data["chest"] = ChestScripts::State(db_, caller->account, now);
  });
  return Done(std::move(data));
}

Reply CityScripts::LocationQuestions(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "i", 1, kMaxCityId);
  const std::string since = call.Field("lt").value_or("");
  // "0" becomes the smallest number, so every stored time passes, the seed's 0 included. A missing
  // "lt" is an empty text, which does not parse and is refused.
  std::optional<std::int64_t> sinceSeconds;
  if (since == "0")
    sinceSeconds = std::numeric_limits<std::int64_t>::min();
  else
    sinceSeconds = ParseSqlTime(since);
  if (!city || !sinceSeconds) return Refuse(AccountScripts::kCodeBadFields);
  if (*city != caller->currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  // The clock is read before the query and the query compares with >=. A question stamped 1000
  // just after an answer with "sql_now" 1000 is thus found next time; one stamped 1000 before it
  // is sent twice, which only repeats an id and its weight.
  const std::int64_t now = accounts_.Now();
  // Starts as an object so that no changes give {} and not null.
  Json questions = Json::object();
  for (const auto& row :
       db_.Query("SELECT id, weight FROM street_questions WHERE city_id = ? AND updated_at >= ? "
                 "ORDER BY id",
                 {*city, *sinceSeconds}))
    questions[std::to_string(Number(row, "id"))] = Number(row, "weight");
  Json reply = Envelope(std::move(questions));
  reply["sql_now"] = SqlTime(now);
  return JsonReply(reply);
}

Reply CityScripts::CityFriends(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "i", 1, kMaxCityId);
  const auto ids = SplitSocialIds(call.Field("f").value_or(""));
  if (!city || !ids || ids->empty()) return Refuse(AccountScripts::kCodeBadFields);
  if (*city != caller->currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  const auto own =
      db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                {kFacebook, caller->account});
  // Without a link of his own there is no network id to look friends up by.
  if (own.empty()) return Refuse(AccountScripts::kCodeNotAllowed);
  // Only ids his network lists as his friends: the list sent is his word.
  const std::vector<std::string> known =
      accounts_.FriendsOf(kFacebook, Text(own[0], "external_id"));
  const std::set<std::string> his(known.begin(), known.end());
  Json friends = Json::array();
  for (const std::string& id : *ids) {
    // Ids outside his friend list are dropped without an error, so the answer can be shorter than
    // the request, or an empty list.
    if (!his.count(id)) continue;
    const auto rows = db_.Query(
        "SELECT first_name FROM social_links WHERE network = ? AND external_id = ? "
        "AND account_id <> ?",
        {kFacebook, id, caller->account});
    // A friend without a link row here does not play, and his own id is filtered out by the query.
    if (rows.empty()) continue;
    friends.push_back(Json{{"facebook_id", id}, {"name", Text(rows[0], "first_name")}});
  }
  return Done(std::move(friends));
}

}  // namespace backend
