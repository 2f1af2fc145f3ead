/*
 * Answers the item store and the gift shop from one script, where the presence of "wt" decides
 * which of the two a call gets. The store form reads everything the player may still buy into one
 * list, then deals its rows out to the picked shelves in turn and puts the rest in the open grid,
 * with one set of used ids keeping the shelves apart. The gift shop form goes the other way: it
 * walks the ids seeded for the weather, held in memory since construction, and asks the database
 * about each. Both need a known account first, because ownership decides what is left out.
 */
#include "backend/StoreScripts.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>

#include "backend/ShopScripts.h"
#include "backend/TouristCenterScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kImageFolder = "images/";
constexpr std::int64_t kFirstBackpack = 1;

// The picks of each weather, by catalogue id: what helps on such a day.
struct WeatherPicks {
  std::int64_t weather;
  // In shelf order. Two picks beside the first backpack fill a row of three, so with a bag on
  // offer a third pick would find no slot.
  std::int64_t items[2];
};
constexpr WeatherPicks kRecommended[] = {
    {1, {30, 31}},  // sun: something to drink and eat on the way
    {2, {ShopScripts::kRainItem, 10}},
    {3, {31, 8}},
    {4, {80, 9}},
};
constexpr std::int64_t kPopular[] = {60, 80, 70};
constexpr std::int64_t kPremium[] = {2, 71};

// Shared by all four store shelves, so the row must carry every column read here. "consumable"
// goes out as the text "1" or "0", but the energy as a number, forced to 0 for an item that is not
// consumable. An item without an image keeps an empty address, not the bare folder.
Json Entry(const AccountScripts& accounts, const Database::Row& row) {
  const bool consumable = Number(row, "consumable") != 0;
  const std::string image = Text(row, "image");
  Json e{{"id", Number(row, "id")},
         {"image_url", image.empty() ? std::string() : accounts.BaseUrl() + kImageFolder + image},
         {"name", Text(row, "name")},
         {"local_name", Text(row, "name")},
         {"local_description", Text(row, "description")},
         {"coins_price", Number(row, "coins_price")},
         {"sell_price", Number(row, "sell_price")},
         {"amount", 1},
         {"consumable", consumable ? "1" : "0"},
         {"consumable_energy", consumable ? Number(row, "energy") : 0},
         {"item_type", Text(row, "item_type")}};
  // The key is left out, not sent empty, when the item opens no popup.
  if (const std::string scene = Text(row, "scene_name"); !scene.empty()) e["scene_name"] = scene;
  return e;
}

}  // namespace

// Only the goods by weather are kept from the seed. A malformed seed file throws out of this
// constructor, while a missing one leaves the gift shop empty.
StoreScripts::StoreScripts(Database& db, AccountScripts& accounts,
                           const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts), giftShop_(TouristCenterScripts::Load(seed_dir).giftShop) {}

std::vector<std::pair<std::string, StoreScripts::Handler>> StoreScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // The handler's copy of the pointer keeps the object alive after this function returns. The
  // object itself holds references, so the database and the accounts must outlive the handler.
  auto self = std::make_shared<StoreScripts>(db, accounts, seed_dir);
  return {{kStoreScript, [self](const ScriptCall& call) { return self->Store(call); }}};
}

