#include "backend/Seed.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/CitySights.h"

namespace backend {
namespace {

// salary is the most a job pays; the columns after energy came with the
// third world version (kJobColumns), the last two with the fifth
// (kJobColumnsV5).
constexpr const char* kJobsTable = R"(CREATE TABLE jobs (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL REFERENCES cities(id),
         name TEXT NOT NULL,
         kind TEXT NOT NULL CHECK (kind IN ('quiz', 'minigame')),
         salary INTEGER NOT NULL,
         energy INTEGER NOT NULL,
         category_id INTEGER REFERENCES job_categories(id),
         scene_name TEXT NOT NULL DEFAULT '',
         local_name TEXT NOT NULL DEFAULT '',
         short_description TEXT NOT NULL DEFAULT '',
         boss_description TEXT NOT NULL DEFAULT '',
         description TEXT NOT NULL DEFAULT '',
         salary_per_item INTEGER NOT NULL DEFAULT 0,
         min_success_salary INTEGER NOT NULL DEFAULT 0,
         job_level INTEGER NOT NULL DEFAULT 1,
         search_preassure INTEGER NOT NULL DEFAULT 1,
         job_chain_id INTEGER NOT NULL DEFAULT 0,
         starter INTEGER NOT NULL DEFAULT 0,
         salary_table TEXT NOT NULL DEFAULT '',
         max_earnings INTEGER NOT NULL DEFAULT 0))";

// A quiz job's questions: four answers as a JSON list of texts, the index
// of the right one, and a picture's path below the server's address
// (empty for a text question).
constexpr const char* kQuestionsTable = R"(CREATE TABLE IF NOT EXISTS questions (
         id INTEGER PRIMARY KEY,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         text TEXT NOT NULL,
         answers TEXT NOT NULL,
         correct INTEGER NOT NULL,
         image TEXT NOT NULL DEFAULT ''))";

constexpr const char* kSchema[] = {
    R"(CREATE TABLE cities (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         country TEXT NOT NULL,
         latitude REAL NOT NULL,
         longitude REAL NOT NULL,
         travel_cost INTEGER NOT NULL))",
};

// An older world that never had items gets the first version's table.
constexpr const char* kItemsTable = R"(CREATE TABLE IF NOT EXISTS items (
         id INTEGER PRIMARY KEY,
         city_id INTEGER REFERENCES cities(id),
         name TEXT NOT NULL,
         kind TEXT NOT NULL,
         price INTEGER NOT NULL,
         currency TEXT NOT NULL))";

// Tables added in the second world version: languages, consent texts,
// cross-promotion scenes and the analytics service's campaigns and app.
constexpr const char* kSchemaV2[] = {
    R"(CREATE TABLE locales (
         id INTEGER PRIMARY KEY,
         code TEXT NOT NULL UNIQUE,
         name TEXT NOT NULL,
         locale TEXT NOT NULL,
         listed INTEGER NOT NULL,
         position INTEGER NOT NULL))",
    R"(CREATE TABLE consent_texts (
         code TEXT PRIMARY KEY,
         title TEXT NOT NULL,
         text TEXT NOT NULL,
         button_text TEXT NOT NULL,
         link_text TEXT NOT NULL,
         link TEXT NOT NULL))",
    R"(CREATE TABLE crosspromo_scenes (
         tag TEXT PRIMARY KEY,
         scene_name TEXT NOT NULL))",
    R"(CREATE TABLE kelm_campaigns (
         id INTEGER PRIMARY KEY,
         priority INTEGER NOT NULL,
         game_name TEXT NOT NULL,
         game_icon_url TEXT NOT NULL,
         tracking_link TEXT NOT NULL,
         conversion_event TEXT NOT NULL,
         completion_type TEXT NOT NULL CHECK (completion_type IN ('LEVEL', 'TASK')),
         completion_value INTEGER NOT NULL,
         reward_type TEXT NOT NULL CHECK (reward_type IN ('COINS', 'TICKETS')),
         reward_amount INTEGER NOT NULL,
         installed INTEGER NOT NULL,
         completed INTEGER NOT NULL))",
    R"(CREATE TABLE kelm_crosspromo_apps (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         app_icon_url TEXT NOT NULL,
         google_play_url TEXT NOT NULL,
         appstore_url TEXT NOT NULL))",
};

