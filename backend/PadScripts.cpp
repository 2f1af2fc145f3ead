/*
 * Serves the Pad: a view of a city with its star goals, extra tasks, news and quest characters,
 * and the claims that pay for progress there. Progress is a map of city counters with completed
 * sights laid over them; Count turns it into the number a goal is measured by, and view and claims
 * share it so that they agree. Extra tasks come in groups opened one after another and count from
 * a baseline taken when their group starts. Claims check and write in one transaction and leave a
 * counter or a row behind, which is what refuses a second claim.
 */
#include "backend/PadScripts.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "backend/CityScripts.h"
#include "backend/InviteScripts.h"
#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// pad_news comes before pad_news_likes, which refers to it. The composite primary keys carry rules
// the methods lean on: one group row per player and city, one claim per player and task, one like
// per player and item. An INSERT OR IGNORE on them that adds no row tells a method the thing was
// done before.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS pad_extra_stars (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL,
         extra_order INTEGER NOT NULL CHECK (extra_order >= 1),
         name TEXT NOT NULL,
         description TEXT NOT NULL,
         star_type TEXT NOT NULL,
         star_value INTEGER NOT NULL CHECK (star_value >= 0),
         coins_gained INTEGER NOT NULL CHECK (coins_gained >= 0),
         tickets_gained INTEGER NOT NULL CHECK (tickets_gained >= 0)))",
    // One row a player and city once he has started its extra tasks.
    R"(CREATE TABLE IF NOT EXISTS pad_extra_groups (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         group_number INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id)))",
    R"(CREATE TABLE IF NOT EXISTS pad_extra_claims (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         extra_star_id INTEGER NOT NULL,
         claimed_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, extra_star_id)))",
    // His counters in a city when its current group of extra tasks started:
    // a task counts from there. One row a counter, replaced at each start.
    R"(CREATE TABLE IF NOT EXISTS pad_extra_baselines (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         counter TEXT NOT NULL,
         value INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id, counter)))",
    R"(CREATE TABLE IF NOT EXISTS pad_news (
         id INTEGER PRIMARY KEY,
         title TEXT NOT NULL,
         text TEXT NOT NULL,
         image_url TEXT NOT NULL,
         created INTEGER NOT NULL,
         likes INTEGER NOT NULL CHECK (likes >= 0)))",
    // One row a player and item he likes: bounded by the news there are.
    R"(CREATE TABLE IF NOT EXISTS pad_news_likes (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         news_id INTEGER NOT NULL REFERENCES pad_news(id),
         PRIMARY KEY (account_id, news_id)))",
};

// The names the star goals show, by what they count.
const std::map<std::string, std::pair<const char*, const char*>> kStarTexts = {
    {"SINGLE_QUESTIONS", {"Answer street questions ([0]/[1])", "Answer [1] street questions."}},
    {"JOBS", {"Do jobs ([0]/[1])", "Do [1] jobs in this city."}},
    {"DAYS", {"Spend days here ([0]/[1])", "Spend [1] days in this city."}},
    {"EARNED", {"Earn coins ([0]/[1])", "Earn [1] coins in this city."}},
    {"SPENT", {"Spend coins ([0]/[1])", "Spend [1] coins in this city."}},
    {"SOUVENIRS", {"Win souvenirs ([0]/[1])", "Win the souvenirs of [1] sights."}},
    {"STREET", {"Sleep on the street ([0]/[1])", "Sleep [1] nights on the street."}},
};

// The counter names the Pad's city object uses, beside those of the
// stored counters where they differ.
constexpr std::pair<const char*, const char*> kPadCounters[] = {
    {"single_questions", "single_questions"},
    {"jobs", "jobs"},
    {"days", "days"},
    {"earned", "earned"},
    {"job_chain_jobs", "job_chain_jobs"},
    {"spent", "spent"},
    {"street", "street"},
    {"hotel_1", "hotel_1"},
    {"hotel_3", "hotel_3"},
    {"hotel_5", "hotel_5"},
    {"guitar_tickets", "guitar_tickets"},
};
// Counters that Pad shows as 1 or 0 under their own names. The star names must match what
// StarClaimedCounter builds, or a claimed star would show as open.
constexpr const char* kPadFlags[] = {
    "souvenir_sold", "souvenir_bought", "souvenir_1",    "souvenir_2",    "souvenir_3",
    "custom_star_1", "custom_star_2",   "custom_star_3", "custom_star_4", "custom_star_5",
    "star1_claimed", "star2_claimed",   "star3_claimed", "star4_claimed", "star5_claimed",
};

