/*
 * Runs a haggling souvenir stand in each city: it lists the shelf and the player's matching items,
 * sells to him for coins or tickets, and buys items back for coins. The constructor creates the
 * shop table and stocks it, and the handlers read prices from there through kEntryColumns. A price
 * sent by the client must lie between the stored price and the limit Bargained derives from it.
 * Buy and Sell check and write inside one transaction and share the granted_items rows: Buy raises
 * an item's amount by one, Sell lowers it and deletes the row with the last piece.
 */
#include "backend/SouvenirStoreScripts.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// IF NOT EXISTS leaves an existing table as it is, so a column changed here does not reach a
// database that already has one.
constexpr const char* kSchema = R"(CREATE TABLE IF NOT EXISTS tourist_shop_items (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL,
         item_id INTEGER NOT NULL,
         purchase_price INTEGER NOT NULL CHECK (purchase_price >= 0),
         purchase_price_tickets INTEGER NOT NULL CHECK (purchase_price_tickets >= 0),
         sell_location_id INTEGER NOT NULL,
         default_sell_price INTEGER NOT NULL CHECK (default_sell_price >= 0),
         best_sell_price INTEGER NOT NULL CHECK (best_sell_price >= 0),
         buy_description TEXT NOT NULL,
         sell_description TEXT NOT NULL))";

// One shelf line, stocked in every city; its entry id is the city's id
// times ten plus the line.
struct ShelfLine {
  std::int64_t line;
  std::int64_t item;
  std::int64_t coins;
  // Above zero it makes this a ticket item, and Buy then ignores the coin price. Each line below
  // sets one of the two prices and leaves the other at 0.
  std::int64_t tickets;
  // The city id where bestSell applies; elsewhere Sell goes by defaultSell.
  std::int64_t sellCity;
  std::int64_t defaultSell;
  std::int64_t bestSell;
  const char* buyText;
  const char* sellText;
};
// Each item id needs a row in items, because kEntryColumns joins that table: an entry without one
// would be stocked but neither listed nor traded.
constexpr std::array<ShelfLine, 3> kShelf{{
    {1, 41, 7, 0, 1, 4, 8, "Painted by hand in a Lisbon workshop.",
     "A coaster? Lisbon folk pay for those, not me."},
    {2, 42, 0, 4, 2, 12, 24, "A fan from Kyoto, folded from rice paper.",
     "Kyoto fans sell best in Kyoto."},
    {3, 43, 100, 0, 3, 40, 60, "Beads from the coast of Mombasa.",
     "Mombasa's beads fetch the most at home."},
}};

// The salesman's rules; the client reads the same fourteen keys.
const Json& Settings() {
  // Built on the first call and shared afterwards. The two bargain factors are the constants Buy
  // and Sell check against, so changing them moves the client's figures and the server's limits
  // together; the other keys are just passed on.
  static const Json settings = {{"happy_min_from", 5},
                                {"happy_min_to", 10},
                                {"happy_max_from", 40},
                                {"happy_max_to", 70},
                                {"normal_min_from", 1},
                                {"normal_min_to", 5},
                                {"normal_max_from", 30},
                                {"normal_max_to", 60},
                                {"mad_min_from", 1},
                                {"mad_min_to", 2},
                                {"mad_max_from", 30},
                                {"mad_max_to", 40},
                                {"bargain_sell", SouvenirStoreScripts::kBargainSell},
                                {"bargain_buy", SouvenirStoreScripts::kBargainBuy}};
  return settings;
}

std::int64_t CurrentCity(Database& db, const AccountScripts& accounts, std::int64_t account) {
  const auto rows = db.Query("SELECT current_city_id FROM accounts WHERE id = ?", {account});
  const std::int64_t city = rows.empty() ? 0 : Number(rows[0], "current_city_id");
  // An account with no row or no city set is treated as standing in the start city, so the callers
  // get a city to work with either way.
  return city > 0 ? city : accounts.StartCityId();
}

std::string ImageUrl(const AccountScripts& accounts, const std::string& file) {
  // An item without a picture keeps an empty URL instead of one that ends at the folder.
  return file.empty() ? std::string() : accounts.BaseUrl() + "images/" + file;
}

