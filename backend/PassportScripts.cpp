/*
 * Builds the passport page and the list of nationalities as JSON, reading the tables without
 * writing to them. Passport settles whose page is shown, the caller's or a listed friend's, and
 * then uses that owner for the cities, the progress and the statistics, all inside one
 * transaction. Stats compares the owner with the other players by passing sums from the tables to
 * Rating. Some keys are left out when there is nothing to tell, such as a most visited city, while
 * the ratings fall back to 1.
 */
#include "backend/PassportScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "backend/PadScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kStarsPerCity = PadScripts::kStarsPerCity;
// Limits the sights read for a city, and with them the souvenir keys PutProgress writes.
constexpr int kSightsPerCity = 3;

// The progress keys the passport reads, by goal kind.
constexpr std::pair<const char*, const char*> kProgressKeys[] = {
    {"SOUVENIRS", "souvenirs_completed"},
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
    {"STREET", "street"},
    {"BUY_SOUVENIR", "souvenir_bought"},
    {"SELL_SOUVENIR", "souvenir_sold"},
};

// A picture the seed names below the served images gets the server's base.
std::string Address(const std::string& base, const std::string& image) {
  // A full address passes through unchanged. An empty one stays empty, so a missing picture does
  // not turn into a link to the bare base.
  if (image.empty() || image.find("://") != std::string::npos) return image;
  return base + image;
}

// Turns a counter into 0 or 1: an absent, zero or negative one gives 0.
std::int64_t Flag(const PadScripts::Counters& c, const std::string& name) {
  const auto it = c.find(name);
  return it != c.end() && it->second > 0 ? 1 : 0;
}

// His progress in a visited city, as the star claim counts it.
void PutProgress(Json& l, const PadScripts::Counters& progress, const Json& sights) {
  // These goal kinds are not tied to a single star, so they pass 0 where the custom goals below
  // pass their star's number.
  for (const auto& [type, key] : kProgressKeys) l[key] = PadScripts::StarCount(progress, type, 0);
  for (int k = 1; k <= kStarsPerCity; ++k) {
    l["custom_star_" + std::to_string(k)] = PadScripts::StarCount(progress, "CUSTOM", k);
    l["star" + std::to_string(k) + "_claimed"] =
        Flag(progress, "star" + std::to_string(k) + "_claimed");
  }
  // The sights must already carry "order_number", so the caller fills them first.
  for (const auto& s : sights) {
    const std::string n = std::to_string(s["order_number"].get<std::int64_t>());
    l["souvenir_" + n] = Flag(progress, "souvenir_" + n);
    // The key sent and the counter read are spelled differently: for sight 2, "souvenir2_claimed"
    // comes from the counter "souvenir_2_claimed".
    l["souvenir" + n + "_claimed"] = Flag(progress, "souvenir_" + n + "_claimed");
  }
}

// A city's picture: its first sight's.
std::string CityImage(Database& db, const std::string& base, std::int64_t city) {
  // A city without sights gives an empty string, so PutCity still writes the picture's key, but
  // with no address.
  const auto rows =
      db.Query("SELECT image FROM sights WHERE city_id = ? ORDER BY order_number LIMIT 1", {city});
  return rows.empty() ? std::string() : Address(base, Text(rows[0], "image"));
}

// Puts a notable city's name and picture under key; nothing for none.
void PutCity(Json& stats, const std::string& key, Database& db, const std::string& base,
             const std::vector<Database::Row>& rows) {
  // Both keys are left out together, so a name is not sent without its picture key.
  if (rows.empty()) return;
  stats[key] = Text(rows[0], "name");
  stats[key + "_image_url"] = CityImage(db, base, Number(rows[0], "id"));
}

// The city where a counter of his is highest; none before he has any.
std::vector<Database::Row> TopCity(Database& db, std::int64_t account, const char* counter) {
  // Equal counts go to the lower city id, which keeps the answer the same from one request to the
  // next.
  return db.Query(
      "SELECT c.id AS id, c.name AS name FROM city_counters k JOIN cities c ON c.id = k.city_id "
      "WHERE k.account_id = ? AND k.counter = ? AND k.value > 0 ORDER BY k.value DESC, c.id LIMIT "
      "1",
      {account, counter});
}