using Counters = std::map<std::string, std::int64_t>;

// A counter that was not stored has no entry, so read the map through Get or Flag, which take that
// as 0. The claim marks of stars and souvenirs are among these counters.
Counters CityCounters(Database& db, std::int64_t account, std::int64_t city) {
  Counters counters;
  for (const auto& row :
       db.Query("SELECT counter, value FROM city_counters WHERE account_id = ? AND city_id = ?",
                {account, city}))
    counters[Text(row, "counter")] = Number(row, "value");
  return counters;
}

// With the sights he completed there: the sight quiz records those, the
// souvenir flags follow them.
Counters CityProgress(Database& db, std::int64_t account, std::int64_t city) {
  Counters counters = CityCounters(db, account, city);
  for (const auto& row :
       db.Query("SELECT s.order_number AS n FROM sights s JOIN sight_completions c ON "
                "c.sight_id = s.id AND c.account_id = ? WHERE s.city_id = ?",
                {account, city})) {
    // operator[] adds a missing flag as 0, which is then raised to 1; a higher stored value is
    // kept. A completed sight with order number 2 sets souvenir_2, while souvenir_2_claimed stays
    // as stored.
    std::int64_t& flag = counters["souvenir_" + std::to_string(Number(row, "n"))];
    if (flag < 1) flag = 1;
  }
  return counters;
}

// What he did since the baseline.
Counters Since(const Counters& now, const Counters& baseline) {
  // 500 earned now and 320 in the baseline give 180. A counter missing from the baseline was
  // missing when the group started, so its full value counts. The floor at 0 covers a counter that
  // has gone down. Flags are subtracted as well: souvenir_1 at 1 in both gives 0, so a souvenir
  // won before the group started doesn't help its tasks.
  Counters done = now;
  for (auto& [name, value] : done) {
    const auto it = baseline.find(name);
    if (it != baseline.end()) value = std::max<std::int64_t>(0, value - it->second);
  }
  return done;
}

// Empty until a group was started in that city; Since then leaves the counters as they are.
Counters Baseline(Database& db, std::int64_t account, std::int64_t city) {
  Counters counters;
  for (const auto& row : db.Query(
           "SELECT counter, value FROM pad_extra_baselines WHERE account_id = ? AND city_id = ?",
           {account, city}))
    counters[Text(row, "counter")] = Number(row, "value");
  return counters;
}

// A group starts now: its tasks count from his counters of this moment.
void TakeBaseline(Database& db, std::int64_t account, std::int64_t city) {
  // The old rows go first, as the primary key would refuse a second value for the same counter.
  // Callers run this inside their transaction, so a failure can't leave the player with half a
  // baseline.
  db.Execute("DELETE FROM pad_extra_baselines WHERE account_id = ? AND city_id = ?",
             {account, city});
  // Taken from CityProgress and not from the stored counters alone, so the souvenir flags that
  // follow from sights are subtracted later too.
  for (const auto& [name, value] : CityProgress(db, account, city))
    db.Execute(
        "INSERT INTO pad_extra_baselines (account_id, city_id, counter, value) VALUES (?, ?, ?, ?)",
        {account, city, name, value});
}

// Uses find, since operator[] would add entries and can't be used on a const map.
std::int64_t Get(const Counters& counters, const std::string& name) {
  const auto it = counters.find(name);
  return it == counters.end() ? 0 : it->second;
}

bool Flag(const Counters& counters, const std::string& name) { return Get(counters, name) > 0; }