// The job columns and categories of the third world version, as an older
// world gains them.
constexpr const char* kJobColumns[] = {
    "category_id INTEGER REFERENCES job_categories(id)",
    "scene_name TEXT NOT NULL DEFAULT ''",
    "local_name TEXT NOT NULL DEFAULT ''",
    "short_description TEXT NOT NULL DEFAULT ''",
    "boss_description TEXT NOT NULL DEFAULT ''",
    "description TEXT NOT NULL DEFAULT ''",
    "salary_per_item INTEGER NOT NULL DEFAULT 0",
    "min_success_salary INTEGER NOT NULL DEFAULT 0",
    "job_level INTEGER NOT NULL DEFAULT 1",
    "search_preassure INTEGER NOT NULL DEFAULT 1",
    "job_chain_id INTEGER NOT NULL DEFAULT 0",
    "starter INTEGER NOT NULL DEFAULT 0",
};
// The fifth version's columns: a quiz job's salary table, as the quiz
// reads it (a JSON list of key and factor pairs, in the order the factors
// are paid; empty for the default curve), and a mini game's own ceiling on
// what one play may save (0: the job's salary).
constexpr const char* kJobColumnsV5[] = {
    "salary_table TEXT NOT NULL DEFAULT ''",
    "max_earnings INTEGER NOT NULL DEFAULT 0",
};
constexpr const char* kQuestionColumnsV5[] = {"image TEXT NOT NULL DEFAULT ''"};
// The sixth version's item catalogue: a picture's file below the server's
// images, both prices (0: not sold in that currency; neither: not sold),
// the backpack space one piece takes, whether it is used up, and by kind a
// backpack's capacity, a maximum-energy item's raise, a drink's energy.
constexpr const char* kItemColumnsV6[] = {
    "image TEXT NOT NULL DEFAULT ''",           "description TEXT NOT NULL DEFAULT ''",
    "coins_price INTEGER NOT NULL DEFAULT 0",   "tickets_price INTEGER NOT NULL DEFAULT 0",
    "backpack_size INTEGER NOT NULL DEFAULT 0", "consumable INTEGER NOT NULL DEFAULT 0",
    "capacity INTEGER NOT NULL DEFAULT 0",      "max_energy_increase INTEGER NOT NULL DEFAULT 0",
    "energy INTEGER NOT NULL DEFAULT 0",
};
// The ninth version's travel cards: the transport a card is for and the
// percent it takes off that transport's price.
constexpr const char* kItemColumnsV9[] = {
    "travel_type_id INTEGER NOT NULL DEFAULT 0",
    "travel_discount INTEGER NOT NULL DEFAULT 0 CHECK (travel_discount BETWEEN 0 AND 100)",
};
// The eleventh version's: the kind string the client goes by, the coins one
// sells for (0: cannot be sold), the popup using one opens, and the item
// that replaces it (the next bigger bag or wallet; 0 for none).
constexpr const char* kItemColumnsV11[] = {
    "item_type TEXT NOT NULL DEFAULT 'OTHER'",
    "sell_price INTEGER NOT NULL DEFAULT 0 CHECK (sell_price >= 0)",
    "scene_name TEXT NOT NULL DEFAULT ''",
    "next_item_id INTEGER NOT NULL DEFAULT 0",
};
// The second bag's id before the flight card took it, and its id since.
constexpr std::int64_t kOldBagId = 2;
constexpr std::int64_t kBagId = 6;

constexpr const char* kJobCategoriesTable = R"(CREATE TABLE job_categories (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         color TEXT NOT NULL,
         image_url TEXT NOT NULL DEFAULT ''))";