// The city of his best (or worst) diploma streak.
std::vector<Database::Row> KnowledgeCity(Database& db, std::int64_t account, bool best) {
  // A city counts by its highest streak. The sort direction cannot be bound as a value, so it is
  // one of two fixed words put into the text. With diplomas from one city alone, that city is both
  // best and worst.
  return db.Query(std::string("SELECT c.id AS id, c.name AS name FROM city_diplomas d JOIN cities "
                              "c ON c.id = d.city_id WHERE d.account_id = ? GROUP BY c.id ORDER BY "
                              "MAX(d.max_streak) ") +
                      (best ? "DESC" : "ASC") + ", c.id LIMIT 1",
                  {account});
}

// The transports of "travel_type_id", as the statistics name them.
constexpr const char* kTransports[] = {"", "FLIGHT", "TRAIN", "BOAT", "BUS"};

// His amount against the mean of every player who has any, rounded to
// hundredths; 1 while nobody has any.
double Rating(std::int64_t mine, std::int64_t total, std::int64_t players) {
  // Also keeps the division below from dividing by zero.
  if (total <= 0 || players <= 0) return 1;
  // Multiplying by the players before dividing by the total is the same as dividing by the mean:
  // 30 out of 100 among 4 players is 30 against 25, so 1.2. Working in double keeps the fraction
  // and avoids integer overflow in the product.
  const double ratio =
      static_cast<double>(mine) * static_cast<double>(players) / static_cast<double>(total);
  return std::round(ratio * 100) / 100;
}

// The inner query first sums each player's counter over all cities, then HAVING drops players
// without any, so they do not pull the mean down. A player with none himself gets 0 as soon as
// somebody else has some.
double CounterRating(Database& db, std::int64_t account, const char* counter) {
  const auto all = db.Query(
      "SELECT COALESCE(SUM(v), 0) AS total, COUNT(*) AS players, COALESCE(SUM(CASE WHEN a = ? "
      "THEN v END), 0) AS mine FROM (SELECT account_id AS a, SUM(value) AS v FROM city_counters "
      "WHERE counter = ? GROUP BY account_id HAVING SUM(value) > 0)",
      {account, counter});
  return Rating(Number(all.at(0), "mine"), Number(all.at(0), "total"),
                Number(all.at(0), "players"));
}

double TripRating(Database& db, std::int64_t account, std::int64_t transport) {
  // Each used ticket counts as one trip. The comparison inside SUM yields 1 for his tickets and 0
  // for others; COALESCE covers the case of no tickets, where SUM gives null.
  const auto all = db.Query(
      "SELECT COUNT(*) AS total, COUNT(DISTINCT account_id) AS players, COALESCE(SUM(account_id "
      "= ?), 0) AS mine FROM travel_tickets WHERE travel_type_id = ? AND used_at IS NOT NULL",
      {account, transport});
  return Rating(Number(all.at(0), "mine"), Number(all.at(0), "total"),
                Number(all.at(0), "players"));
}

// His share of right street answers against everyone's.
double CorrectRating(Database& db, std::int64_t account) {
  // The bound values follow the order of the question marks, so the account is added exactly when
  // its condition is.
  const auto sum = [&](const char* counter, bool onlyHis) {
    const auto rows = db.Query(
        std::string("SELECT COALESCE(SUM(value), 0) AS n FROM city_counters WHERE counter = ?") +
            (onlyHis ? " AND account_id = ?" : ""),
        onlyHis ? std::vector<Database::Value>{counter, account}
                : std::vector<Database::Value>{counter});
    return Number(rows.at(0), "n");
  };
  const std::int64_t right = sum("single_questions", true);
  const std::int64_t wrong = sum("single_questions_wrong", true);
  const std::int64_t allRight = sum("single_questions", false);
  const std::int64_t allWrong = sum("single_questions_wrong", false);
  // Either zero would leave a share without a denominator. Otherwise both shares are
  // cross-multiplied, and one player makes Rating a plain ratio: 8 right and 2 wrong against 60
  // and 40 overall gives 800 over 600, so 1.33.
  if (right + wrong == 0 || allRight == 0) return 1;
  // mine / everyone's, both as shares of answers given.
  return Rating(right * (allRight + allWrong), allRight * (right + wrong), 1);
}

