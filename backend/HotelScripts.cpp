/*
 * Serves hotel nights, street nights and the details shown before them, through one object that
 * the three handlers share. Each request passes CallerInCity first or soon after, which turns it
 * into an account, a city and a game day, or into a refusal code. Rooms, danger levels and guard
 * items are loaded once by the constructor, while nights, coins, energy and items live in the
 * database. Sleep decides and writes inside one transaction, then builds its answer from what that
 * left in local variables. Rolls are worked out from account, day and salt and not stored.
 */
#include "backend/HotelScripts.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "backend/ChestScripts.h"
#include "backend/CityScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Sleep creates the row on a player's first attempt, so readers outside it must take a missing row
// as zero nights. street_day holds the game day of the last street night.
constexpr const char* kSchema = R"(CREATE TABLE IF NOT EXISTS lodging (
       account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
       hotel_nights INTEGER NOT NULL DEFAULT 0,
       street_nights INTEGER NOT NULL DEFAULT 0,
       street_day INTEGER NOT NULL DEFAULT 0))";

constexpr const char* kImageFolder = "images/";
// Kinds he cannot lose to a robber: what holds his things, and his awards.
constexpr const char* kKeptKinds[] = {ShopScripts::kBackpackKind, "diploma"};

// The rolls' salts, so that each room and each street night rolls its own.
constexpr std::int64_t kRoomSalt = 100;
// Room salts come to 101, 103 and 105, while street salts are 1000 plus the nights already slept
// there, so the two ranges do not meet.
constexpr std::int64_t kStreetSalt = 1000;

// Strings and fractions such as 2.5 are refused like a missing key, so a bad seed stops the
// constructor instead of loading as zero.
std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("lodging seed lacks the number ") + key);
  return it->get<std::int64_t>();
}

std::int64_t Coins(Database& db, std::int64_t account) {
  const auto rows = db.Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
  return rows.empty() ? 0 : Number(rows[0], "coins");
}

std::int64_t Owned(Database& db, std::int64_t account, std::int64_t item) {
  const auto rows = db.Query(
      "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?", {account, item});
  return rows.empty() ? 0 : Number(rows[0], "amount");
}

// Takes one of the item; the row goes with the last one.
void TakeOne(Database& db, std::int64_t account, std::int64_t item) {
  db.Execute("UPDATE granted_items SET amount = amount - 1 WHERE account_id = ? AND item_id = ?",
             {account, item});
  // Must follow the subtraction: an amount of 1 is now 0 and its row goes, while an amount of 3 is
  // now 2 and stays.
  db.Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ? AND amount < 1",
             {account, item});
}

struct ItemFace {
  std::string name;
  std::string image;
};

// An unknown item gives two empty strings, and an item without an image gives an empty URL rather
// than the bare folder address.
ItemFace FaceOf(Database& db, const AccountScripts& accounts, std::int64_t item) {
  const auto rows = db.Query("SELECT name, image FROM items WHERE id = ?", {item});
  if (rows.empty()) return {};
  const std::string image = Text(rows[0], "image");
  return {Text(rows[0], "name"), image.empty() ? "" : accounts.BaseUrl() + kImageFolder + image};
}

// An item missing from the table counts as not consumable, so Sleep would not use it up.
bool Consumable(Database& db, std::int64_t item) {
  const auto rows = db.Query("SELECT consumable FROM items WHERE id = ?", {item});
  return !rows.empty() && Number(rows[0], "consumable") != 0;
}

// The energy a percent of his maximum gives, added up to the maximum.
void AddEnergyPercent(Database& db, std::int64_t account, std::int64_t percent, std::int64_t now) {
  ShopScripts::SettleEnergy(db, account, now, std::nullopt);
  const std::int64_t max = ShopScripts::MaxEnergy(db, account);
  const auto rows = db.Query("SELECT energy FROM accounts WHERE id = ?", {account});
  const std::int64_t energy = rows.empty() ? 0 : Number(rows[0], "energy");
  // With a maximum of 200, 40 percent adds 80: from 150 the sum 230 is cut to 200. The outer max
  // keeps energy that already stands above the maximum, so 220 stays 220 instead of dropping.
  const std::int64_t total = std::max(energy, std::min(max, energy + max * percent / 100));
  db.Execute("UPDATE accounts SET energy = ? WHERE id = ?", {total, account});
  ShopScripts::SettleEnergy(db, account, now, std::nullopt);
}