// The fourth version brought the eight wheel categories, a job of each in
// the start city and the questions of every quiz job there; the fifth the
// salary tables, the picture questions, the mini-game ceilings and the
// start city's new starter jobs; the sixth the item catalogue of the shop;
// the seventh the cities' travel data, the intro tickets and the cities
// they lead to; the eighth the street's protective items, the encounter's
// reward and Washington open to travel now; the ninth the travel cards, the
// bag they moved, airport codes and the quest each intro ticket belongs to;
// the tenth New York open from the start, for Washington's train; the
// eleventh the items' kinds, sell prices, successors and popups, with a
// third bag, two wallets and a lottery ticket, and the events' replay
// waits, calendar days and packages, and the key chests' rules, tiers and
// each player's chest; the twelfth the player levels with the stars each
// needs and the street guitar's ladder of three; the thirteenth a friend's coin request.
constexpr std::int64_t kWorldVersion = 13;

// A city's travel data: its continent and docks decide the transports the
// pad offers; prices (coins) and waits (seconds) are those of travelling
// there by flight, train, boat and bus. early_access_ends: 0, or until when
// (unix seconds) only early access opens it. airport_code: the short code
// the travel center shows beside the city.
constexpr const char* kTravelSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS city_travel (
         city_id INTEGER PRIMARY KEY REFERENCES cities(id),
         continent INTEGER NOT NULL,
         has_docks INTEGER NOT NULL,
         is_island INTEGER NOT NULL,
         stars_required INTEGER NOT NULL,
         coming_soon INTEGER NOT NULL,
         early_access_ends INTEGER NOT NULL,
         unlock_price INTEGER NOT NULL,
         travel_now_price INTEGER NOT NULL,
         flight_price INTEGER NOT NULL CHECK (flight_price >= 0),
         train_price INTEGER NOT NULL CHECK (train_price >= 0),
         boat_price INTEGER NOT NULL CHECK (boat_price >= 0),
         bus_price INTEGER NOT NULL CHECK (bus_price >= 0),
         flight_wait INTEGER NOT NULL CHECK (flight_wait >= 0),
         train_wait INTEGER NOT NULL CHECK (train_wait >= 0),
         boat_wait INTEGER NOT NULL CHECK (boat_wait >= 0),
         bus_wait INTEGER NOT NULL CHECK (bus_wait >= 0),
         airport_code TEXT NOT NULL DEFAULT ''))",
    // The one free ticket a player gets from a city, once, on the quest
    // that sends him there before his first trip.
    R"(CREATE TABLE IF NOT EXISTS intro_tickets (
         from_city_id INTEGER PRIMARY KEY REFERENCES cities(id),
         to_city_id INTEGER NOT NULL REFERENCES cities(id),
         travel_type_id INTEGER NOT NULL CHECK (travel_type_id BETWEEN 1 AND 4),
         quest_id INTEGER NOT NULL DEFAULT 0))",
};
constexpr const char* kTravelColumnsV9[] = {"airport_code TEXT NOT NULL DEFAULT ''"};
constexpr const char* kIntroColumnsV9[] = {"quest_id INTEGER NOT NULL DEFAULT 0"};

nlohmann::json ReadSeedFile(const std::filesystem::path& dir, const char* name) {
  const auto path = dir / name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing seed file " + path.string());
  try {
    auto rows = nlohmann::json::parse(in);
    if (!rows.is_array()) throw std::runtime_error("not an array");
    return rows;
  } catch (const std::exception& e) {
    throw std::runtime_error("bad seed file " + path.string() + ": " + e.what());
  }
}

// Adds each column ("name TYPE ...") the table lacks.
template <std::size_t N>
void AddMissingColumns(Database& db, const std::string& table, const char* const (&columns)[N]) {
  for (const char* column : columns) {
    const std::string_view definition(column);
    const std::size_t space = definition.find(' ');
    db.AddColumnIfMissing(table, definition.substr(0, space),
                          space == std::string_view::npos ? "" : definition.substr(space + 1));
  }
}

