/*
 * Sells and uses up catalogue items, grows energy with time, and keeps the payments, videos and
 * free refills that pay for grants. The script methods answer calls through one shared instance,
 * while the functions that take a Database keep their state in its tables and can serve other
 * scripts. A booster quote is stored first, a later spend is matched against it and kept as a
 * payment row, and a Take function deletes that row when the grant is made. Buying and consuming
 * run in one transaction each and settle the energy clock before they read the energy, since the
 * stored figure is only as fresh as the last settling.
 */
#include "backend/ShopScripts.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "backend/JobScripts.h"
#include "backend/LotteryScripts.h"
#include "backend/NewspaperScripts.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The constructor runs these at each start, so each statement must do no harm when its table or
// index is already there. A column added to a CREATE TABLE here does not reach an existing table;
// it also needs an AddColumnIfMissing call in the constructor, as diploma and paper have.
constexpr const char* kSchema[] = {
    // Where and for how much he last bought each item he bought: one row
    // an item of the catalogue, so what he can make it store is bounded.
    R"(CREATE TABLE IF NOT EXISTS item_purchases (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         item_id INTEGER NOT NULL,
         city_id INTEGER NOT NULL,
         coins INTEGER NOT NULL,
         tickets INTEGER NOT NULL,
         PRIMARY KEY (account_id, item_id)))",
    // Spends kept for the grant they paid for: a booster purchase (type
    // and count), a refill, a diploma run, a new paper, or several when one
    // spend matched several offers; a row is one payment, taken whole.
    R"(CREATE TABLE IF NOT EXISTS shop_payments (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         currency TEXT NOT NULL,
         amount INTEGER NOT NULL,
         paid_at INTEGER NOT NULL,
         booster_type TEXT,
         boosters INTEGER NOT NULL DEFAULT 0,
         refill INTEGER NOT NULL DEFAULT 0,
         diploma INTEGER NOT NULL DEFAULT 0,
         paper INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX IF NOT EXISTS shop_payments_by_account ON shop_payments (account_id, id)",
    // The last price quoted per booster type.
    R"(CREATE TABLE IF NOT EXISTS booster_quotes (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         booster_type TEXT NOT NULL,
         currency TEXT NOT NULL,
         pack INTEGER NOT NULL,
         single INTEGER NOT NULL,
         quoted_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, booster_type)))",
    // since: the time the clock counts from; time_based: the mode his last
    // settling call played in.
    R"(CREATE TABLE IF NOT EXISTS energy_clocks (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         since INTEGER NOT NULL,
         time_based INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS refill_videos (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         videos INTEGER NOT NULL,
         PRIMARY KEY (account_id, day)))",
    // The time of his last free refill.
    R"(CREATE TABLE IF NOT EXISTS free_refills (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         taken_at INTEGER NOT NULL))",
    // The job road's video claims of a game day, by kind.
    R"(CREATE TABLE IF NOT EXISTS job_videos (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         kind TEXT NOT NULL,
         videos INTEGER NOT NULL,
         PRIMARY KEY (account_id, day, kind)))",
};

// ImageUrl joins the base URL, this and the file name without adding separators, so the base URL
// has to end in a slash.
constexpr const char* kImageFolder = "images/";

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// "tbe" and "ac" as the client sends them: absent, "0" or "1".
std::optional<bool> Flag(const ScriptCall& call, const char* key) {
  // Two questions are packed in the result: the optional says whether the value was well formed,
  // the bool inside is the flag. A value such as "2" gives nullopt, which callers refuse with
  // kCodeBadFields, so they test !drink before they use *drink.
  const auto value = call.Field(key);
  if (!value || *value == "0") return false;
  if (*value == "1") return true;
  return std::nullopt;
}

// The pointer leads into the static offer table, so it stays valid after the call; null means
// there is no such type.
const ShopScripts::BoosterOffer* OfferOf(const std::string& type) {
  for (const auto& offer : ShopScripts::kBoosterOffers)
    if (type == offer.type) return &offer;
  return nullptr;
}

// An item without a picture gives an empty text, not the URL of the bare folder.
std::string ImageUrl(const AccountScripts& accounts, const std::string& file) {
  return file.empty() ? std::string() : accounts.BaseUrl() + kImageFolder + file;
}

// An account without a row or with no positive city id counts as being in the start city, so
// callers get a city to book under in either case.
std::int64_t CurrentCity(Database& db, const AccountScripts& accounts, std::int64_t account) {
  const auto rows = db.Query("SELECT current_city_id FROM accounts WHERE id = ?", {account});
  const std::int64_t city = rows.empty() ? 0 : Number(rows[0], "current_city_id");
  return city > 0 ? city : accounts.StartCityId();
}

// Reads the stored figure only. Growth since the last SettleEnergy is not in it, so settle first
// where the current energy matters.
std::int64_t Energy(Database& db, std::int64_t account) {
  const auto rows = db.Query("SELECT energy FROM accounts WHERE id = ?", {account});
  return rows.empty() ? 0 : Number(rows[0], "energy");
}