// The statistics page's object, from his own records.
Json Stats(Database& db, const std::string& base, std::int64_t owner) {
  Json stats = Json::object();
  // Just used tickets count, and a tie goes to the lower type number.
  const auto transport = db.Query(
      "SELECT travel_type_id AS t FROM travel_tickets WHERE account_id = ? AND used_at IS NOT "
      "NULL GROUP BY travel_type_id ORDER BY COUNT(*) DESC, travel_type_id LIMIT 1",
      {owner});
  if (!transport.empty()) {
    const std::int64_t t = Number(transport[0], "t");
    // The range matches the named entries of kTransports; index 0 is an empty placeholder and
    // anything beyond 4 would read past the array. Another type leaves the key out.
    if (t >= 1 && t <= 4) stats["favorite_transport_type"] = kTransports[t];
  }
  PutCity(stats, "most_visited", db, base, TopCity(db, owner, "visits"));
  PutCity(stats, "best_knowledge", db, base, KnowledgeCity(db, owner, true));
  PutCity(stats, "least_knowledge", db, base, KnowledgeCity(db, owner, false));
  PutCity(stats, "most_days", db, base, TopCity(db, owner, "days"));
  PutCity(stats, "most_earned", db, base, TopCity(db, owner, "earned"));
  stats["correct_stat"] = CorrectRating(db, owner);
  stats["job_stat"] = CounterRating(db, owner, "jobs");
  stats["1_star_stat"] = CounterRating(db, owner, "hotel_1");
  stats["3_star_stat"] = CounterRating(db, owner, "hotel_3");
  stats["5_star_stat"] = CounterRating(db, owner, "hotel_5");
  stats["street_stat"] = CounterRating(db, owner, "street");
  // The numbers are the positions in kTransports. A train can be the favourite transport but gets
  // no rating here.
  stats["flight_stat"] = TripRating(db, owner, 1);
  stats["boat_stat"] = TripRating(db, owner, 3);
  stats["bus_stat"] = TripRating(db, owner, 4);
  return stats;
}

}  // namespace

PassportScripts::PassportScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, PassportScripts::Handler>> PassportScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Both handlers share this one object and keep it alive; it in turn holds references to the
  // database and the accounts, which must outlive the handlers.
  auto self = std::make_shared<PassportScripts>(db, accounts);
  return {
      {kPassportScript, [self](const ScriptCall& call) { return self->Passport(call); }},
      {kNationalitiesScript, [self](const ScriptCall& call) { return self->Nationalities(call); }}};
}

Reply PassportScripts::Nationalities(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  struct Nationality {
    std::int64_t id;
    const char* en;
    const char* de;
  };
  // The passport's picker opens at 52 while none is chosen.
  static constexpr Nationality kNationalities[] = {
      {1, "American", "Amerikanisch"},    {7, "Australian", "Australisch"},
      {14, "Brazilian", "Brasilianisch"}, {19, "British", "Britisch"},
      {23, "Canadian", "Kanadisch"},      {31, "Danish", "Dänisch"},
      {36, "Dutch", "Niederländisch"},    {40, "Finnish", "Finnisch"},
      {41, "French", "Französisch"},      {44, "German", "Deutsch"},
      {48, "Italian", "Italienisch"},     {50, "Japanese", "Japanisch"},
      {52, "Norwegian", "Norwegisch"},    {61, "Portuguese", "Portugiesisch"},
      {68, "Spanish", "Spanisch"},        {70, "Swedish", "Schwedisch"},
  };
  const auto rows = db_.Query("SELECT locale_code FROM accounts WHERE id = ?", {caller->account});
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix: "de"
  // and "de_AT" give German. Any other code, or an account without a row, gives English.
  const bool german = !rows.empty() && Text(rows[0], "locale_code").rfind("de", 0) == 0;
  Json list = Json::array();
  for (const Nationality& n : kNationalities)
    list.push_back({{"id", n.id}, {"local_name", german ? n.de : n.en}});
  return Done(list);
}

