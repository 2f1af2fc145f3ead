/*
 * Builds the caller's city timeline in one pass over the open travel cities, inside a single
 * transaction. What holds for the whole reply is gathered first: his stars, the set of visited
 * cities, and whether the sight and quest tables exist. Each city then gets its own queries for
 * claimed stars, souvenirs and quest marks. Every city entry carries the same keys, with 0 or an
 * empty string where there is nothing to show.
 */
#include "backend/TimelineScripts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Asks SQLite's own schema table, because a query naming a table that does not exist would fail.
bool TableExists(Database& db, const char* name) {
  return !db.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name}).empty();
}

// A picture the seed names below the served images gets the server's base.
std::string Address(const std::string& base, const std::string& image) {
  // Empty text and full addresses with a scheme pass unchanged. Anything else is joined to the
  // base as it stands, with no slash added.
  if (image.empty() || image.find("://") != std::string::npos) return image;
  return base + image;
}

}  // namespace

TimelineScripts::TimelineScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, TimelineScripts::Handler>> TimelineScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Shared with the returned handler, which keeps the object alive for as long as it is held.
  auto self = std::make_shared<TimelineScripts>(db, accounts);
  return {{kTimelineScript, [self](const ScriptCall& call) { return self->Timeline(call); }}};
}

Reply TimelineScripts::Timeline(const ScriptCall& call) {
  // Holds either a refusal code or the caller, so the code must be ruled out before the caller is
  // taken from it.
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  Json data;
  // One transaction around all the reads, so that the stars, visits and completions in a reply
  // belong to the same state.
  db_.Transaction([&] {
    const auto me = db_.Query("SELECT stars FROM accounts WHERE id = ?", {caller.account});
    data["stars"] = me.empty() ? 0 : Number(me[0], "stars");
    data["location_id"] = caller.currentCity;
    // Starts with the city he is in, so that it counts as visited even without a row in
    // visited_cities.
    std::set<std::int64_t> visited{caller.currentCity};
    for (const auto& row :
         db_.Query("SELECT city_id FROM visited_cities WHERE account_id = ?", {caller.account}))
      visited.insert(Number(row, "city_id"));
    // Each pair is needed together, as the queries below name both tables. Checked once here and
    // not again for each city.
    const bool sights = TableExists(db_, "sights") && TableExists(db_, "sight_completions");
    const bool quests = TableExists(db_, "quests") && TableExists(db_, "user_quests");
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
      // Counts the star counters above zero and does not add up their values: with star1 and star2
      // at 1 and star3 at 0, n is 2.
      const auto claimed = db_.Query(
          "SELECT COUNT(*) AS n FROM city_counters WHERE account_id = ? AND city_id = ? AND "
          "counter IN ('star1_claimed', 'star2_claimed', 'star3_claimed', 'star4_claimed', "
          "'star5_claimed') AND value > 0",
          {caller.account, id});
      // Held within 0 to 5, whatever number of rows was counted.
      l["stars"] =
          std::clamp<std::int64_t>(claimed.empty() ? 0 : Number(claimed[0], "n"), 0, kStarsPerCity);
      l["visited"] = visited.count(id) > 0 ? 1 : 0;
      l["current"] = id == caller.currentCity ? 1 : 0;
      // His completed sights earn their souvenirs; a city's sight is the
      // souvenir of its order number.
      std::map<std::int64_t, std::pair<std::string, bool>> souvenirs;
      // Keyed by order number, so the loop below can look up each slot directly. Without the
      // tables the map stays empty and every slot is sent as not earned.
      if (sights)
        for (const auto& s : db_.Query(
                 "SELECT s.order_number AS order_number, s.image AS image, EXISTS (SELECT 1 FROM "
                 "sight_completions c WHERE c.sight_id = s.id AND c.account_id = ?) AS earned "
                 "FROM sights s WHERE s.city_id = ?",
                 {caller.account, id}))
          souvenirs[Number(s, "order_number")] = {Text(s, "image"), Number(s, "earned") == 1};
      // Writes every slot, also where the city has no such sight. With sights 1 and 3 only,
      // souvenir_2 is 0 and its address is empty. The picture is sent whether or not the souvenir
      // is earned.
      for (int n = 1; n <= kSightsPerCity; ++n) {
        const std::string key = "souvenir_" + std::to_string(n);
        const auto it = souvenirs.find(n);
        l[key] = it != souvenirs.end() && it->second.second ? 1 : 0;
        l[key + "_image_url"] =
            it != souvenirs.end() ? Address(accounts_.BaseUrl(), it->second.first) : std::string();
      }
      // The city's first quest picked up here and first dropped off here;
      // done by his own records: accepted for the pickup, completed for the
      // drop-off.
      std::string pickupImage, dropoffImage;
      bool pickupDone = false, dropoffDone = false;
      if (quests) {
        // The lowest quest id wins when several start here. A row in user_quests is enough for
        // done, whether or not that quest has been completed since.
        const auto pickup = db_.Query(
            "SELECT q.character_image_url AS image, EXISTS (SELECT 1 FROM user_quests u WHERE "
            "u.quest_id = q.id AND u.account_id = ?) AS done FROM quests q WHERE "
            "q.pickup_city_id = ? ORDER BY q.id LIMIT 1",
            {caller.account, id});
        if (!pickup.empty()) {
          pickupImage = Address(accounts_.BaseUrl(), Text(pickup[0], "image"));
          pickupDone = Number(pickup[0], "done") == 1;
        }
        // Chosen separately from the pickup, so it may be another quest. It shows the object's
        // picture instead of the character's, and here a row counts only once completed_at is set.
        const auto dropoff = db_.Query(
            "SELECT q.object_image_url AS image, EXISTS (SELECT 1 FROM user_quests u WHERE "
            "u.quest_id = q.id AND u.account_id = ? AND u.completed_at IS NOT NULL) AS done FROM "
            "quests q WHERE q.dropoff_city_id = ? ORDER BY q.id LIMIT 1",
            {caller.account, id});
        if (!dropoff.empty()) {
          dropoffImage = Address(accounts_.BaseUrl(), Text(dropoff[0], "image"));
          dropoffDone = Number(dropoff[0], "done") == 1;
        }
      }
      l["pickup_image_url"] = pickupImage;
      l["dropoff_image_url"] = dropoffImage;
      l["pickup_completed"] = pickupDone ? 1 : 0;
      l["dropoff_completed"] = dropoffDone ? 1 : 0;
      // The entry is moved away here, so every key must be set before this point.
      locations.push_back(std::move(l));
    }
    data["locations"] = std::move(locations);
  });
  return Done(std::move(data));
}

}  // namespace backend