// Returns nothing for an id the catalogue lacks, which callers use as their validity check. A
// column that a caller reads from the row has to be named in this SELECT.
std::optional<Database::Row> CatalogueItem(Database& db, std::int64_t item) {
  auto rows = db.Query(
      "SELECT id, name, kind, image, description, coins_price, tickets_price, backpack_size, "
      "consumable, capacity, max_energy_increase, energy, sell_price, scene_name, next_item_id "
      "FROM items WHERE id = ?",
      {item});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

// ConsumeItem deletes a stack with its last piece, so a missing row is the usual form of owning
// none.
std::int64_t OwnedAmount(Database& db, std::int64_t account, std::int64_t item) {
  const auto rows = db.Query(
      "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?", {account, item});
  return rows.empty() ? 0 : Number(rows[0], "amount");
}

// His backpack's capacity (0 without one), its picture, and the space his
// other items take.
struct Backpack {
  std::int64_t capacity = 0;
  std::string image;
  std::int64_t used = 0;
};

// Goes once over his stacks. The largest backpack alone sets the capacity, capacities are not
// added up, and backpacks take no space themselves. With backpacks of 10 and 20 and three pieces
// of size 2, capacity is 20 and used is 6.
Backpack BackpackOf(Database& db, std::int64_t account) {
  Backpack pack;
  for (const auto& row :
       db.Query("SELECT i.kind AS kind, i.capacity AS capacity, i.image AS image, "
                "i.backpack_size AS size, g.amount AS amount FROM granted_items g "
                "JOIN items i ON i.id = g.item_id WHERE g.account_id = ? ORDER BY i.id",
                {account})) {
    if (Text(row, "kind") == ShopScripts::kBackpackKind) {
      // Strictly greater, so of two equal backpacks the one with the lower id keeps its picture,
      // as the rows come in id order.
      if (Number(row, "capacity") > pack.capacity) {
        pack.capacity = Number(row, "capacity");
        pack.image = Text(row, "image");
      }
    } else {
      pack.used += Number(row, "size") * Number(row, "amount");
    }
  }
  return pack;
}

// The smallest backpack on sale that is larger than his; 0 when none is.
std::int64_t NextBackpack(Database& db, std::int64_t capacity) {
  // Without a price in either currency BuyItem would refuse the item, so such a backpack is not
  // offered as the next one. Between equal capacities the lower id wins.
  const auto rows = db.Query(
      "SELECT id FROM items WHERE kind = ? AND capacity > ? AND (coins_price > 0 OR "
      "tickets_price > 0) ORDER BY capacity, id LIMIT 1",
      {ShopScripts::kBackpackKind, capacity});
  return rows.empty() ? 0 : Number(rows[0], "id");
}

// The trigger body gives the changed stack the highest number in the whole table plus one. If
// stacks are numbered 1, 2 and 3 and the first one grows, it becomes 4 and is the newest.
constexpr const char* kNextAcquisition =
    "UPDATE granted_items SET acquired = (SELECT COALESCE(MAX(acquired), 0) + 1 FROM "
    "granted_items) WHERE rowid = NEW.rowid;";
// An upsert that raises an amount fires the second trigger, not the first, so both are needed. The
// body writes acquired and not amount, so it does not set off the second trigger again, and using
// up a piece leaves the number as it was. The index lets MAX(acquired) be found without reading
// the whole table.
const std::string kAcquiredSchema[] = {
    "CREATE INDEX IF NOT EXISTS granted_items_by_acquired ON granted_items (acquired)",
    std::string("CREATE TRIGGER IF NOT EXISTS granted_items_acquired_new AFTER INSERT ON "
                "granted_items BEGIN ") +
        kNextAcquisition + " END",
    std::string("CREATE TRIGGER IF NOT EXISTS granted_items_acquired_more AFTER UPDATE OF amount "
                "ON granted_items WHEN NEW.amount > OLD.amount BEGIN ") +
        kNextAcquisition + " END",
};

// Despite the name this adds nothing: total replaces the stored energy, so the caller passes the
// sum, already capped at the maximum.
void AddEnergyTo(Database& db, std::int64_t account, std::int64_t total) {
  db.Execute("UPDATE accounts SET energy = ? WHERE id = ?", {total, account});
}

}  // namespace

// One transaction covers the whole setup, so a failure halfway leaves no partial schema. The
// granted_items and accounts tables are not created here and must exist before.
ShopScripts::ShopScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  db_.Transaction([&] {
    for (const char* statement : kSchema) db_.Execute(statement);
    // Consumables are owned by the piece.
    db_.AddColumnIfMissing("granted_items", "amount", "INTEGER NOT NULL DEFAULT 1");
    // Every grant, by any script, numbers his stack anew, so the backpack
    // can mark what came since the player last looked.
    db_.AddColumnIfMissing("granted_items", "acquired", "INTEGER NOT NULL DEFAULT 0");
    // Has to follow the two added columns, because the index and the triggers name acquired and
    // amount.
    for (const std::string& statement : kAcquiredSchema) db_.Execute(statement);
    // An older shop_payments table is left as it is by CREATE TABLE IF NOT EXISTS, and
    // RecordPayment names both columns in its INSERT.
    db_.AddColumnIfMissing("shop_payments", "diploma", "INTEGER NOT NULL DEFAULT 0");
    db_.AddColumnIfMissing("shop_payments", "paper", "INTEGER NOT NULL DEFAULT 0");
  });
}