// What a goal of that type counts, as the Pad reads it.
std::int64_t Count(const Counters& c, const std::string& type, std::int64_t star) {
  // Types that map straight to one counter. The types handled after this table are made from flags
  // and need their own branches.
  static const std::map<std::string, const char*> kByType = {
      {"JOBS", "jobs"},
      {"SINGLE_QUESTIONS", "single_questions"},
      {"DAYS", "days"},
      {"EARNED", "earned"},
      {"SPENT", "spent"},
      {"GUITAR", "guitar_tickets"},
      {"JOB_CHAIN", "job_chain_jobs"},
      {"HOTEL_1", "hotel_1"},
      {"HOTEL_3", "hotel_3"},
      {"HOTEL_5", "hotel_5"},
      {"STREET", "street"}};
  if (const auto it = kByType.find(type); it != kByType.end()) return Get(c, it->second);
  // From 0 to 3: a won souvenir adds one, however high its counter is.
  if (type == "SOUVENIRS")
    return int{Flag(c, "souvenir_1")} + int{Flag(c, "souvenir_2")} + int{Flag(c, "souvenir_3")};
  if (type == "BUY_SOUVENIR") return Flag(c, "souvenir_bought") ? 1 : 0;
  if (type == "SELL_SOUVENIR") return Flag(c, "souvenir_sold") ? 1 : 0;
  // Star 3 of type CUSTOM reads custom_star_3. Extra tasks pass star 0, so this type counts 0 for
  // them.
  if (type == "CUSTOM" && star >= 1 && star <= 5)
    return Flag(c, "custom_star_" + std::to_string(star)) ? 1 : 0;
  // An unknown type counts 0, so a goal of such a type with a value above 0 can't be claimed.
  return 0;
}

// Testing and writing a star's claim both take the counter name from here, so they can't drift
// apart: star 3 gives "star3_claimed".
std::string StarClaimedCounter(std::int64_t star) {
  return "star" + std::to_string(star) + "_claimed";
}

// The current city counts as visited even without a visited_cities row, and the query is skipped
// for it.
bool Visited(Database& db, const AccountScripts::Caller& caller, std::int64_t city) {
  return city == caller.currentCity ||
         !db.Query("SELECT 1 FROM visited_cities WHERE account_id = ? AND city_id = ?",
                   {caller.account, city})
              .empty();
}

// His current group of extra tasks there; 0 before he started them.
std::int64_t CurrentGroup(Database& db, std::int64_t account, std::int64_t city) {
  const auto rows =
      db.Query("SELECT group_number FROM pad_extra_groups WHERE account_id = ? AND city_id = ?",
               {account, city});
  return rows.empty() ? 0 : Number(rows[0], "group_number");
}

// The claim marks don't depend on sights, so callers pass the plain CityCounters and save the
// sight query.
int ClaimedStars(const Counters& c) {
  int n = 0;
  for (int s = 1; s <= PadScripts::kStarsPerCity; ++s) n += Flag(c, StarClaimedCounter(s)) ? 1 : 0;
  return n;
}

// Makes the wallet on the first payment and adds to it later. Adding to an existing wallet stops
// at kMaxTickets: one ticket below it, a payment of 3 adds 1.
void AddTickets(Database& db, std::int64_t account, std::int64_t tickets) {
  db.Execute(
      "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
      {account, tickets, RewardScripts::kMaxTickets});
}

// The common opening of the calls: either a finished refusal to return or the caller. The methods
// keep the result non-const so that they can move the Reply out.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

// Throws instead of falling back to a default, so a seed row with a missing or wrongly typed field
// stops the start. 2.0 and "2" are refused too, and a row that is not an object has no such key
// and ends the same way.
std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("pad extra stars seed: \"") + key +
                             "\" must be a whole number");
  return it->get<std::int64_t>();
}