Json Succeeded(Json data, int code = 0) {
  return Json{{"success", true}, {"code", code}, {"data", std::move(data)}};
}

}  // namespace

// A missing file leaves the room list empty and the numbers at zero, so hotel nights are refused
// and street nights give no energy. A file that exists but is malformed throws instead.
HotelScripts::HotelScripts(Database& db, AccountScripts& accounts,
                           const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  db_.Execute(kSchema);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kSeedFile;
  std::ifstream in(file);
  if (!in) return;  // a world without lodging: no rooms, a safe street
  // Parsing with exceptions off yields a discarded value on bad JSON, which fails the object test
  // below and is reported with the file's name.
  const auto seed = nlohmann::json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("unreadable seed file " + file.string());
  for (const auto& r : seed.value("rooms", nlohmann::json::array())) {
    const Room room{SeedNumber(r, "id"), SeedNumber(r, "energy"), SeedNumber(r, "price")};
    if (room.id < kHotel1Star || room.id > kHotel5Star || room.price < 0)
      throw std::runtime_error("a seeded room is no hotel room");
    rooms_.push_back(room);
  }
  // Unlike the rooms and cities, which default to empty lists, the street section is required:
  // at() throws when it is absent.
  const auto& street = seed.at("street");
  streetEnergy_ = SeedNumber(street, "energy");
  defaultDanger_ = SeedNumber(street, "danger_level");
  for (const auto& c : street.value("cities", nlohmann::json::array()))
    dangers_.emplace_back(SeedNumber(c, "city_id"), SeedNumber(c, "danger_level"));
  leftItem_ = SeedNumber(street, "left_item_id");
  rightItem_ = SeedNumber(street, "right_item_id");
}

std::vector<std::pair<std::string, HotelScripts::Handler>> HotelScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // Each handler's lambda holds a copy of this pointer, so the object lives as long as the last
  // handler. It keeps only references to db and accounts, which must outlive them all.
  auto self = std::make_shared<HotelScripts>(db, accounts, seedDir);
  auto bind = [self](Reply (HotelScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kHotelInfoScript, bind(&HotelScripts::HotelInfo)},
          {kStreetInfoScript, bind(&HotelScripts::StreetInfo)},
          {kSleepScript, bind(&HotelScripts::Sleep)}};
}

// The arithmetic is unsigned, so overflow wraps by definition and the remainder cannot be
// negative. Changing a constant changes the rolls players see within a running day.
std::int64_t HotelScripts::Roll(std::int64_t account, std::int64_t day, std::int64_t salt) {
  // splitmix64 of the three, so neighbouring days and accounts differ.
  auto x = static_cast<std::uint64_t>(account) * 0x9E3779B97F4A7C15ULL +
           static_cast<std::uint64_t>(day) * 0xBF58476D1CE4E5B9ULL +
           static_cast<std::uint64_t>(salt) * 0x94D049BB133111EBULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return static_cast<std::int64_t>(x % 100);
}

// Checks run in a fixed order: the caller, then the form of "c", then whether it is his current
// city. The first failure decides the code returned.
std::variant<HotelScripts::Caller, int> HotelScripts::CallerInCity(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return *code;
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!city) return AccountScripts::kCodeBadFields;
  const auto& who = std::get<AccountScripts::Caller>(caller);
  if (*city != who.currentCity) return AccountScripts::kCodeNotAllowed;
  const auto rows = db_.Query("SELECT registered_at FROM accounts WHERE id = ?", {who.account});
  const std::int64_t registeredAt = rows.empty() ? 0 : Number(rows[0], "registered_at");
  return Caller{who.account, who.currentCity, accounts_.GameDayOf(true, registeredAt)};
}