// Constructing the instance also sets up the schema, so the tables are ready before a handler can
// be called.
std::vector<std::pair<std::string, ShopScripts::Handler>> ShopScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<ShopScripts>(db, accounts);
  // Each handler holds its own share of self, so the instance lives until the last handler is
  // gone, even after this function has returned.
  auto bind = [self](Reply (ShopScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kItemInfoScript, bind(&ShopScripts::ItemInfo)},
          {kBuyItemScript, bind(&ShopScripts::BuyItem)},
          {kConsumeItemScript, bind(&ShopScripts::ConsumeItem)},
          {kEnergyPopupScript, bind(&ShopScripts::EnergyPopup)},
          {kBoosterPriceScript, bind(&ShopScripts::BoosterPrice)},
          {kUserBackpackScript, bind(&ShopScripts::UserBackpack)}};
}

// A fifth of the pack price, rounded up, plus one, so five singles cost more than the pack. A pack
// of 10 gives 2 + 1 = 3, a pack of 12 gives 2 + 1 + 1 = 4, and a pack price of 0 or less gives 1.
std::int64_t ShopScripts::SingleBoosterPrice(std::int64_t pack) {
  if (pack <= 0) return 1;
  return pack / 5 + 1 + (pack % 5 != 0 ? 1 : 0);
}

// Sums over the stacks he owns without multiplying by amount, so an item raises the maximum once
// however many pieces he has. SUM over no rows is NULL, which COALESCE turns into 0, leaving the
// base.
std::int64_t ShopScripts::MaxEnergy(Database& db, std::int64_t accountId) {
  const auto rows = db.Query(
      "SELECT COALESCE(SUM(i.max_energy_increase), 0) AS raised FROM granted_items g "
      "JOIN items i ON i.id = g.item_id WHERE g.account_id = ? AND i.kind = ?",
      {accountId, kMaxEnergyKind});
  return kBaseMaxEnergy + (rows.empty() ? 0 : Number(rows[0], "raised"));
}

// Credits the energy grown up to now and stores where the clock stands. The time behind us is
// judged by the stored mode; timeBased sets the mode from now on, and nullopt keeps it. If a point
// took 300 seconds, a running clock at 1000 settled at 1700 with energy 3 of 10 would add 2 points
// and move to 1600, so the remaining 100 seconds still count.
void ShopScripts::SettleEnergy(Database& db, std::int64_t accountId, std::int64_t now,
                               std::optional<bool> timeBased) {
  const auto clocks =
      db.Query("SELECT since, time_based FROM energy_clocks WHERE account_id = ?", {accountId});
  // Without a row the clock counts as not running, so a first call credits nothing and merely
  // starts the clock.
  const bool running = !clocks.empty() && Number(clocks[0], "time_based") != 0;
  std::int64_t since = clocks.empty() ? now : Number(clocks[0], "since");
  std::int64_t energy = Energy(db, accountId);
  const std::int64_t max = MaxEnergy(db, accountId);
  // The test now > since keeps a time that went backwards from taking energy away; such a call
  // grants nothing and leaves a running clock where it was.
  if (running && energy < max && now > since) {
    const std::int64_t points = (now - since) / kEnergyRefillSeconds;
    // Growth stops at the maximum: at 9 of 10 with 4 points due, only 1 is added. The surplus is
    // not saved, since full energy sets the clock to now below.
    const std::int64_t grown = std::min(points, max - energy);
    if (grown > 0) {
      energy += grown;
      AddEnergyTo(db, accountId, energy);
    }
    // The part of a point already under way keeps counting.
    since += points * kEnergyRefillSeconds;
  }
  // Full energy, or a clock that does not run, starts counting afresh.
  if (!running || energy >= max) since = now;
  // The mode is applied after the growth was worked out, so turning time-based play on does not
  // pay for the time before this call.
  const bool mode = timeBased.value_or(running);
  db.Execute(
      "INSERT INTO energy_clocks (account_id, since, time_based) VALUES (?, ?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET since = excluded.since, "
      "time_based = excluded.time_based",
      {accountId, since, std::int64_t{mode ? 1 : 0}});
}

// Gives the seconds until the energy is full, less the time already under way. With 3 points
// missing, 300 seconds a point and 200 seconds run, that is 900 - 200 = 700. It neither settles
// nor looks at the mode, so call SettleEnergy with the same now before it.
std::int64_t ShopScripts::EnergyFullIn(Database& db, std::int64_t accountId, std::int64_t now) {
  const std::int64_t missing = MaxEnergy(db, accountId) - Energy(db, accountId);
  if (missing <= 0) return 0;
  const auto clocks = db.Query("SELECT since FROM energy_clocks WHERE account_id = ?", {accountId});
  const std::int64_t since = clocks.empty() ? now : Number(clocks[0], "since");
  // At least 1 while a point is missing, because 0 tells the caller that the energy is full.
  return std::max<std::int64_t>(1, missing * kEnergyRefillSeconds - (now - since));
}