// Common head of the entry queries, to which callers append a WHERE, or a JOIN and then a WHERE.
// The trailing space keeps "s.item_id" from running into the next word, and the aliases are the
// names the handlers read columns by.
constexpr const char* kEntryColumns =
    "SELECT s.id AS id, s.item_id AS item_id, s.purchase_price AS purchase_price, "
    "s.purchase_price_tickets AS purchase_price_tickets, s.sell_location_id AS "
    "sell_location_id, s.default_sell_price AS default_sell_price, s.best_sell_price AS "
    "best_sell_price, s.buy_description AS buy_description, s.sell_description AS "
    "sell_description, i.name AS name, i.item_type AS item_type, i.image AS image, "
    "i.backpack_size AS backpack_size FROM tourist_shop_items s JOIN items i ON i.id = "
    "s.item_id ";

// A Base64 field decoded to a whole decimal number; none otherwise.
std::optional<std::int64_t> DecimalField(const ScriptCall& call, const char* key) {
  // A missing field, bad Base64 and text that is no number all end as nullopt. No range is checked
  // here, so Buy and Sell must bound the number themselves.
  const auto raw = call.Field(key);
  if (!raw) return std::nullopt;
  const auto text = SouvenirStoreScripts::FromBase64(*raw);
  if (!text) return std::nullopt;
  return ParseDecimal(*text);
}

// His room for more: the capacity of his largest bag less what his items take.
std::int64_t FreeSpace(Database& db, std::int64_t account) {
  // Bags do not add up and take no room themselves: bags of 10 and 20 with three pieces of size 2
  // leave 20 - 6 = 14. Without a bag the capacity is 0, and the result turns negative when the
  // items take more than the bag holds.
  std::int64_t capacity = 0;
  std::int64_t used = 0;
  for (const auto& row :
       db.Query("SELECT i.kind AS kind, i.capacity AS capacity, i.backpack_size AS size, "
                "g.amount AS amount FROM granted_items g JOIN items i ON i.id = g.item_id "
                "WHERE g.account_id = ?",
                {account})) {
    if (Text(row, "kind") == ShopScripts::kBackpackKind)
      capacity = std::max(capacity, Number(row, "capacity"));
    else
      used += Number(row, "size") * Number(row, "amount");
  }
  return capacity - used;
}

Json Totals(Database& db, std::int64_t account) {
  // Starts from accounts with left joins, so a player who lacks one of the wallets still gets a
  // row with the other's total.
  const auto totals = db.Query(
      "SELECT w.coins AS coins, t.tickets AS tickets FROM accounts a "
      "LEFT JOIN wallets w ON w.account_id = a.id "
      "LEFT JOIN ticket_wallets t ON t.account_id = a.id WHERE a.id = ?",
      {account});
  return Json{{"coins", totals.empty() ? 0 : Number(totals[0], "coins")},
              {"tickets", totals.empty() ? 0 : Number(totals[0], "tickets")}};
}

}  // namespace

SouvenirStoreScripts::SouvenirStoreScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  db_.Execute(kSchema);
  // One statement per line stocks all cities at once. OR IGNORE keeps entries whose id exists, so
  // a later start adds entries for new cities, while a price edited in kShelf does not change rows
  // already stored.
  for (const ShelfLine& l : kShelf)
    db_.Execute(
        "INSERT OR IGNORE INTO tourist_shop_items (id, city_id, item_id, purchase_price, "
        "purchase_price_tickets, sell_location_id, default_sell_price, best_sell_price, "
        "buy_description, sell_description) SELECT id * 10 + ?, id, ?, ?, ?, ?, ?, ?, ?, ? "
        "FROM cities",
        {l.line, l.item, l.coins, l.tickets, l.sellCity, l.defaultSell, l.bestSell,
         std::string(l.buyText), std::string(l.sellText)});
}

std::vector<std::pair<std::string, SouvenirStoreScripts::Handler>> SouvenirStoreScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The lambdas share this instance and keep it alive; db and accounts are held by reference and
  // must outlive them.
  auto self = std::make_shared<SouvenirStoreScripts>(db, accounts);
  return {{kStoreScript, [self](const ScriptCall& call) { return self->Store(call); }},
          {kBuyScript, [self](const ScriptCall& call) { return self->Buy(call); }},
          {kSellScript, [self](const ScriptCall& call) { return self->Sell(call); }}};
}

// The cast drops the fraction: a factor of 0.75 on a price of 7 gives 5.25, so 5. Buy uses the
// result as the lowest offer and Sell as the highest ask, so rounding down favours the player in
// Buy and the shop in Sell.
std::int64_t SouvenirStoreScripts::Bargained(float factor, std::int64_t price) {
  return static_cast<std::int64_t>(factor * static_cast<float>(price));
}