std::string SeedText(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_string())
    throw std::runtime_error(std::string("pad extra stars seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

// Adds the news items the file has and the table lacks; no file adds none.
void SeedNews(Database& db, const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  // With exceptions switched off, broken JSON gives a discarded value. That is not an array, so it
  // meets the same error as a file of the wrong shape.
  const auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) throw std::runtime_error("unreadable seed file " + file.string());
  // A bad row throws out of the transaction and takes back the rows before it, so no half-read
  // file is kept. An id already stored is skipped, so a text edited in the file doesn't change the
  // stored item.
  db.Transaction([&] {
    for (const auto& r : rows)
      db.Execute(
          "INSERT OR IGNORE INTO pad_news (id, title, text, image_url, created, likes) VALUES (?, "
          "?, ?, ?, ?, ?)",
          {SeedNumber(r, "id"), SeedText(r, "title"), SeedText(r, "text"), SeedText(r, "image_url"),
           SeedNumber(r, "created"), SeedNumber(r, "likes")});
  });
}

// The shown likes are the item's own number plus the players' likes: 120 in pad_news and 3 like
// rows make 123. A like therefore adds a row and leaves pad_news as it is. The highest ids come
// first, up to kNewsShown.
Json News(Database& db, std::int64_t account) {
  Json news = Json::array();
  for (const auto& n : db.Query(
           "SELECT n.*, (SELECT COUNT(*) FROM pad_news_likes l WHERE l.news_id = n.id) AS "
           "liked_by, "
           "EXISTS (SELECT 1 FROM pad_news_likes l WHERE l.news_id = n.id AND l.account_id = ?) "
           "AS liked FROM pad_news n ORDER BY n.id DESC LIMIT ?",
           {account, std::int64_t{PadScripts::kNewsShown}}))
    news.push_back({{"id", Number(n, "id")},
                    {"likes", Number(n, "likes") + Number(n, "liked_by")},
                    {"liked", Number(n, "liked") != 0 ? 1 : 0},
                    {"title", Text(n, "title")},
                    {"text", Text(n, "text")},
                    {"image_url", Text(n, "image_url")},
                    {"created", Number(n, "created")}});
  return news;
}

// The characters of the quests that start in the city: the pickup and the
// drop-off are the quest's one character.
Json QuestCharacters(Database& db, std::int64_t account, std::int64_t city) {
  Json characters = Json::array();
  // The account is tested in the join and not in WHERE, so quests he has not accepted still come
  // out, with both marks 0.
  for (const auto& q : db.Query(
           "SELECT q.id AS id, q.character AS character, q.character_image_url AS image, "
           "u.accepted_at IS NOT NULL AS met, u.completed_at IS NOT NULL AS completed FROM quests "
           "q LEFT JOIN user_quests u ON u.quest_id = q.id AND u.account_id = ? WHERE "
           "q.pickup_city_id = ? ORDER BY q.id",
           {account, city})) {
    // An accepted quest is active until it is completed, so at most one of the two marks is 1.
    const bool completed = Number(q, "completed") != 0;
    const bool active = Number(q, "met") != 0 && !completed;
    characters.push_back({{"id", Number(q, "id")},
                          {"pickup_character", Text(q, "character")},
                          {"pickup_character_image_url", Text(q, "image")},
                          {"dropoff_character", Text(q, "character")},
                          {"dropoff_character_image_url", Text(q, "image")},
                          {"completed", completed ? 1 : 0},
                          {"active", active ? 1 : 0}});
  }
  return characters;
}

}  // namespace

// The news go in before the extra stars because a missing extra stars file returns from the
// constructor at once, which would skip anything after it. The tables have to exist before either.
PadScripts::PadScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
  // An empty path selects the directory fixed at build time; a caller may pass another to bring
  // its own seed files.
  const auto dir = seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir;
  SeedNews(db_, dir / kNewsFile);
  const auto file = dir / kExtraStarsFile;
  std::ifstream in(file);
  if (!in) return;
  const auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) throw std::runtime_error("unreadable seed file " + file.string());
  // A task whose id is stored already is left as it is, so a changed reward in the file doesn't
  // reach an existing row. A bad row undoes the tasks added in this run, though not the news,
  // which went in with a transaction of their own.
  db_.Transaction([&] {
    for (const auto& r : rows)
      db_.Execute(
          "INSERT OR IGNORE INTO pad_extra_stars (id, city_id, extra_order, name, description, "
          "star_type, star_value, coins_gained, tickets_gained) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {SeedNumber(r, "id"), SeedNumber(r, "city_id"), SeedNumber(r, "extra_order"),
           SeedText(r, "name"), SeedText(r, "description"), SeedText(r, "star_type"),
           SeedNumber(r, "star_value"), SeedNumber(r, "coins_gained"),
           SeedNumber(r, "tickets_gained")});
  });
}