// Without a friend field the page is the caller's own. The lookups run in a transaction whose
// callback cannot return a reply, so a refusal is noted there and answered afterwards.
Reply PassportScripts::Passport(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  // This refers into found, which therefore has to stay in place until the end of the method.
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto friendId = call.Field(kFriendField);
  if (friendId && !IsSocialId(*friendId)) return Refuse(AccountScripts::kCodeBadFields);

  Json data;
  std::optional<int> refusal;
  db_.Transaction([&] {
    std::int64_t owner = caller.account;
    if (friendId) {
      // Only a friend his own network lists: the id sent is his word.
      const auto own =
          db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                    {AccountScripts::kFacebook, caller.account});
      const auto theirs =
          db_.Query("SELECT account_id FROM social_links WHERE network = ? AND external_id = ?",
                    {AccountScripts::kFacebook, *friendId});
      bool listed = false;
      // A caller without a linked account has no list to look in, so listed stays false and the
      // request is refused below.
      if (!own.empty())
        for (const std::string& id :
             accounts_.FriendsOf(AccountScripts::kFacebook, Text(own[0], "external_id")))
          listed = listed || id == *friendId;
      // A person who is not on the list and one without a linked account here get the same answer.
      // The check must come before owner is set, because everything after it reads that owner's
      // data.
      if (!listed || theirs.empty()) {
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      owner = Number(theirs[0], "account_id");
    }
    const auto account = db_.Query(
        "SELECT name, username, email, stars, current_city_id FROM accounts WHERE id = ?", {owner});
    if (account.empty()) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // For his own page the city comes from the caller already found; for a friend it is read from
    // the friend's account row.
    const std::int64_t here =
        owner == caller.account ? caller.currentCity : Number(account[0], "current_city_id");
    // The current city counts as visited even without a row in visited_cities, and the set absorbs
    // it when there is one.
    std::set<std::int64_t> visited{here};
    for (const auto& row :
         db_.Query("SELECT city_id FROM visited_cities WHERE account_id = ?", {owner}))
      visited.insert(Number(row, "city_id"));

    Json locations = Json::array();
    // The join lists just cities that have a city_travel row, from the fewest stars required
    // upwards.
    for (const auto& city : db_.Query(
             "SELECT c.id AS id, c.name AS name, t.stars_required AS stars_required, "
             "t.coming_soon AS coming_soon, t.unlock_price AS unlock_price FROM city_travel t "
             "JOIN cities c ON c.id = t.city_id ORDER BY t.stars_required, c.id")) {
      const std::int64_t id = Number(city, "id");
      const bool been = visited.count(id) > 0;
      Json l;
      l["id"] = id;
      l["name"] = Text(city, "name");
      l["visited"] = been ? 1 : 0;
      l["coming_soon"] = Number(city, "coming_soon") != 0 ? 1 : 0;
      l["stars_required"] = Number(city, "stars_required");
      l["unlock_price"] = Number(city, "unlock_price");
      Json sights = Json::array();
      for (const auto& s :
           db_.Query("SELECT order_number, name, image FROM sights WHERE city_id = ? ORDER BY "
                     "order_number LIMIT ?",
                     {id, std::int64_t{kSightsPerCity}}))
        sights.push_back({{"order_number", Number(s, "order_number")},
                          {"name", Text(s, "name")},
                          {"image_url", Address(accounts_.BaseUrl(), Text(s, "image"))}});
      // This has to run before the sights are moved into l on the next line, since it reads their
      // numbers. Cities not visited get no progress keys at all, not zeros.
      if (been) PutProgress(l, PadScripts::CityProgress(db_, owner, id), sights);
      l["souvenirs"] = std::move(sights);
      l["stars"] = PadScripts::StarGoals(db_, id);
      locations.push_back(std::move(l));
    }

    Json user;
    // Without a linked account the key is left out, so the client has to expect it missing.
    if (const auto link =
            db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                      {AccountScripts::kFacebook, owner});
        !link.empty())
      user["facebook_id"] = Text(link[0], "external_id");
    user["name"] = Text(account[0], "name");
    user["username"] = Text(account[0], "username");
    // A friend's address is his own.
    user["email"] = owner == caller.account ? Text(account[0], "email") : std::string();
    user["stars"] = Number(account[0], "stars");
    // Counts every goal in the table, for all cities, whereas "stars" above is the owner's own
    // number.
    user["total_stars"] = Number(db_.Query("SELECT COUNT(*) AS n FROM star_goals").at(0), "n");
    user["location_id"] = here;
    user["stats"] = Stats(db_, accounts_.BaseUrl(), owner);
    // Filled at the very end, so a refusal on the way leaves data untouched.
    data["locations"] = std::move(locations);
    data["user"] = std::move(user);
  });
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