// verb is "INSERT" for a new world, "INSERT OR IGNORE" to add the cities
// that an older world lacks without touching the ones it has.
void LoadCities(Database& db, const std::filesystem::path& dir, const std::string& verb) {
  for (const auto& c : ReadSeedFile(dir, "cities.json")) {
    db.Execute(verb +
                   " INTO cities (id, name, country, latitude, longitude, travel_cost) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
               {c.at("id").get<std::int64_t>(), c.at("name").get<std::string>(),
                c.at("country").get<std::string>(), c.at("latitude").get<double>(),
                c.at("longitude").get<double>(), c.at("travel_cost").get<std::int64_t>()});
  }
}

void LoadJobCategories(Database& db, const std::filesystem::path& dir) {
  for (const auto& c : ReadSeedFile(dir, "job_categories.json")) {
    db.Execute(
        "INSERT OR IGNORE INTO job_categories (id, name, color, image_url) VALUES (?, ?, ?, ?)",
        {c.at("id").get<std::int64_t>(), c.at("name").get<std::string>(),
         c.at("color").get<std::string>(), c.value("image_url", std::string())});
  }
}

// verb is "INSERT" for a new world, "INSERT OR IGNORE" to add the jobs an
// older world lacks; the columns of the third version are written to every
// seeded job either way.
void LoadJobs(Database& db, const std::filesystem::path& dir, const std::string& verb) {
  for (const auto& j : ReadSeedFile(dir, "jobs.json")) {
    const std::int64_t id = j.at("id").get<std::int64_t>();
    db.Execute(
        verb + " INTO jobs (id, city_id, name, kind, salary, energy) VALUES (?, ?, ?, ?, ?, ?)",
        {id, j.at("city_id").get<std::int64_t>(), j.at("name").get<std::string>(),
         j.at("kind").get<std::string>(), j.at("salary").get<std::int64_t>(),
         j.at("energy").get<std::int64_t>()});
    const auto category = j.find("category_id");
    const auto table = j.find("question_job_salary");
    if (table != j.end() && !table->is_array())
      throw std::runtime_error("job " + std::to_string(id) + ": the salary table is no list");
    db.Execute(
        "UPDATE jobs SET category_id = ?, scene_name = ?, local_name = ?, short_description = ?, "
        "boss_description = ?, description = ?, salary_per_item = ?, min_success_salary = ?, "
        "job_level = ?, search_preassure = ?, job_chain_id = ?, starter = ?, salary_table = ?, "
        "max_earnings = ? WHERE id = ?",
        {category == j.end() || category->is_null()
             ? Database::Value{nullptr}
             : Database::Value{category->get<std::int64_t>()},
         j.value("scene_name", std::string()), j.value("local_name", std::string()),
         j.value("short_description", std::string()), j.value("boss_description", std::string()),
         j.value("description", std::string()), j.value("salary_per_item", std::int64_t{0}),
         j.value("min_success_salary", std::int64_t{0}), j.value("job_level", std::int64_t{1}),
         j.value("search_preassure", std::int64_t{1}), j.value("job_chain_id", std::int64_t{0}),
         std::int64_t{j.value("starter", false) ? 1 : 0},
         table == j.end() ? std::string() : table->dump(), j.value("max_earnings", std::int64_t{0}),
         id});
  }
}

// verb as for the jobs; an older world keeps the questions it has.
void LoadQuestions(Database& db, const std::filesystem::path& dir, const std::string& verb) {
  for (const auto& q : ReadSeedFile(dir, "questions.json")) {
    db.Execute(verb +
                   " INTO questions (id, job_id, text, answers, correct, image) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
               {q.at("id").get<std::int64_t>(), q.at("job_id").get<std::int64_t>(),
                q.at("text").get<std::string>(), q.at("answers").dump(),
                q.at("correct").get<std::int64_t>(), q.value("image", std::string())});
  }
}

void LoadTables(Database& db, const std::filesystem::path& dir) {
  LoadCities(db, dir, "INSERT");
  LoadJobCategories(db, dir);
  LoadJobs(db, dir, "INSERT");
  LoadQuestions(db, dir, "INSERT");
}