PadScripts::Counters PadScripts::CityProgress(Database& db, std::int64_t account,
                                              std::int64_t city) {
  // The backend:: prefix picks the free function; without it the name would find this member,
  // which would call itself without end.
  return backend::CityProgress(db, account, city);
}

// star matters to the CUSTOM type alone; the other types count the same for any star.
std::int64_t PadScripts::StarCount(const Counters& progress, const std::string& type,
                                   std::int64_t star) {
  return Count(progress, type, star);
}

nlohmann::ordered_json PadScripts::StarGoals(Database& db, std::int64_t city) {
  Json stars = Json::array();
  for (const auto& g : db.Query(
           "SELECT star, star_type, star_value FROM star_goals WHERE city_id = ? ORDER BY star",
           {city})) {
    const std::string type = Text(g, "star_type");
    // A type without an entry shows its raw name and an empty description. The [0] and [1] marks
    // in the texts go out unfilled.
    const auto texts = kStarTexts.find(type);
    // City 12 and star 3 give id 123. The ids stay distinct as long as star numbers stay below 10.
    stars.push_back({{"id", city * 10 + Number(g, "star")},
                     {"location_id", city},
                     {"star", Number(g, "star")},
                     {"name", texts == kStarTexts.end() ? type : texts->second.first},
                     {"description", texts == kStarTexts.end() ? "" : texts->second.second},
                     {"star_type", type},
                     {"star_value", Number(g, "star_value")}});
  }
  return stars;
}

std::vector<std::pair<std::string, PadScripts::Handler>> PadScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // The constructor runs the seeding here, once for all handlers, and can throw. The handlers
  // share the object, which lives until the last of them is gone.
  auto self = std::make_shared<PadScripts>(db, accounts, seedDir);
  auto bind = [self](Reply (PadScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kPadScript, bind(&PadScripts::Pad)},
          {kClaimStarScript, bind(&PadScripts::ClaimStar)},
          {kClaimExtraStarScript, bind(&PadScripts::ClaimExtraStar)},
          {kStartExtraStarsScript, bind(&PadScripts::StartExtraStars)},
          {kLocationsScript, bind(&PadScripts::Locations)},
          {kClaimSouvenirScript, bind(&PadScripts::ClaimSouvenir)},
          {kLikeNewsScript, bind(&PadScripts::LikeNews)},
          {kUnlikeNewsScript, bind(&PadScripts::UnlikeNews)}};
}