// Sorts one spend by currency and amount alone into the offers it could have paid for. When
// several fit, one row carries all their marks, and the first grant to take the row uses it up for
// the others too.
void ShopScripts::RecordPayment(Database& db, const AccountScripts& accounts,
                                std::int64_t accountId, const std::string& currency,
                                std::int64_t amount, std::int64_t now) {
  if (amount < 1) return;
  // Matches both the pack price and the single price of his stored quotes in this currency. If
  // several types fit, the latest quote decides, and the type's name settles equal times.
  const auto quotes = db.Query(
      "SELECT booster_type, pack FROM booster_quotes WHERE account_id = ? AND currency = ? AND "
      "(pack = ? OR single = ?) ORDER BY quoted_at DESC, booster_type LIMIT 1",
      {accountId, currency, amount, amount});
  // Kept whatever his energy now: the grant that takes it checks the room.
  const bool refill = currency == kTickets && amount == kRefillTickets &&
                      JobScripts::GameDay(db, accounts, accountId) > kFreeRefillDays;
  // Any level's price will do; which level was paid is read later from the amount that
  // TakeDiplomaPayment returns.
  const bool diploma =
      currency == kTickets &&
      std::any_of(std::begin(QuestionGameScripts::kDiplomaLevels),
                  std::end(QuestionGameScripts::kDiplomaLevels),
                  [&](const QuestionGameScripts::DiplomaLevel& l) { return l.tickets == amount; });
  const bool paper = currency == kTickets && amount == NewspaperScripts::kNewPaperPrice;
  // A spend that fits no offer leaves no row, so ordinary spending does not fill the table.
  if (quotes.empty() && !refill && !diploma && !paper) return;
  // Stays NULL when no quote matched. In SQL NULL equals nothing, so TakeBoosterPayment cannot
  // pick up a row that was kept only for a refill, a diploma or a paper.
  Database::Value type = nullptr;
  std::int64_t boosters = 0;
  if (!quotes.empty()) {
    type = Text(quotes[0], "booster_type");
    // With a quote of pack 10 and single 3, a spend of 10 pays for five boosters and a spend of 3
    // for one. The pack is tested first, so an amount that equals both prices counts as the pack.
    boosters = Number(quotes[0], "pack") == amount ? 5 : 1;
  }
  db.Execute(
      "INSERT INTO shop_payments (account_id, currency, amount, paid_at, booster_type, boosters, "
      "refill, diploma, paper) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {accountId, currency, amount, now, type, boosters, std::int64_t{refill ? 1 : 0},
       std::int64_t{diploma ? 1 : 0}, std::int64_t{paper ? 1 : 0}});
}

// Takes the oldest payment with exactly this type and count; a payment for five cannot be used for
// one, nor five singles for a pack. Deleting the row is what makes a payment good for one grant.
// No transaction is opened here, so only the caller's own can bring the row back if the grant then
// fails.
bool ShopScripts::TakeBoosterPayment(Database& db, std::int64_t accountId, const std::string& type,
                                     std::int64_t boosters) {
  const auto rows = db.Query(
      "SELECT id FROM shop_payments WHERE account_id = ? AND booster_type = ? AND boosters = ? "
      "ORDER BY id LIMIT 1",
      {accountId, type, boosters});
  if (rows.empty()) return false;
  db.Execute("DELETE FROM shop_payments WHERE id = ?", {Number(rows[0], "id")});
  return true;
}

// False means that no refill payment is waiting, and nothing was changed. Whether he has room for
// the energy is for the caller to check before the row is gone.
bool ShopScripts::TakeRefillPayment(Database& db, std::int64_t accountId) {
  const auto rows = db.Query(
      "SELECT id FROM shop_payments WHERE account_id = ? AND refill = 1 ORDER BY id LIMIT 1",
      {accountId});
  if (rows.empty()) return false;
  db.Execute("DELETE FROM shop_payments WHERE id = ?", {Number(rows[0], "id")});
  return true;
}

// Works like TakeRefillPayment, on rows marked as paper: oldest first, one row a call.
bool ShopScripts::TakePaperPayment(Database& db, std::int64_t accountId) {
  const auto rows = db.Query(
      "SELECT id FROM shop_payments WHERE account_id = ? AND paper = 1 ORDER BY id LIMIT 1",
      {accountId});
  if (rows.empty()) return false;
  db.Execute("DELETE FROM shop_payments WHERE id = ?", {Number(rows[0], "id")});
  return true;
}