// Strict decoding: line breaks, spaces, missing padding or a character outside the alphabet reject
// the whole text. For example "Nw==" gives "7".
std::optional<std::string> SouvenirStoreScripts::FromBase64(const std::string& text) {
  // Whole groups of four are required, which also keeps text[i + 3] in the loop within bounds.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const bool last = i + 4 == text.size();
      // Padding counts only in the last group, as its fourth character or as its third and fourth
      // together. An "=" anywhere else falls through to value(), which yields -1 and rejects the
      // text.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;
      v[k] = value(c);
      if (v[k] < 0) return std::nullopt;
    }
    // Four 6-bit values make 24 bits, read back as up to three bytes. In "Nw==" the values 13, 48,
    // 0, 0 put 55 in the top byte, the digit 7; each "=" drops one byte from the end.
    const int bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(bits & 0xFF));
  }
  return out;
}

Reply SouvenirStoreScripts::Store(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "c", 1, RewardScripts::kMaxItemId);
  // Only the store of the city he stands in.
  if (!city || *city != CurrentCity(db_, accounts_, *account))
    return Refuse(AccountScripts::kCodeBadFields);
  Json shelf = Json::array();
  // Sorting by entry id gives the order of the shelf lines, as all entries here share the city
  // part of the id.
  for (const auto& row :
       db_.Query(std::string(kEntryColumns) + "WHERE s.city_id = ? ORDER BY s.id", {*city}))
    shelf.push_back(Json{{"id", Number(row, "id")},
                         {"item_id", Number(row, "item_id")},
                         {"purchase_price", Number(row, "purchase_price")},
                         {"purchase_price_tickets", Number(row, "purchase_price_tickets")},
                         {"sell_location_id", Number(row, "sell_location_id")},
                         {"default_sell_price", Number(row, "default_sell_price")},
                         {"best_sell_price", Number(row, "best_sell_price")},
                         {"name", Text(row, "name")},
                         {"item_type", Text(row, "item_type")},
                         {"image_url", ImageUrl(accounts_, Text(row, "image"))},
                         {"item_buy_description", Text(row, "buy_description")},
                         {"item_sell_description", Text(row, "sell_description")}});
  // One strip entry per souvenir he carries that the salesman deals in, as
  // many as he holds, each named by this city's entry of it.
  Json mine = Json::array();
  for (const auto& row :
       db_.Query(std::string(kEntryColumns) +
                     "JOIN granted_items g ON g.item_id = s.item_id AND g.account_id = ? "
                     "WHERE s.city_id = ? ORDER BY s.id",
                 {*account, *city})) {
    // kEntryColumns carries no amount, so it is read separately. A player holding three fans gets
    // three equal strip entries, all with the same entry id, which Sell takes one piece at a time.
    const auto held =
        db_.Query("SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?",
                  {*account, Number(row, "item_id")});
    const std::int64_t amount = held.empty() ? 0 : Number(held[0], "amount");
    for (std::int64_t n = 0; n < amount; ++n)
      mine.push_back(Json{{"id", Number(row, "id")},
                          {"item_id", Number(row, "item_id")},
                          {"sell_location_id", Number(row, "sell_location_id")},
                          {"purchase_price", Number(row, "purchase_price")},
                          {"default_sell_price", Number(row, "default_sell_price")},
                          {"best_sell_price", Number(row, "best_sell_price")},
                          {"image_url", ImageUrl(accounts_, Text(row, "image"))},
                          {"item_name", Text(row, "name")},
                          {"item_type", Text(row, "item_type")},
                          {"item_buy_description", Text(row, "buy_description")},
                          {"item_sell_description", Text(row, "sell_description")}});
  }
  return Done(Json{{"settings", Settings()}, {"shelf_items", shelf}, {"my_items", mine}});
}