// The seeded items, written over an older world's rows of the same ids; a
// city that world lacks is left unnamed.
// "price" and "currency" repeat what the shop charges: tickets when it has
// a tickets price.
void LoadItems(Database& db, const std::filesystem::path& dir,
               const std::string& verb = "INSERT OR REPLACE") {
  for (const auto& i : ReadSeedFile(dir, "items.json")) {
    const auto city = i.find("city_id");
    const std::int64_t coins = i.value("coins_price", std::int64_t{0});
    const std::int64_t tickets = i.value("tickets_price", std::int64_t{0});
    db.Execute(
        verb +
            " INTO items (id, city_id, name, kind, price, currency, image, "
            "description, coins_price, tickets_price, backpack_size, consumable, capacity, "
            "max_energy_increase, energy, travel_type_id, travel_discount, item_type, sell_price, "
            "scene_name, next_item_id) VALUES (?, (SELECT id FROM cities WHERE id = ?), ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {i.at("id").get<std::int64_t>(),
         city == i.end() || city->is_null() ? Database::Value{nullptr}
                                            : Database::Value{city->get<std::int64_t>()},
         i.at("name").get<std::string>(),
         i.at("kind").get<std::string>(),
         tickets > 0 ? tickets : coins,
         std::string(tickets > 0 ? "tickets" : "coins"),
         i.value("image", std::string()),
         i.value("description", std::string()),
         coins,
         tickets,
         i.value("backpack_size", std::int64_t{0}),
         std::int64_t{i.value("consumable", false) ? 1 : 0},
         i.value("capacity", std::int64_t{0}),
         i.value("max_energy_increase", std::int64_t{0}),
         i.value("energy", std::int64_t{0}),
         i.value("travel_type_id", std::int64_t{0}),
         i.value("travel_discount", std::int64_t{0}),
         i.at("item_type").get<std::string>(),
         i.value("sell_price", std::int64_t{0}),
         i.value("scene_name", std::string()),
         i.value("next_item_id", std::int64_t{0})});
  }
}

std::int64_t Flag(const nlohmann::json& value) { return value.get<bool>() ? 1 : 0; }

// Written over an older world's rows, so the seed decides the travel data.
void LoadTravel(Database& db, const std::filesystem::path& dir) {
  for (const auto& t : ReadSeedFile(dir, "city_travel.json")) {
    const auto& prices = t.at("prices");
    const auto& waits = t.at("waits");
    db.Execute(
        "INSERT OR REPLACE INTO city_travel (city_id, continent, has_docks, is_island, "
        "stars_required, coming_soon, early_access_ends, unlock_price, travel_now_price, "
        "flight_price, train_price, boat_price, bus_price, flight_wait, train_wait, boat_wait, "
        "bus_wait, airport_code) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.at("city_id").get<std::int64_t>(), t.at("continent").get<std::int64_t>(),
         Flag(t.at("docks")), Flag(t.at("island")), t.at("stars_required").get<std::int64_t>(),
         Flag(t.value("coming_soon", nlohmann::json(false))),
         t.value("early_access_ends", std::int64_t{0}), t.at("unlock_price").get<std::int64_t>(),
         t.at("travel_now_price").get<std::int64_t>(), prices.at("flight").get<std::int64_t>(),
         prices.at("train").get<std::int64_t>(), prices.at("boat").get<std::int64_t>(),
         prices.at("bus").get<std::int64_t>(), waits.at("flight").get<std::int64_t>(),
         waits.at("train").get<std::int64_t>(), waits.at("boat").get<std::int64_t>(),
         waits.at("bus").get<std::int64_t>(), t.value("airport_code", std::string())});
  }
  for (const auto& i : ReadSeedFile(dir, "intro_tickets.json")) {
    db.Execute(
        "INSERT OR REPLACE INTO intro_tickets (from_city_id, to_city_id, travel_type_id, "
        "quest_id) VALUES (?, ?, ?, ?)",
        {i.at("from_city_id").get<std::int64_t>(), i.at("to_city_id").get<std::int64_t>(),
         i.at("travel_type_id").get<std::int64_t>(), i.at("quest_id").get<std::int64_t>()});
  }
}

