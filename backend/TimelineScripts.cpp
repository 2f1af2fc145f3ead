#include "backend/TimelineScripts.h"

#include <algorithm>
#include <memory>
#include <set>
#include <variant>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Every seeded souvenir shows the one picture the seed holds.
constexpr const char* kSouvenirImage = "images/photo.jpg";

bool TableExists(Database& db, const char* name) {
  return !db.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name}).empty();
}

}  // namespace

TimelineScripts::TimelineScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, TimelineScripts::Handler>> TimelineScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<TimelineScripts>(db, accounts);
  return {{kTimelineScript, [self](const ScriptCall& call) { return self->Timeline(call); }}};
}

Reply TimelineScripts::Timeline(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  Json data;
  db_.Transaction([&] {
    const auto me = db_.Query("SELECT stars FROM accounts WHERE id = ?", {caller.account});
    data["stars"] = me.empty() ? 0 : Number(me[0], "stars");
    data["location_id"] = caller.currentCity;
    std::set<std::int64_t> visited{caller.currentCity};
    for (const auto& row :
         db_.Query("SELECT city_id FROM visited_cities WHERE account_id = ?", {caller.account}))
      visited.insert(Number(row, "city_id"));
    const bool sights = TableExists(db_, "sights");
    Json locations = Json::array();
    for (const auto& city :
         db_.Query("SELECT c.id AS id, c.name AS name, t.stars_required AS stars_required "
                   "FROM city_travel t JOIN cities c ON c.id = t.city_id WHERE t.coming_soon = 0 "
                   "ORDER BY t.stars_required, c.id")) {
      const std::int64_t id = Number(city, "id");
      Json l;
      l["id"] = id;
      l["name"] = Text(city, "name");
      l["stars_required"] = Number(city, "stars_required");
      const auto claimed = db_.Query(
          "SELECT COUNT(*) AS n FROM city_counters WHERE account_id = ? AND city_id = ? AND "
          "counter IN ('star1_claimed', 'star2_claimed', 'star3_claimed', 'star4_claimed', "
          "'star5_claimed') AND value > 0",
          {caller.account, id});
      l["stars"] =
          std::clamp<std::int64_t>(claimed.empty() ? 0 : Number(claimed[0], "n"), 0, kStarsPerCity);
      l["visited"] = visited.count(id) > 0 ? 1 : 0;
      l["current"] = id == caller.currentCity ? 1 : 0;
      std::set<std::int64_t> orders;
      if (sights)
        for (const auto& s : db_.Query("SELECT order_number FROM sights WHERE city_id = ?", {id}))
          orders.insert(Number(s, "order_number"));
      for (int n = 1; n <= kSightsPerCity; ++n) {
        const std::string key = "souvenir_" + std::to_string(n);
        // No sight completion is recorded yet: none is earned.
        l[key] = 0;
        l[key + "_image_url"] =
            orders.count(n) > 0 ? accounts_.BaseUrl() + kSouvenirImage : std::string();
      }
      // The seeded world has no quests yet: no marks.
      l["pickup_image_url"] = "";
      l["dropoff_image_url"] = "";
      l["pickup_completed"] = 0;
      l["dropoff_completed"] = 0;
      locations.push_back(std::move(l));
    }
    data["locations"] = std::move(locations);
  });
  return Done(std::move(data));
}

}  // namespace backend