// Takes the newest payment, unlike its siblings, and returns its amount so that the caller can
// tell which level was paid. 0 can stand for "none" because RecordPayment keeps no amount below 1.
std::int64_t ShopScripts::TakeDiplomaPayment(Database& db, std::int64_t accountId) {
  const auto rows = db.Query(
      "SELECT id, amount FROM shop_payments WHERE account_id = ? AND diploma = 1 "
      "ORDER BY id DESC LIMIT 1",
      {accountId});
  if (rows.empty()) return 0;
  db.Execute("DELETE FROM shop_payments WHERE id = ?", {Number(rows[0], "id")});
  return Number(rows[0], "amount");
}

// Counts a video and allows it in one step. The limit is tested before the write, so a refused
// video is not counted, and a new day starts from nothing because it has a row of its own.
bool ShopScripts::TakeRefillVideo(Database& db, std::int64_t accountId, std::int64_t now) {
  const std::int64_t day = DayOf(now);
  const auto rows = db.Query("SELECT videos FROM refill_videos WHERE account_id = ? AND day = ?",
                             {accountId, day});
  if (!rows.empty() && Number(rows[0], "videos") >= kRefillVideosPerDay) return false;
  db.Execute(
      "INSERT INTO refill_videos (account_id, day, videos) VALUES (?, ?, 1) "
      "ON CONFLICT(account_id, day) DO UPDATE SET videos = videos + 1",
      {accountId, day});
  return true;
}

// Allows a refill again once the full gap has passed, the last second included. The time is stored
// on success only, so asking too early does not push the next free refill back.
bool ShopScripts::TakeFreeRefill(Database& db, std::int64_t accountId, std::int64_t now) {
  const auto rows = db.Query("SELECT taken_at FROM free_refills WHERE account_id = ?", {accountId});
  if (!rows.empty() && now - Number(rows[0], "taken_at") < kFreeRefillGapSeconds) return false;
  db.Execute(
      "INSERT INTO free_refills (account_id, taken_at) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET taken_at = excluded.taken_at",
      {accountId, now});
  return true;
}

// Each kind has its own allowance a day. The caller names the day, and a day without a row still
// has the full number left.
std::int64_t ShopScripts::JobVideosLeft(Database& db, std::int64_t accountId, const char* kind,
                                        std::int64_t day) {
  const auto rows =
      db.Query("SELECT videos FROM job_videos WHERE account_id = ? AND day = ? AND kind = ?",
               {accountId, day, std::string(kind)});
  return kJobVideosPerDay - (rows.empty() ? 0 : Number(rows[0], "videos"));
}

// Adds one without testing the limit, so ask JobVideosLeft for the same kind and day first;
// otherwise its result can drop below zero.
void ShopScripts::CountJobVideo(Database& db, std::int64_t accountId, const char* kind,
                                std::int64_t day) {
  db.Execute(
      "INSERT INTO job_videos (account_id, day, kind, videos) VALUES (?, ?, ?, 1) "
      "ON CONFLICT(account_id, day, kind) DO UPDATE SET videos = videos + 1",
      {accountId, day, std::string(kind)});
}

// Writes into an object the caller has already begun and leaves its other members alone, apart
// from any of the same names.
void ShopScripts::PutItemMembers(Database& db, const AccountScripts& accounts,
                                 std::int64_t accountId, Json& data) {
  // Gives the number 1 or 0 instead of a JSON boolean, whatever the size of the stack.
  const auto owns = [&](std::int64_t item) { return OwnedAmount(db, accountId, item) > 0 ? 1 : 0; };
  data["has_sun_item"] = owns(kSunItem);
  data["has_rain_item"] = owns(kRainItem);
  data["has_snow_item"] = owns(kSnowItem);
  const Backpack pack = BackpackOf(db, accountId);
  data["backpack_capacity"] = pack.capacity;
  data["owned_items_size"] = pack.used;
  // Sent even when there is no larger backpack, then as 0, whereas UserBackpack leaves its
  // next_item_id out.
  data["next_backpack_id"] = NextBackpack(db, pack.capacity);
  data["energy_items"] = OwnedAmount(db, accountId, kEnergyItem);
  data["energy_item_id"] = kEnergyItem;
  // If the catalogue lacks the energy item, its picture URL is empty while its id and amount are
  // still sent.
  const auto drink = CatalogueItem(db, kEnergyItem);
  data["energy_item_image_url"] = drink ? ImageUrl(accounts, Text(*drink, "image")) : "";
  data["backpack_image_url"] = ImageUrl(accounts, pack.image);
}

