/*
 * Serves the item catalogue, finds an item's image file and sells owned items back for coins.
 * Entry turns one catalogue row into the JSON the client reads, and ItemData sends all of them
 * ordered by id. SellItem takes the price from the same table, pays it and removes one copy in a
 * single transaction.
 */
#include "backend/ItemScripts.h"

#include <memory>

#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kImageFolder = "images/";
// Flags go out as the texts "0" and "1", not as JSON numbers or booleans.
constexpr const char* kFlag[] = {"0", "1"};

// The transports a travel card's "travel_type_id" names, in the order of
// the catalogue's discount keys.
constexpr struct {
  std::int64_t type;
  const char* key;
} kTravelDiscounts[] = {{1, "travel_discount_flight"},
                        {2, "travel_discount_train"},
                        {3, "travel_discount_boat"},
                        {4, "travel_discount_bus"}};

// An item without an image gets an empty text instead of a link to the bare folder. No separator
// is put before the folder, so the base URL has to end with one.
std::string ImageUrl(const AccountScripts& accounts, const std::string& file) {
  return file.empty() ? std::string() : accounts.BaseUrl() + kImageFolder + file;
}

// One catalogue entry with every key the client's catalogue reads. The
// effects the server applies by id or kind (weather, robbery, luck) are
// its own rules, not factors of the row, so they read 0.
Json Entry(const AccountScripts& accounts, const Database::Row& item) {
  Json e;
  e["id"] = Number(item, "id");
  e["item_type"] = Text(item, "item_type");
  e["consumable"] = kFlag[Number(item, "consumable") != 0 ? 1 : 0];
  e["scene_name"] = Text(item, "scene_name");
  e["is_enabled"] = kFlag[1];
  e["name"] = Text(item, "name");
  e["image_url"] = ImageUrl(accounts, Text(item, "image"));
  e["backpack_size"] = Number(item, "backpack_size");
  e["coins_price"] = Number(item, "coins_price");
  e["sell_price"] = Number(item, "sell_price");
  e["consumable_energy"] = Number(item, "energy");
  e["max_energy_increase"] = Number(item, "max_energy_increase");
  for (const char* key : {"sun_change", "cloud_change", "rain_change", "snow_change"}) e[key] = 0;
  e["robbery_factor"] = 0;
  // Writes all four keys and fills only the one matching the row's type: type 2 with a discount of
  // 20 gives 20 for the train and 0 for the other three. A type outside the table gives four
  // zeros.
  for (const auto& travel : kTravelDiscounts)
    e[travel.key] =
        Number(item, "travel_type_id") == travel.type ? Number(item, "travel_discount") : 0;
  e["earnings_factor"] =
      Text(item, "kind") == JobScripts::kWalletItemKind ? JobScripts::kWalletBonusPercent : 0;
  e["luck_factor"] = 0;
  return e;
}

}  // namespace

ItemScripts::ItemScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, ItemScripts::Handler>> ItemScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<ItemScripts>(db, accounts);
  return {{kItemDataScript, [self](const ScriptCall& call) { return self->ItemData(call); }},
          {kSellItemScript, [self](const ScriptCall& call) { return self->SellItem(call); }}};
}

std::optional<std::string> ItemScripts::ImageFile(Database& db, const std::string& id) {
  // The id arrives as text and must parse as a number within the item range before it reaches the
  // query. The returned name comes from the catalogue, not from the caller's text.
  const auto item = ParseDecimal(id);
  if (!item || *item < 1 || *item > RewardScripts::kMaxItemId) return std::nullopt;
  const auto rows = db.Query("SELECT image FROM items WHERE id = ?", {*item});
  if (rows.empty() || Text(rows[0], "image").empty()) return std::nullopt;
  return Text(rows[0], "image");
}

Reply ItemScripts::ItemData(const ScriptCall& call) {
  if (!accounts_.FindAccount(call)) return Refuse(AccountScripts::kCodeUnknownUser);
  Json items = Json::array();
  // Entry reads its columns by name, so a column it starts to use must be added to this list too.
  for (const auto& item :
       db_.Query("SELECT id, kind, item_type, consumable, scene_name, name, image, backpack_size, "
                 "coins_price, sell_price, energy, max_energy_increase, travel_type_id, "
                 "travel_discount FROM items ORDER BY id"))
    items.push_back(Entry(accounts_, item));
  return JsonReply(Json{{"items", std::move(items)}});
}

Reply ItemScripts::SellItem(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  // Set by the checks inside the transaction, each of which returns before anything is written;
  // the reply is chosen once the transaction is over.
  std::optional<int> refusal;
  std::int64_t coins = 0;
  db_.Transaction([&] {
    // The LEFT JOIN keeps an owned item that the catalogue lacks, so it is refused as not sellable
    // instead of not owned.
    const auto owned = db_.Query(
        "SELECT g.amount AS amount, i.sell_price AS price FROM granted_items g "
        "LEFT JOIN items i ON i.id = g.item_id WHERE g.account_id = ? AND g.item_id = ?",
        {*account, *id});
    if (owned.empty() || Number(owned[0], "amount") < 1) {
      refusal = kCodeNotOwned;
      return;
    }
    // The catalogue's price alone; an item it lacks is worth nothing.
    const std::int64_t price = Number(owned[0], "price");
    if (price < 1) {
      refusal = kCodeNotSellable;
      return;
    }
    // Paid first: a wallet that cannot take it writes nothing.
    const auto total = RewardScripts::PayCoins(db_, accounts_, *account, price);
    if (!total) {
      refusal = AccountScripts::kCodeBadFields;
      return;
    }
    // The last copy takes its row with it, so a sale leaves no row with amount 0; with 3 copies
    // the row stays and drops to 2.
    if (Number(owned[0], "amount") == 1) {
      db_.Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                  {*account, *id});
    } else {
      db_.Execute(
          "UPDATE granted_items SET amount = amount - 1 WHERE account_id = ? AND item_id = ?",
          {*account, *id});
    }
    // The reply carries the total returned by PayCoins, not the price of the item sold.
    coins = *total;
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", coins}});
}

}  // namespace backend