Reply SouvenirStoreScripts::Buy(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  // Entry ids are about ten times a city id, hence the wider range than for a plain item id.
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId * 10);
  const auto offer = DecimalField(call, "p");
  // The field is tested before it is dereferenced; when it is absent, currency stays empty and the
  // call is refused below.
  const auto currency = call.Field("pt") ? FromBase64(*call.Field("pt")) : std::nullopt;
  if (!id || !offer || !currency || (*currency != "COINS" && *currency != "TICKETS"))
    return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  Json result;
  try {
    db_.Transaction([&] {
      // Tying the entry to the current city means an id from another city's shelf finds nothing
      // and is refused as a bad field.
      const auto entry = db_.Query(std::string(kEntryColumns) + "WHERE s.id = ? AND s.city_id = ?",
                                   {*id, CurrentCity(db_, accounts_, *account)});
      const bool inTickets = !entry.empty() && Number(entry[0], "purchase_price_tickets") > 0;
      // The currency sent must be the one the entry is priced in, so a ticket item cannot be
      // bought for the same number of coins.
      if (entry.empty() || inTickets != (*currency == "TICKETS")) {
        refusal = AccountScripts::kCodeBadFields;
        return;
      }
      // The server's own list price bounds the bargain, whatever was offered.
      const std::int64_t list =
          Number(entry[0], inTickets ? "purchase_price_tickets" : "purchase_price");
      // With a list price of 100 and a factor of 0.75, offers from 75 to 100 pass. An entry whose
      // price is 0 is not for sale.
      if (list < 1 || *offer < Bargained(kBargainBuy, list) || *offer > list) {
        refusal = kCodeBadOffer;
        return;
      }
      // An item that exactly fills the remaining room is accepted. All of Buy's refusals come
      // before its first write, so a plain return is enough to leave nothing behind.
      if (FreeSpace(db_, *account) < Number(entry[0], "backpack_size")) {
        refusal = kCodeNoSpace;
        return;
      }
      const auto wallet =
          db_.Query(inTickets ? "SELECT tickets AS total FROM ticket_wallets WHERE account_id = ?"
                              : "SELECT coins AS total FROM wallets WHERE account_id = ?",
                    {*account});
      const std::int64_t before = wallet.empty() ? 0 : Number(wallet[0], "total");
      if (before < *offer) {
        refusal = kCodeCannotPay;
        return;
      }
      // Writes the balance worked out from the read above; that holds because both happen in one
      // transaction, and the check before it keeps the result from going negative.
      db_.Execute(inTickets ? "UPDATE ticket_wallets SET tickets = ? WHERE account_id = ?"
                            : "UPDATE wallets SET coins = ? WHERE account_id = ?",
                  {before - *offer, *account});
      RewardScripts::AddCityCounter(db_, *account, CurrentCity(db_, accounts_, *account),
                                    inTickets ? "tickets_spent" : "spent", *offer);
      // There is one row per account and item, so a second piece raises its amount and keeps the
      // first granted_at.
      db_.Execute(
          "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, ?, 1) "
          "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
          {*account, Number(entry[0], "item_id"), accounts_.Now()});
      // Read after the writes, so the client gets the balances with this purchase already taken
      // off.
      result = Totals(db_, *account);
      result["item_id"] = Number(entry[0], "item_id");
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(std::move(result));
}

Reply SouvenirStoreScripts::Sell(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId * 10);
  const auto ask = DecimalField(call, "p");
  if (!id || !ask) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  std::int64_t coins = 0;
  try {
    db_.Transaction([&] {
      // Unlike Buy, this does not ask for the current city's entry. What must match is the item
      // held, so entries of the same item from different cities draw on the same stock.
      const auto entry = db_.Query(std::string(kEntryColumns) + "WHERE s.id = ?", {*id});
      if (entry.empty()) {
        refusal = AccountScripts::kCodeBadFields;
        return;
      }
      const std::int64_t item = Number(entry[0], "item_id");
      const auto held =
          db_.Query("SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?",
                    {*account, item});
      const std::int64_t amount = held.empty() ? 0 : Number(held[0], "amount");
      if (amount < 1) {
        refusal = kCodeNotOwned;
        return;
      }
      // The city he stands in sets the price, not the city of the entry: a coaster stocked from
      // kShelf is worth 8 in city 1 and 4 elsewhere.
      const bool home =
          Number(entry[0], "sell_location_id") == CurrentCity(db_, accounts_, *account);
      const std::int64_t price = Number(entry[0], home ? "best_sell_price" : "default_sell_price");
      // The stored price is the least he can ask, and the bargain factor sets the most: a price of
      // 8 with a factor of 1.5 allows 8 to 12.
      if (price < 1 || *ask < price || *ask > Bargained(kBargainSell, price)) {
        refusal = kCodeBadOffer;
        return;
      }
      // Paid first: a wallet that cannot take it writes nothing.
      const auto total = RewardScripts::PayCoins(db_, accounts_, *account, *ask);
      if (!total) {
        // Set before the throw, as the catch block is empty and the code after it learns of the
        // failure from refusal alone.
        refusal = AccountScripts::kCodeBadFields;
        throw RolledBack{};
      }
      // The last piece removes the row instead of leaving an amount of 0; a later purchase then
      // inserts a fresh one.
      if (amount == 1)
        db_.Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                    {*account, item});
      else
        db_.Execute(
            "UPDATE granted_items SET amount = amount - 1 WHERE account_id = ? AND item_id = ?",
            {*account, item});
      // The reply carries the total PayCoins returned, not the price that was asked.
      coins = *total;
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", coins}});
}

}  // namespace backend