// Only reads. An unknown id gets the same refusal as a malformed one.
Reply ShopScripts::ItemInfo(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  const auto item = CatalogueItem(db_, *id);
  if (!item) return Refuse(AccountScripts::kCodeBadFields);
  Json data{{"id", *id},
            {"name", Text(*item, "name")},
            {"image_url", ImageUrl(accounts_, Text(*item, "image"))},
            {"description", Text(*item, "description")},
            {"coins_price", Number(*item, "coins_price")},
            {"tickets_price", Number(*item, "tickets_price")},
            {"backpack_size", Number(*item, "backpack_size")},
            {"consumable", Number(*item, "consumable")},
            {"consumable_energy", Number(*item, "energy")},
            {"sell_price", Number(*item, "sell_price")},
            {"scene_name", Text(*item, "scene_name")}};
  // Both members are left out unless the link leads to an item that is in the catalogue.
  if (const auto next = CatalogueItem(db_, Number(*item, "next_item_id"))) {
    data["next_item_id"] = Number(*next, "id");
    data["next_item_image_url"] = ImageUrl(accounts_, Text(*next, "image"));
  }
  // Where he bought the one he holds, from his own purchases.
  if (OwnedAmount(db_, *account, *id) > 0) {
    // Granted items have no purchase row, and the row of a bought one outlives its last piece,
    // which is why the amount is tested first. The join drops a purchase whose city is no longer
    // in the table.
    const auto bought = db_.Query(
        "SELECT c.name AS city, p.coins AS coins, p.tickets AS tickets FROM item_purchases p "
        "JOIN cities c ON c.id = p.city_id WHERE p.account_id = ? AND p.item_id = ?",
        {*account, *id});
    if (!bought.empty()) {
      data["purchase_location_name"] = Text(bought[0], "city");
      // BuyItem stores 0 for the currency that was not used, so tickets above 0 tell which price
      // to show.
      if (Number(bought[0], "tickets") > 0)
        data["purchase_price_tickets"] = Number(bought[0], "tickets");
      else
        data["purchase_price"] = Number(bought[0], "coins");
    }
  }
  return Done(std::move(data));
}

// Checks, payment and delivery share one transaction, so coins are not taken without the item or
// the drink being given. Checks made before the first write just return; later ones throw
// RolledBack to undo it. The outcome leaves through refusal, missing and result, which live
// outside the transaction and survive the rollback.
Reply ShopScripts::BuyItem(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId);
  const auto drink = Flag(call, "ac");
  const auto timeBased = Flag(call, "tbe");
  if (!id || !drink || !timeBased) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::optional<std::int64_t> missing;
  Json result;
  try {
    db_.Transaction([&] {
      const auto item = CatalogueItem(db_, *id);
      // An unknown item gets prices of 0, so the test below can ask about both cases at once.
      const std::int64_t coinsPrice = item ? Number(*item, "coins_price") : 0;
      const std::int64_t ticketsPrice = item ? Number(*item, "tickets_price") : 0;
      // Only what the shop sells, and a drink only of what can be drunk.
      if (!item || (coinsPrice < 1 && ticketsPrice < 1) ||
          (*drink && (Number(*item, "consumable") == 0 || Number(*item, "energy") < 1))) {
        refusal = AccountScripts::kCodeBadFields;
        return;
      }
      const bool backpack = Text(*item, "kind") == kBackpackKind;
      const bool consumable = Number(*item, "consumable") != 0;
      const Backpack pack = BackpackOf(db_, *account);
      // A backpack must be larger than the one he has: 20 over 20 is refused. Another lasting item
      // can be owned once, while consumables may pile up.
      if (backpack ? Number(*item, "capacity") <= pack.capacity
                   : !consumable && OwnedAmount(db_, *account, *id) > 0) {
        refusal = kCodeAlreadyOwned;
        return;
      }
      // A backpack makes room instead of taking it; a drink never lands in it.
      if (!backpack && !*drink && pack.capacity < pack.used + Number(*item, "backpack_size")) {
        // With capacity 20 and 18 used, size 3 is refused because 20 < 21, while size 2 fits
        // exactly.
        refusal = kCodeNoSpace;
        return;
      }
      // The first write of this transaction, so the refusals after it have to throw. It comes
      // before the energy is read so that points grown since the last call count in the test for
      // full energy.
      SettleEnergy(db_, *account, now, *timeBased);
      std::int64_t energy = Energy(db_, *account);
      const std::int64_t max = MaxEnergy(db_, *account);
      if (*drink && energy >= max) {
        refusal = kCodeEnergyFull;
        // Undoing the settling loses nothing: the clock goes back too, and the next call works out
        // the same growth again.
        throw RolledBack{};
      }
      // What the popup shows is what is paid: tickets when priced in them.
      const bool inTickets = ticketsPrice >= 1;
      const std::int64_t price = inTickets ? ticketsPrice : coinsPrice;
      // A player without a wallet row has 0, and the payment below then creates no row, since the
      // price is at least 1.
      const auto wallet =
          db_.Query(inTickets ? "SELECT tickets AS total FROM ticket_wallets WHERE "
                                "account_id = ?"
                              : "SELECT coins AS total FROM wallets WHERE account_id = ?",
                    {*account});
      const std::int64_t before = wallet.empty() ? 0 : Number(wallet[0], "total");
      if (before < price) {
        // The shortfall goes back with kCodeCannotPay: a price of 50 against a balance of 30
        // reports 20.
        missing = price - before;
        throw RolledBack{};
      }
      // Stores a balance worked out from the one read above, so reading and writing must stay in
      // the same transaction.
      db_.Execute(inTickets ? "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
                              "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets"
                            : "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
                              "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
                  {*account, before - price});
      RewardScripts::AddCityCounter(db_, *account, CurrentCity(db_, accounts_, *account),
                                    inTickets ? "tickets_spent" : "spent", price);
      if (*drink) {
        // A drink worth 5 at energy 8 of 10 gives 10; the part above the maximum is lost.
        energy = std::min(max, energy + Number(*item, "energy"));
        AddEnergyTo(db_, *account, energy);
        // No growth is added, since the clock was settled for this same now. It is called again
        // because a drink that filled the energy must restart the clock; nullopt keeps the mode
        // stored a moment ago.
        SettleEnergy(db_, *account, now, std::nullopt);
      } else {
        // A further piece raises the amount, which fires the trigger that numbers the stack anew;
        // granted_at keeps the time of the first piece.
        db_.Execute(
            "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, ?, "
            "1) "
            "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
            {*account, *id, now});
        // Each purchase replaces the one before, so ItemInfo shows the last place and price. The
        // unused currency is written as 0, which it relies on.
        db_.Execute(
            "INSERT INTO item_purchases (account_id, item_id, city_id, coins, tickets) VALUES "
            "(?, ?, ?, ?, ?) ON CONFLICT(account_id, item_id) DO UPDATE SET city_id = "
            "excluded.city_id, coins = excluded.coins, tickets = excluded.tickets",
            {*account, *id, CurrentCity(db_, accounts_, *account),
             inTickets ? std::int64_t{0} : price, inTickets ? price : std::int64_t{0}});
      }
      // Read after the payment, so the reply holds the balances as stored. The left joins keep the
      // row for a player who has only one of the two wallets.
      const auto totals = db_.Query(
          "SELECT w.coins AS coins, t.tickets AS tickets FROM accounts a "
          "LEFT JOIN wallets w ON w.account_id = a.id "
          "LEFT JOIN ticket_wallets t ON t.account_id = a.id WHERE a.id = ?",
          {*account});
      result = Json{{"item_id", *id},
                    {"coins", totals.empty() ? 0 : Number(totals[0], "coins")},
                    {"tickets", totals.empty() ? 0 : Number(totals[0], "tickets")},
                    {"energy", energy}};
    });
  } catch (const RolledBack&) {
  }
  // At most one of refusal and missing is set, and result is filled only when both are empty.
  if (refusal) return Refuse(*refusal);
  if (missing) return Done(Json{{"missing", *missing}}, kCodeCannotPay);
  return Done(std::move(result));
}

