#include "backend/PassportScripts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "backend/PadScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kStarsPerCity = PadScripts::kStarsPerCity;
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
  if (image.empty() || image.find("://") != std::string::npos) return image;
  return base + image;
}

std::int64_t Flag(const PadScripts::Counters& c, const std::string& name) {
  const auto it = c.find(name);
  return it != c.end() && it->second > 0 ? 1 : 0;
}

// His progress in a visited city, as the star claim counts it.
void PutProgress(Json& l, const PadScripts::Counters& progress, const Json& sights) {
  for (const auto& [type, key] : kProgressKeys) l[key] = PadScripts::StarCount(progress, type, 0);
  for (int k = 1; k <= kStarsPerCity; ++k) {
    l["custom_star_" + std::to_string(k)] = PadScripts::StarCount(progress, "CUSTOM", k);
    l["star" + std::to_string(k) + "_claimed"] =
        Flag(progress, "star" + std::to_string(k) + "_claimed");
  }
  for (const auto& s : sights) {
    const std::string n = std::to_string(s["order_number"].get<std::int64_t>());
    l["souvenir_" + n] = Flag(progress, "souvenir_" + n);
    l["souvenir" + n + "_claimed"] = Flag(progress, "souvenir_" + n + "_claimed");
  }
}

// The city where a counter of his is highest; none before he has any.
std::optional<std::string> TopCity(Database& db, std::int64_t account, const char* counter) {
  const auto rows = db.Query(
      "SELECT c.name AS name FROM city_counters k JOIN cities c ON c.id = k.city_id WHERE "
      "k.account_id = ? AND k.counter = ? AND k.value > 0 ORDER BY k.value DESC, c.id LIMIT 1",
      {account, counter});
  if (rows.empty()) return std::nullopt;
  return Text(rows[0], "name");
}

}  // namespace

PassportScripts::PassportScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, PassportScripts::Handler>> PassportScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<PassportScripts>(db, accounts);
  return {{kPassportScript, [self](const ScriptCall& call) { return self->Passport(call); }}};
}

Reply PassportScripts::Passport(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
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
      if (!own.empty())
        for (const std::string& id :
             accounts_.FriendsOf(AccountScripts::kFacebook, Text(own[0], "external_id")))
          listed = listed || id == *friendId;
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
    const std::int64_t here =
        owner == caller.account ? caller.currentCity : Number(account[0], "current_city_id");
    std::set<std::int64_t> visited{here};
    for (const auto& row :
         db_.Query("SELECT city_id FROM visited_cities WHERE account_id = ?", {owner}))
      visited.insert(Number(row, "city_id"));

    Json locations = Json::array();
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
      if (been) PutProgress(l, PadScripts::CityProgress(db_, owner, id), sights);
      l["souvenirs"] = std::move(sights);
      l["stars"] = PadScripts::StarGoals(db_, id);
      locations.push_back(std::move(l));
    }

    Json user;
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
    user["total_stars"] = Number(db_.Query("SELECT COUNT(*) AS n FROM star_goals").at(0), "n");
    user["location_id"] = here;
    Json stats = Json::object();
    if (auto city = TopCity(db_, owner, "days")) stats["most_days"] = *city;
    if (auto city = TopCity(db_, owner, "earned")) stats["most_earned"] = *city;
    user["stats"] = std::move(stats);
    data["locations"] = std::move(locations);
    data["user"] = std::move(user);
  });
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