Reply StoreScripts::Store(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  // A "wt" that is present but invalid still leads to the gift shop form, which refuses it; it
  // does not fall back to the store.
  if (call.Field("wt")) {
    if (call.Field("weather")) return Refuse(AccountScripts::kCodeBadFields);
    return GiftShop(*account, call);
  }
  // "it" is only checked for form: absent or "1". Its value changes nothing below.
  const auto weather = NumberField(call, "weather", kFirstWeather, kLastWeather);
  const auto intro = call.Field("it");
  if (!weather || (intro && *intro != "1")) return Refuse(AccountScripts::kCodeBadFields);

  // A bag of any id counts, not just the first one, but a granted row whose amount has dropped to
  // 0 does not.
  const bool hasBag = !db_.Query(
                              "SELECT 1 FROM granted_items g JOIN items i ON i.id = g.item_id "
                              "WHERE g.account_id = ? AND g.amount > 0 AND i.kind = ?",
                              {*account, std::string(ShopScripts::kBackpackKind)})
                           .empty();
  // What "buy_item.php" sells for coins, less what he may own only once
  // and owns; bags only as the first one.
  std::vector<Database::Row> offered;
  // An item with a ticket price or bound to a city stays out even when it has a coin price.
  // Consumables skip the ownership test, and the order by id becomes the order of the open grid.
  for (auto& row :
       db_.Query("SELECT i.id AS id, i.kind AS kind, i.name AS name, i.image AS image, "
                 "i.description AS description, i.coins_price AS coins_price, "
                 "i.sell_price AS sell_price, i.consumable AS consumable, i.energy AS energy, "
                 "i.item_type AS item_type, i.scene_name AS scene_name FROM items i "
                 "WHERE i.coins_price > 0 AND i.tickets_price = 0 AND i.city_id IS NULL AND "
                 "(i.consumable <> 0 OR NOT EXISTS (SELECT 1 FROM granted_items g WHERE "
                 "g.account_id = ? AND g.item_id = i.id AND g.amount > 0)) ORDER BY i.id",
                 {*account})) {
    if (Text(row, "kind") == ShopScripts::kBackpackKind &&
        (hasBag || Number(row, "id") != kFirstBackpack))
      continue;
    offered.push_back(std::move(row));
  }

  std::set<std::int64_t> shelved;
  // Does nothing when the row is full, the id is already on a shelf, or the item is not on offer.
  // The id is marked only after it is placed, so one turned away by a full row still reaches a
  // later shelf or the grid. In weather 4, for example, item 80 goes to the recommended row if
  // offered, and the popular row is left with 60 and 70.
  const auto take = [&](std::int64_t id, Json& row) {
    if (row.size() >= kRowSlots || shelved.contains(id)) return;
    const auto it = std::find_if(offered.begin(), offered.end(),
                                 [id](const Database::Row& r) { return Number(r, "id") == id; });
    if (it == offered.end()) return;
    row.push_back(Entry(accounts_, *it));
    shelved.insert(id);
  };
  // Made as arrays from the start, so that an empty shelf is sent as an empty list and not as
  // null.
  Json recommended = Json::array();
  Json popular = Json::array();
  Json premium = Json::array();
  Json items = Json::array();
  // Taken before the weather's picks, which would otherwise hold the first slot.
  if (!hasBag) take(kFirstBackpack, recommended);
  for (const WeatherPicks& picks : kRecommended)
    if (picks.weather == *weather)
      for (std::int64_t id : picks.items) take(id, recommended);
  for (std::int64_t id : kPopular) take(id, popular);
  for (std::int64_t id : kPremium) take(id, premium);
  // Runs after all the picks, since it relies on the finished set. The grid has no slot limit.
  for (const auto& row : offered)
    if (!shelved.contains(Number(row, "id"))) items.push_back(Entry(accounts_, row));
  return Done(Json{{"items_recommended", std::move(recommended)},
                   {"items_popular", std::move(popular)},
                   {"items_premium", std::move(premium)},
                   {"items", std::move(items)}});
}

// Unlike the store form, this one admits items priced in tickets and never shows a backpack, owned
// or not.
Reply StoreScripts::GiftShop(std::int64_t account, const ScriptCall& call) {
  const auto weather = NumberField(call, "wt", kFirstWeather, kLastWeather);
  if (!weather) return Refuse(AccountScripts::kCodeBadFields);
  Json goods = Json::array();
  std::set<std::int64_t> listed;
  const auto seeded = giftShop_.find(*weather);
  // A weather without seeded goods is a successful reply with an empty list.
  if (seeded == giftShop_.end()) return Done(std::move(goods));
  for (const std::int64_t id : seeded->second) {
    // Counts the tiles filled, not the ids tried. Of six different seeded ids whose first two are
    // filtered out, the third to the sixth fill the four tiles.
    if (goods.size() >= kGiftShopSlots) break;
    if (listed.contains(id)) continue;
    // What "buy_item.php" sells, and not again what he may own only once.
    const auto rows = db_.Query(
        "SELECT i.image AS image FROM items i WHERE i.id = ? AND i.city_id IS NULL AND "
        "i.kind <> ? AND (i.coins_price > 0 OR i.tickets_price > 0) AND (i.consumable <> 0 OR "
        "NOT EXISTS (SELECT 1 FROM granted_items g WHERE g.account_id = ? AND g.item_id = i.id "
        "AND g.amount > 0))",
        {id, std::string(ShopScripts::kBackpackKind), account});
    if (rows.empty()) continue;
    const std::string image = Text(rows[0], "image");
    goods.push_back(Json{
        {"id", id},
        {"image_url", image.empty() ? std::string() : accounts_.BaseUrl() + kImageFolder + image},
        {"pivot_x", "0.5"},
        {"pivot_y", "0.5"}});
    listed.insert(id);
  }
  return Done(std::move(goods));
}

}  // namespace backend