// Uses up one piece, with the same pattern as BuyItem: return before the first write, throw
// RolledBack after it.
Reply ShopScripts::ConsumeItem(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto id = NumberField(call, "i", 1, RewardScripts::kMaxItemId);
  const auto timeBased = Flag(call, "tbe");
  if (!id || !timeBased) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  Json result;
  try {
    db_.Transaction([&] {
      const std::int64_t owned = OwnedAmount(db_, *account, *id);
      if (owned < 1) {
        refusal = kCodeNotOwned;
        return;
      }
      const auto item = CatalogueItem(db_, *id);
      if (!item || Number(*item, "consumable") == 0) {
        refusal = AccountScripts::kCodeBadFields;
        return;
      }
      // Done for every consumable, not just drinks, because the reply reports the current energy
      // in either case.
      SettleEnergy(db_, *account, now, *timeBased);
      std::int64_t total = Energy(db_, *account);
      // A drink at the maximum would be wasted; a ticket or a padlock is
      // simply used.
      if (Number(*item, "energy") > 0) {
        const std::int64_t max = MaxEnergy(db_, *account);
        if (total >= max) {
          refusal = kCodeEnergyFull;
          // Thrown before the piece is taken, so he keeps the drink, and the settling is undone
          // with it.
          throw RolledBack{};
        }
        total = std::min(max, total + Number(*item, "energy"));
        AddEnergyTo(db_, *account, total);
        // Restarts the clock if the drink filled the energy, as after a drink in BuyItem.
        SettleEnergy(db_, *account, now, std::nullopt);
      }
      // The last piece takes the row with it, so no stack of 0 is left and a later grant inserts a
      // new one.
      if (owned == 1) {
        db_.Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                    {*account, *id});
      } else {
        db_.Execute(
            "UPDATE granted_items SET amount = amount - 1 WHERE account_id = ? AND item_id = ?",
            {*account, *id});
      }
      // Runs inside the transaction, so if it throws, the piece and the energy go back to what
      // they were.
      LotteryScripts::ItemUsed(db_, *account, *id, now);
      result = Json{{"energy", total}, {"left", owned - 1}};
    });
  } catch (const RolledBack&) {
  }
  if (refusal) return Refuse(*refusal);
  return Done(std::move(result));
}