void LoadTablesV2(Database& db, const std::filesystem::path& dir) {
  // The file's order is the order the language list shows.
  std::int64_t position = 0;
  for (const auto& l : ReadSeedFile(dir, "locales.json")) {
    db.Execute(
        "INSERT INTO locales (id, code, name, locale, listed, position) VALUES (?, ?, ?, ?, ?, ?)",
        {l.at("id").get<std::int64_t>(), l.at("code").get<std::string>(),
         l.at("name").get<std::string>(), l.at("locale").get<std::string>(), Flag(l.at("listed")),
         position++});
  }
  for (const auto& t : ReadSeedFile(dir, "consent_texts.json")) {
    db.Execute(
        "INSERT INTO consent_texts (code, title, text, button_text, link_text, link) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {t.at("code").get<std::string>(), t.at("title").get<std::string>(),
         t.at("text").get<std::string>(), t.at("button_text").get<std::string>(),
         t.at("link_text").get<std::string>(), t.at("link").get<std::string>()});
  }
  for (const auto& s : ReadSeedFile(dir, "crosspromo_scenes.json")) {
    db.Execute("INSERT INTO crosspromo_scenes (tag, scene_name) VALUES (?, ?)",
               {s.at("tag").get<std::string>(), s.at("scene_name").get<std::string>()});
  }
  for (const auto& c : ReadSeedFile(dir, "kelm_campaigns.json")) {
    db.Execute(
        "INSERT INTO kelm_campaigns (id, priority, game_name, game_icon_url, tracking_link, "
        "conversion_event, completion_type, completion_value, reward_type, reward_amount, "
        "installed, completed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {c.at("id").get<std::int64_t>(), c.at("priority").get<std::int64_t>(),
         c.at("game_name").get<std::string>(), c.at("game_icon_url").get<std::string>(),
         c.at("tracking_link").get<std::string>(), c.at("conversion_event").get<std::string>(),
         c.at("completion_type").get<std::string>(), c.at("completion_value").get<std::int64_t>(),
         c.at("reward_type").get<std::string>(), c.at("reward_amount").get<std::int64_t>(),
         Flag(c.at("installed")), Flag(c.at("completed"))});
  }
  for (const auto& a : ReadSeedFile(dir, "kelm_crosspromo_apps.json")) {
    db.Execute(
        "INSERT INTO kelm_crosspromo_apps (id, name, app_icon_url, google_play_url, appstore_url) "
        "VALUES (?, ?, ?, ?, ?)",
        {a.at("id").get<std::int64_t>(), a.at("name").get<std::string>(),
         a.at("app_icon_url").get<std::string>(), a.at("google_play_url").get<std::string>(),
         a.at("appstore_url").get<std::string>()});
  }
}

}  // namespace