// Shows his current city unless "location_id" names another. Any city in the table can be looked
// at, but one he has not visited comes without progress: its counters are empty and its group is
// 0.
Reply PadScripts::Pad(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  std::int64_t city = caller.currentCity;
  if (call.Field("location_id")) {
    // A bad id is refused instead of falling back to the current city, which would answer with a
    // page he didn't ask for.
    const auto asked = NumberField(call, "location_id", 1, CityScripts::kMaxCityId);
    if (!asked) return Refuse(AccountScripts::kCodeBadFields);
    city = *asked;
  }
  Json data;
  std::optional<int> refusal;
  // The reads share one transaction, so the counters, baseline, group and claims in the reply
  // belong to the same moment.
  db_.Transaction([&] {
    const auto cities = db_.Query("SELECT id, name FROM cities WHERE id = ?", {city});
    if (cities.empty()) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const bool visited = Visited(db_, caller, city);
    Json location{{"id", city},
                  {"name", Text(cities[0], "name")},
                  {"pad_image_url", ""},
                  {"visited", visited ? 1 : 0}};
    const Counters counters = visited ? CityProgress(db_, caller.account, city) : Counters{};
    // The city's own members show the full counters; the extra tasks below show what was done
    // since their group started.
    const Counters sinceStart =
        visited ? Since(counters, Baseline(db_, caller.account, city)) : Counters{};
    const std::int64_t group = visited ? CurrentGroup(db_, caller.account, city) : 0;
    if (visited) {
      // Group 1 is named even before he has started it. The "started" mark of its tasks still
      // stays 0, as that is worked out from the true group number.
      location["extra_stars_group"] = group > 0 ? group : 1;
      for (const auto& [member, counter] : kPadCounters) location[member] = Get(counters, counter);
      for (const char* flag : kPadFlags) location[flag] = Flag(counters, flag) ? 1 : 0;
      for (int i = 1; i <= 3; ++i)
        location["souvenir" + std::to_string(i) + "_claimed"] =
            Flag(counters, "souvenir_" + std::to_string(i) + "_claimed") ? 1 : 0;
    }
    location["stars"] = StarGoals(db_, city);
    Json extras = Json::array();
    for (const auto& e : db_.Query(
             "SELECT e.*, c.claimed_at IS NOT NULL AS claimed FROM pad_extra_stars e LEFT JOIN "
             "pad_extra_claims c ON c.extra_star_id = e.id AND c.account_id = ? "
             "WHERE e.city_id = ? ORDER BY e.extra_order, e.id",
             {caller.account, city})) {
      const std::int64_t order = Number(e, "extra_order");
      // In group 2 the tasks of orders 1 and 2 are started and those of order 3 are not. There is
      // one baseline per city, that of the current group, so the user_value of a task from an
      // earlier group counts from the newer start as well.
      extras.push_back({{"id", Number(e, "id")},
                        {"location_id", city},
                        {"extra_order", order},
                        {"name", Text(e, "name")},
                        {"description", Text(e, "description")},
                        {"star_type", Text(e, "star_type")},
                        {"star_value", Number(e, "star_value")},
                        {"user_value", Count(sinceStart, Text(e, "star_type"), 0)},
                        {"coins_gained", Number(e, "coins_gained")},
                        {"tickets_gained", Number(e, "tickets_gained")},
                        {"claimed", Number(e, "claimed") != 0 ? 1 : 0},
                        {"started", group > 0 && order <= group ? 1 : 0}});
    }
    location["extra_stars"] = std::move(extras);
    Json sights = Json::array();
    for (const auto& s : db_.Query(
             "SELECT id, order_number, name FROM sights WHERE city_id = ? ORDER BY order_number",
             {city}))
      sights.push_back({{"id", Number(s, "id")},
                        {"location_id", city},
                        {"order_number", Number(s, "order_number")},
                        {"name", Text(s, "name")},
                        {"sight_image_url", ""},
                        {"item_image_url", ""}});
    location["souvenirs"] = std::move(sights);
    data["location"] = std::move(location);
    data["news"] = News(db_, caller.account);
    data["invites"] = InviteScripts::Counts(db_, caller.account);
    data["quest_characters"] = QuestCharacters(db_, caller.account, city);
  });
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

// Pays a star once its goal is met. The claim mark, the star total and the tickets change in one
// transaction, so none of them can move without the others.
Reply PadScripts::ClaimStar(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto star = NumberField(call, "s", 1, kStarsPerCity);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!star || !city) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  Json unlocked;
  db_.Transaction([&] {
    const auto goal =
        db_.Query("SELECT star_type, star_value FROM star_goals WHERE city_id = ? AND star = ?",
                  {*city, *star});
    const Counters counters = CityProgress(db_, caller.account, *city);
    // goal.empty() stands first because goal[0] is read further on. The claim mark, set below, is
    // what turns a second claim away.
    if (goal.empty() || !Visited(db_, caller, *city) || Flag(counters, StarClaimedCounter(*star)) ||
        Count(counters, Text(goal[0], "star_type"), *star) < Number(goal[0], "star_value")) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    RewardScripts::AddCityCounter(db_, caller.account, *city, StarClaimedCounter(*star), 1);
    db_.Execute("UPDATE accounts SET stars = stars + 1 WHERE id = ?", {caller.account});
    AddTickets(db_, caller.account, kStarTickets);
    // The earned tickets are counted for the city he is in now, which may differ from the one
    // whose star he claims.
    RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                  kStarTickets);
    // Read after the update above, so the total includes this star.
    const std::int64_t stars = Number(
        db_.Query("SELECT stars FROM accounts WHERE id = ?", {caller.account}).at(0), "stars");
    // Equality finds a city that opens with this very star: a total of 7 finds one that needs 7
    // and passes over one that needs 6. Of several, the one with the lowest id is named.
    const auto opened = db_.Query(
        "SELECT c.id AS id, c.name AS name, t.stars_required AS stars_required FROM city_travel "
        "t JOIN cities c ON c.id = t.city_id WHERE t.stars_required = ? AND t.coming_soon = 0 "
        "ORDER BY c.id LIMIT 1",
        {stars});
    if (!opened.empty())
      unlocked = Json{{"id", Number(opened[0], "id")},
                      {"name", Text(opened[0], "name")},
                      {"stars_required", Number(opened[0], "stars_required")}};
  });
  if (refusal) return Refuse(*refusal);
  Json reply = Envelope(kStarTickets);
  // Still null when no city opened, and the field is then left out.
  if (!unlocked.is_null()) reply["unlocked_location"] = std::move(unlocked);
  return JsonReply(reply);
}