// The first entry for a city wins, and a city not listed gets the default. Clamping to 0..4 keeps
// the robbery chance within 0..100 percent whatever the seed says.
std::int64_t HotelScripts::DangerOf(std::int64_t city) const {
  for (const auto& [id, level] : dangers_)
    if (id == city) return std::clamp<std::int64_t>(level, 0, kMaxDangerLevel);
  return std::clamp<std::int64_t>(defaultDanger_, 0, kMaxDangerLevel);
}

std::int64_t HotelScripts::HotelNights(std::int64_t account) {
  const auto rows = db_.Query("SELECT hotel_nights FROM lodging WHERE account_id = ?", {account});
  return rows.empty() ? 0 : Number(rows[0], "hotel_nights");
}

Reply HotelScripts::HotelInfo(const ScriptCall& call) {
  const auto caller = CallerInCity(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  const bool firstNight = HotelNights(who.account) == 0;
  Json rooms = Json::array();
  // Only the one-star price depends on the player. Sleep works out the free night again by the
  // same test, so the two must change together.
  for (const Room& room : rooms_)
    rooms.push_back({{"id", room.id},
                     {"energy", room.energy},
                     {"price", room.id == kHotel1Star && firstNight ? 0 : room.price}});
  Json reply = Succeeded(std::move(rooms));
  const std::int64_t room1 = Roll(who.account, who.day, kRoomSalt + 1);
  const std::int64_t room3 = Roll(who.account, who.day, kRoomSalt + 3);
  const std::int64_t room5 = Roll(who.account, who.day, kRoomSalt + 5);
  reply["room1_rand"] = room1;
  reply["room3_rand"] = room3;
  reply["room5_rand"] = room5;
  // The very rolls shown in the reply are passed on here, so the chance dealt matches what the
  // client was told.
  db_.Transaction([&] {
    ChestScripts::DealHotelChance(db_, who.account, who.day, room1, room3, room5, accounts_.Now());
  });
  return JsonReply(reply);
}

Reply HotelScripts::StreetInfo(const ScriptCall& call) {
  const auto caller = CallerInCity(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  Json data{{"energy", streetEnergy_}, {"danger_level", DangerOf(who.city)}};
  for (const auto& [side, item] : {std::pair{"left", leftItem_}, std::pair{"right", rightItem_}}) {
    const std::string s = side;
    data[s + "_item_id"] = item;
    data[s + "_item_amount"] = Owned(db_, who.account, item);
    data[s + "_item_consumable"] = Consumable(db_, item) ? 1 : 0;
    data[s + "_item_image_url"] = FaceOf(db_, accounts_, item).image;
  }
  return Done(std::move(data));
}

// The type is checked before the caller is looked up. Inside the transaction, refusals leave by a
// plain return before any coins, energy or nights change, and are turned into replies afterwards.
Reply HotelScripts::Sleep(const ScriptCall& call) {
  const auto type = NumberField(call, "s", kStreet, kHotel5Star);
  if (!type) return Refuse(AccountScripts::kCodeBadFields);
  const auto caller = CallerInCity(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t city = who.city;
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::int64_t missing = 0;
  Json reply;
  db_.Transaction([&] {
    // Guarantees the row that row.at(0) reads and the later updates need; for a returning player
    // it does nothing.
    db_.Execute("INSERT OR IGNORE INTO lodging (account_id) VALUES (?)", {who.account});
    const auto row = db_.Query(
        "SELECT hotel_nights, street_nights, street_day FROM lodging WHERE account_id = ?",
        {who.account});
    if (*type != kStreet) {
      const auto room =
          std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& r) { return r.id == *type; });
      if (room == rooms_.end()) {
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      // The first hotel night of all is free in the one-star room.
      const bool free = room->id == kHotel1Star && Number(row.at(0), "hotel_nights") == 0;
      const std::int64_t price = free ? 0 : room->price;
      const std::int64_t coins = Coins(db_, who.account);
      if (coins < price) {
        missing = price - coins;
        refusal = kCodeShortOfCoins;
        return;
      }
      // A free night skips both the wallet and the city's "spent" counter, but still counts as a
      // hotel night below, which ends the free offer.
      if (price > 0) {
        db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                    {price, who.account});
        RewardScripts::AddCityCounter(db_, who.account, city, "spent", price);
      }
      AddEnergyPercent(db_, who.account, room->energy, now);
      db_.Execute("UPDATE lodging SET hotel_nights = hotel_nights + 1 WHERE account_id = ?",
                  {who.account});
      reply = Succeeded(Json::object());
      return;
    }
    // The street gives energy for nothing: once a game day.
    if (Number(row.at(0), "street_day") == who.day) {
      refusal = kCodeSleptToday;
      return;
    }
    // Read before the increment, so the first street night rolls with salt 1000 and the second
    // with 1001.
    const std::int64_t night = Number(row.at(0), "street_nights");
    db_.Execute(
        "UPDATE lodging SET street_nights = street_nights + 1, street_day = ? WHERE account_id = ?",
        {who.day, who.account});
    AddEnergyPercent(db_, who.account, streetEnergy_, now);
    reply = Succeeded(Json::object());
    reply["robbed"] = 0;
    // At danger level 3 the limit is 75, so rolls 0 to 74 rob him and 75 to 99 do not. Level 0
    // never robs and level 4 always tries.
    if (Roll(who.account, who.day, kStreetSalt + night) >= DangerOf(city) * kRobberyPercentPerLevel)
      return;
    Json robbedOf;
    if (Owned(db_, who.account, leftItem_) > 0 || Owned(db_, who.account, rightItem_) > 0) {
      // The consumable guard is spent before the one he keeps.
      const bool left = Owned(db_, who.account, leftItem_) > 0;
      const std::int64_t guard = left ? leftItem_ : rightItem_;
      if (Consumable(db_, guard)) TakeOne(db_, who.account, guard);
      const ItemFace face = FaceOf(db_, accounts_, guard);
      robbedOf = {{"type", "SAVED"}, {"item_name", face.name}, {"item_image_url", face.image}};
    } else if (const auto items = db_.Query(
                   "SELECT g.item_id AS id FROM granted_items g JOIN items i ON i.id = g.item_id "
                   "WHERE g.account_id = ? AND g.amount > 0 AND i.kind NOT IN (?, ?) ORDER BY "
                   "g.item_id LIMIT 1",
                   {who.account, kKeptKinds[0], kKeptKinds[1]});
               !items.empty()) {
      // The query picks the lowest item id outside the kept kinds, so the loss is predictable
      // rather than random.
      const std::int64_t item = Number(items[0], "id");
      TakeOne(db_, who.account, item);
      const ItemFace face = FaceOf(db_, accounts_, item);
      robbedOf = {{"type", "ITEM"}, {"item_name", face.name}, {"item_image_url", face.image}};
    } else if (const std::int64_t coins = Coins(db_, who.account); coins > 0) {
      // 250 coins lose 25 and 5000 lose the cap of 100. With 5 coins the share rounds down to 0
      // and is raised to 1.
      const std::int64_t taken = std::min(
          {coins, kMaxRobbedCoins, std::max<std::int64_t>(1, coins * kRobbedCoinsPercent / 100)});
      db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                  {taken, who.account});
      robbedOf = {{"type", "COINS"}, {"amount", taken}};
    } else {
      return;  // nothing to take
    }
    // Set for a robbery that a guard item stopped as well; the client tells them apart by the type
    // "SAVED".
    reply["robbed"] = 1;
    reply["robbed_of"] = std::move(robbedOf);
  });
  // Handled before the general refusal because this answer reports success and carries the missing
  // amount: a price of 50 against 30 coins gives 20.
  if (refusal == kCodeShortOfCoins) {
    Json shortReply = Succeeded(Json::object(), kCodeShortOfCoins);
    shortReply["amount"] = missing;
    return JsonReply(shortReply);
  }
  if (refusal) return Refuse(*refusal);
  return JsonReply(reply);
}

}  // namespace backend