bool LoadSeed(Database& db, const std::filesystem::path& seed_dir) {
  bool seeded = false;
  db.Transaction([&] {
    const auto version =
        db.Query("PRAGMA user_version").at(0).at("user_version").get<std::int64_t>();
    if (version >= kWorldVersion) return;
    try {
      if (version == 0) {
        db.Execute(kJobCategoriesTable);
        db.Execute(kJobsTable);
        db.Execute(kQuestionsTable);
        for (const char* statement : kSchema) db.Execute(statement);
        LoadTables(db, seed_dir);
      } else if (version == 1) {
        // A world of the first version keeps its rows and gets the new cities.
        LoadCities(db, seed_dir, "INSERT OR IGNORE");
      }
      if (version < 2) {
        for (const char* statement : kSchemaV2) db.Execute(statement);
        LoadTablesV2(db, seed_dir);
      }
      if (version != 0 && version < 3) {
        // An older world keeps its jobs and gains their categories and the
        // columns the job scripts read.
        db.Execute(kJobCategoriesTable);
        const bool hasJobs =
            !db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'jobs'")
                 .empty();
        if (!hasJobs) {
          db.Execute(kJobsTable);
        } else {
          for (const char* column : kJobColumns)
            db.Execute(std::string("ALTER TABLE jobs ADD COLUMN ") + column);
        }
      }
      // An older world gains the cities the travel data and the jobs lead
      // to before the jobs.
      if (version != 0 && version < 7) LoadCities(db, seed_dir, "INSERT OR IGNORE");
      if (version != 0) {
        // Every older world gains the categories, jobs and questions it
        // lacks, and the columns of the fifth version.
        AddMissingColumns(db, "jobs", kJobColumnsV5);
        db.Execute(kQuestionsTable);
        AddMissingColumns(db, "questions", kQuestionColumnsV5);
        LoadJobCategories(db, seed_dir);
        LoadJobs(db, seed_dir, "INSERT OR IGNORE");
        LoadQuestions(db, seed_dir, "INSERT OR IGNORE");
      }
      if (version < 6) db.Execute(kItemsTable);
      if (version < 11) AddMissingColumns(db, "items", kItemColumnsV11);
      const bool ownedItems =
          version != 0 && version < 6 &&
          !db.Query(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                 "'granted_items'")
               .empty();
      if (ownedItems) {
        // The souvenirs moved to make room for the shop's items; what
        // players own moves with them.
        db.Execute(
            "CREATE TEMP TABLE moved_souvenirs AS SELECT account_id, item_id + 40 AS item_id "
            "FROM granted_items WHERE item_id IN (1, 2, 3) AND "
            "item_id IN (SELECT id FROM items WHERE kind = 'souvenir')");
        db.Execute(
            "UPDATE granted_items SET item_id = item_id + 40 WHERE item_id IN (1, 2, 3) AND "
            "item_id IN (SELECT id FROM items WHERE kind = 'souvenir')");
      }
      if (version < 6) {
        AddMissingColumns(db, "items", kItemColumnsV6);
        AddMissingColumns(db, "items", kItemColumnsV9);
        LoadItems(db, seed_dir);
      }
      if (ownedItems) {
        // Before the shop every owned item but a souvenir was a free grant
        // on the client's word: one the catalogue lacks, or now sells, is
        // not kept.
        db.Execute(
            "DELETE FROM granted_items WHERE item_id NOT IN "
            "(SELECT id FROM items WHERE coins_price = 0 AND tickets_price = 0) AND "
            "(account_id, item_id) NOT IN (SELECT account_id, item_id FROM temp.moved_souvenirs)");
        db.Execute("DROP TABLE temp.moved_souvenirs");
      }
      if (version < 7) {
        for (const char* statement : kTravelSchema) db.Execute(statement);
        LoadTravel(db, seed_dir);
      }
      if (version >= 6 && version < 9) {
        AddMissingColumns(db, "items", kItemColumnsV9);
        // The flight card takes the second bag's id; whoever owns the bag
        // keeps it under its new one.
        const bool bagHere =
            !db.Query("SELECT 1 FROM items WHERE id = ? AND kind = 'backpack'", {kOldBagId})
                 .empty();
        if (bagHere && !db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                                 "'granted_items'")
                            .empty())
          db.Execute("UPDATE granted_items SET item_id = ? WHERE item_id = ?", {kBagId, kOldBagId});
        if (bagHere) db.Execute("DELETE FROM items WHERE id = ?", {kOldBagId});
        // Items players own stay as they are; the new ones join.
        LoadItems(db, seed_dir, "INSERT OR IGNORE");
      }
      if (version >= 7 && version < 9) {
        AddMissingColumns(db, "city_travel", kTravelColumnsV9);
        AddMissingColumns(db, "intro_tickets", kIntroColumnsV9);
      }
      if (version >= 7 && version < 10) LoadTravel(db, seed_dir);
      // The seed decides the catalogue's new columns; what players own stays.
      if (version >= 6 && version < 12) LoadItems(db, seed_dir);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(std::string("bad seed row: ") + e.what());
    }
    // Marks the file as holding a world, so a restart keeps its state.
    db.Execute("PRAGMA user_version = " + std::to_string(kWorldVersion));
    seeded = true;
  });
  SeedSights(db, seed_dir);
  return seeded;
}

}  // namespace backend