// Writes nothing and does not settle the energy; it gathers the forecast and the items that bear
// on energy.
Reply ShopScripts::EnergyPopup(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::int64_t city = CurrentCity(db_, accounts_, *account);
  const std::int64_t today = JobScripts::GameDay(db_, accounts_, *account);
  Json weathers = Json::array();
  // The forecast begins with today as day 0 and follows the game day, so with 3 days it would
  // cover today, tomorrow and the day after.
  for (std::int64_t day = 0; day < kForecastDays; ++day)
    weathers.push_back(WeatherOfDay(*account, city, today + day)["weather"]);
  // Shared by both lists, so a row passed in needs no more than id and image.
  const auto entry = [&](const Database::Row& item) {
    return Json{{"id", Number(item, "id")},
                {"image_url", ImageUrl(accounts_, Text(item, "image"))},
                {"has_item", OwnedAmount(db_, *account, Number(item, "id")) > 0 ? 1 : 0}};
  };
  Json weatherItems = Json::array();
  // The reply lists sun, snow and rain in this order; one that the catalogue lacks is skipped,
  // which moves the later ones up.
  for (const std::int64_t id : {kSunItem, kSnowItem, kRainItem})
    if (const auto item = CatalogueItem(db_, id)) weatherItems.push_back(entry(*item));
  Json maxItems = Json::array();
  // Lists the whole catalogue of this kind, with has_item marking those he owns already.
  for (const auto& item :
       db_.Query("SELECT id, image, max_energy_increase FROM items WHERE kind = ? ORDER BY id",
                 {kMaxEnergyKind})) {
    Json e = entry(item);
    e["max_energy_increase"] = Number(item, "max_energy_increase");
    maxItems.push_back(std::move(e));
  }
  return Done(Json{{"weathers", std::move(weathers)},
                   {"weather_items", std::move(weatherItems)},
                   {"max_items", std::move(maxItems)}});
}

// Backpacks themselves are kept out of the item list; the largest one appears as the bag, with its
// size and picture.
Reply ShopScripts::UserBackpack(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const Backpack pack = BackpackOf(db_, *account);
  Json bag{{"owned_items_size", pack.used},
           {"size", pack.capacity},
           {"image_url", ImageUrl(accounts_, pack.image)}};
  // Left out when no larger backpack is on sale, so the member's absence carries the meaning that
  // 0 has in PutItemMembers.
  if (const std::int64_t next = NextBackpack(db_, pack.capacity); next > 0)
    bag["next_item_id"] = next;
  Json items = Json::array();
  for (const auto& row :
       db_.Query("SELECT i.id AS id, i.name AS name, i.item_type AS item_type, i.image AS image, "
                 "i.description AS description, i.consumable AS consumable, i.energy AS energy, "
                 "i.sell_price AS sell_price, i.scene_name AS scene_name, g.amount AS amount, "
                 "g.acquired AS acquired FROM granted_items g JOIN items i ON i.id = g.item_id "
                 "WHERE g.account_id = ? AND g.amount > 0 AND i.kind <> ? ORDER BY i.id",
                 {*account, std::string(kBackpackKind)})) {
    const bool consumable = Number(row, "consumable") != 0;
    // The acquired number serves as user_item_id, so it changes each time the stack grows and does
    // not identify the stack for good. The consumable flag is text here but a number in ItemInfo;
    // a change to one form does not carry over to the other.
    Json entry{{"id", Number(row, "id")},
               {"user_item_id", Number(row, "acquired")},
               {"image_url", ImageUrl(accounts_, Text(row, "image"))},
               {"name", Text(row, "name")},
               {"local_name", Text(row, "name")},
               {"local_description", Text(row, "description")},
               {"sell_price", Number(row, "sell_price")},
               {"amount", Number(row, "amount")},
               {"consumable", consumable ? "1" : "0"},
               {"consumable_energy", consumable ? Number(row, "energy") : 0},
               {"item_type", Text(row, "item_type")}};
    // Only items with a scene carry this member, while ItemInfo sends it empty.
    if (const std::string scene = Text(row, "scene_name"); !scene.empty())
      entry["scene_name"] = scene;
    items.push_back(std::move(entry));
  }
  return Done(Json{{"backpack", std::move(bag)}, {"items", std::move(items)}});
}

// Looking up a price also stores it, because RecordPayment recognises a booster spend by the
// stored quote alone. A new quote for a type replaces the one before.
Reply ShopScripts::BoosterPrice(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const BoosterOffer* offer = OfferOf(call.Field("b").value_or(""));
  if (!offer) return Refuse(AccountScripts::kCodeBadFields);
  // Both prices are stored although the reply carries only the pack's: for a pack of 12 the row
  // also holds the single price of 4, so a spend of 4 in that currency counts as one booster.
  db_.Execute(
      "INSERT INTO booster_quotes (account_id, booster_type, currency, pack, single, quoted_at) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(account_id, booster_type) DO UPDATE SET "
      "currency = excluded.currency, pack = excluded.pack, single = excluded.single, "
      "quoted_at = excluded.quoted_at",
      {*account, offer->type, offer->currency, offer->pack, SingleBoosterPrice(offer->pack),
       accounts_.Now()});
  return Done(Json{{"amount", offer->pack}, {"type", offer->currency}});
}

}  // namespace backend