Reply PadScripts::StartExtraStars(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  db_.Transaction([&] {
    // He must have visited the city and claimed all its kStarsPerCity stars, and the first group
    // must hold a task, since an empty group could not be finished by a claim.
    if (!Visited(db_, caller, *city) ||
        ClaimedStars(CityCounters(db_, caller.account, *city)) < kStarsPerCity ||
        db_.Query("SELECT 1 FROM pad_extra_stars WHERE city_id = ? AND extra_order = 1", {*city})
            .empty()) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Once: a second start finds the row.
    if (db_.Execute("INSERT OR IGNORE INTO pad_extra_groups (account_id, city_id, group_number) "
                    "VALUES (?, ?, 1)",
                    {caller.account, *city}) == 0) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Comes after the insert has shown this to be the first start. A repeated call must not move
    // the baseline, or it would wipe out what he did since.
    TakeBaseline(db_, caller.account, *city);
  });
  if (refusal) return Refuse(*refusal);
  return Done();
}

// Pays one task of his current group and, when that was the group's last open task, moves him on
// to the next group with a new baseline.
Reply PadScripts::ClaimExtraStar(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto task = NumberField(call, "s", 1, kMaxExtraStarId);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!task || !city) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  bool groupDone = false;
  // A plain return from the lambda is enough while nothing is written. Once the claim row is in, a
  // refusal has to throw so that the transaction undoes it. The code is set before the throw, so
  // the catch has nothing left to do.
  try {
    db_.Transaction([&] {
      const auto rows =
          db_.Query("SELECT * FROM pad_extra_stars WHERE id = ? AND city_id = ?", {*task, *city});
      const std::int64_t group = CurrentGroup(db_, caller.account, *city);
      // A task of an earlier or later group fails the order comparison, even if its count would be
      // reached. rows.empty() goes first because rows[0] is read after it.
      if (rows.empty() || group == 0 || Number(rows[0], "extra_order") != group ||
          !Visited(db_, caller, *city) ||
          Count(
              Since(CityProgress(db_, caller.account, *city), Baseline(db_, caller.account, *city)),
              Text(rows[0], "star_type"), 0) < Number(rows[0], "star_value")) {
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      // The primary key allows one row per player and task, so 0 changed rows means he has claimed
      // it already. This comes before any payment.
      if (db_.Execute("INSERT OR IGNORE INTO pad_extra_claims (account_id, extra_star_id, "
                      "claimed_at) VALUES (?, ?, ?)",
                      {caller.account, *task, accounts_.Now()}) == 0) {
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      const std::int64_t coins = Number(rows[0], "coins_gained");
      const std::int64_t tickets = Number(rows[0], "tickets_gained");
      // A task that pays no coins skips PayCoins, so it can't be refused over them.
      if (coins > 0 && !RewardScripts::PayCoins(db_, accounts_, caller.account, coins)) {
        refusal = AccountScripts::kCodeNotAllowed;
        throw RolledBack{};  // undoes the claim
      }
      if (tickets > 0) {
        AddTickets(db_, caller.account, tickets);
        RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                      tickets);
      }
      // Asked after this claim was stored, so the claim counts. With two tasks in the group and
      // one claimed before, claiming the other leaves none open and the group is done.
      groupDone =
          db_.Query(
                 "SELECT 1 FROM pad_extra_stars e WHERE e.city_id = ? AND e.extra_order = ? "
                 "AND NOT EXISTS (SELECT 1 FROM pad_extra_claims c WHERE c.account_id = ? AND "
                 "c.extra_star_id = e.id)",
                 {*city, group, caller.account})
              .empty();
      // After the last group the number points to an order that no task has, so further claims
      // fail the order comparison above.
      if (groupDone)
        db_.Execute(
            "UPDATE pad_extra_groups SET group_number = group_number + 1 WHERE account_id = ? AND "
            "city_id = ?",
            {caller.account, *city});
      // The next group counts from this moment, so what he did for the finished one is not used
      // twice.
      if (groupDone) TakeBaseline(db_, caller.account, *city);
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  // Answers 1 when this claim finished the group and 0 when tasks of it are still open.
  return Done(groupDone ? 1 : 0);
}

Reply PadScripts::Locations(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  Json list = Json::array();
  db_.Transaction([&] {
    for (const auto& c : db_.Query("SELECT id, name FROM cities ORDER BY id")) {
      const std::int64_t city = Number(c, "id");
      const bool visited = Visited(db_, caller, city);
      // A city he has not visited gets 0 stars without its counters being read.
      list.push_back(
          {{"id", city},
           {"name", Text(c, "name")},
           {"stars", visited ? ClaimedStars(CityCounters(db_, caller.account, city)) : 0},
           {"visited", visited ? 1 : 0}});
    }
  });
  return Done(std::move(list));
}

// Pays tickets for a won souvenir, in the order of the sights. Being won and being paid are
// separate marks: souvenir_2 says he has it, souvenir_2_claimed that he was paid for it.
Reply PadScripts::ClaimSouvenir(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto order = NumberField(call, "s", 1, 3);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!order || !city) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  db_.Transaction([&] {
    const Counters progress = CityProgress(db_, caller.account, *city);
    auto claimed = [&](std::int64_t n) {
      return Flag(progress, "souvenir_" + std::to_string(n) + "_claimed");
    };
    bool earlierClaimed = true;
    // Souvenir 3 needs 1 and 2 claimed first. For souvenir 1 the loop doesn't run and the answer
    // stays true.
    for (std::int64_t n = 1; n < *order; ++n) earlierClaimed = earlierClaimed && claimed(n);
    if (!Visited(db_, caller, *city) || !earlierClaimed || claimed(*order) ||
        !Flag(progress, "souvenir_" + std::to_string(*order))) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Sets the mark that claimed() reads, so the next call for this souvenir is refused and the
    // one after it in order becomes open.
    RewardScripts::AddCityCounter(db_, caller.account, *city,
                                  "souvenir_" + std::to_string(*order) + "_claimed", 1);
    AddTickets(db_, caller.account, kSouvenirTickets);
    RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                  kSouvenirTickets);
  });
  if (refusal) return Refuse(*refusal);
  return Done(kSouvenirTickets);
}

Reply PadScripts::LikeNews(const ScriptCall& call) { return Like(call, true); }
Reply PadScripts::UnlikeNews(const ScriptCall& call) { return Like(call, false); }

// Repeating a call changes nothing more: the primary key makes a second like a no-op, and an
// unlike without a row deletes none. Both still answer success.
Reply PadScripts::Like(const ScriptCall& call, bool like) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto news = NumberField(call, "n", 1, kMaxNewsId);
  if (!news) return Refuse(AccountScripts::kCodeBadFields);
  bool exists = false;
  db_.Transaction([&] {
    // Looked up first so that an unknown id ends in a refusal; deleting a like for it would
    // otherwise pass as a success.
    exists = !db_.Query("SELECT 1 FROM pad_news WHERE id = ?", {*news}).empty();
    if (!exists) return;
    if (like)
      db_.Execute("INSERT OR IGNORE INTO pad_news_likes (account_id, news_id) VALUES (?, ?)",
                  {caller.account, *news});
    else
      db_.Execute("DELETE FROM pad_news_likes WHERE account_id = ? AND news_id = ?",
                  {caller.account, *news});
  });
  if (!exists) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done();
}

}  // namespace backend
