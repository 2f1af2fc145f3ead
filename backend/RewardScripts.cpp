/*
 * Keeps the balances of an account (coins, tickets, boosters, energy), its granted items and its
 * counters per city, and answers the scripts that change or report them. Gains posted by the
 * client must rest on a ground the server holds: RecordCredit stores one, and TakeCredit uses it
 * up in the transaction that writes the new balance. Handlers check the fields first, then read,
 * decide and write inside one transaction, and carry a refusal out of it in an optional.
 * CurrencyObject gathers the resulting state into a single JSON object for the client.
 */
#include "backend/RewardScripts.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "backend/CityParts.h"
#include "backend/GameDay.h"
#include "backend/GuitarScripts.h"
#include "backend/InvitationScripts.h"
#include "backend/JobScripts.h"
#include "backend/JobSteps.h"
#include "backend/LevelUpScripts.h"
#include "backend/NightScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The counters of a city, by the name after "user_location_" that the
// currency object gives each.
constexpr const char* kCityCounters[] = {
    "single_questions",
    "single_questions_wrong",
    "jobs",
    "job_chain_jobs",
    "days",
    "visits",
    "first_visit_order",
    "quest_accepted",
    "earned",
    "tickets_earned",
    "spent",
    "tickets_spent",
    "street",
    "hotel_1",
    "hotel_3",
    "hotel_5",
    "guitar_tickets",
    "souvenir_sold",
    "souvenir_bought",
    "souvenir_1",
    "souvenir_2",
    "souvenir_3",
    "souvenir_1_claimed",
    "souvenir_2_claimed",
    "souvenir_3_claimed",
    "custom_star_1",
    "custom_star_2",
    "custom_star_3",
    "custom_star_4",
    "custom_star_5",
    "star1_claimed",
    "star2_claimed",
    "star3_claimed",
    "star4_claimed",
    "star5_claimed",
};
// Joined with a name from kCityCounters to form a member of the currency object: "jobs" becomes
// "user_location_jobs".
constexpr const char* kCityCounterPrefix = "user_location_";

// Run in this order at each construction, so the index on credits must follow its table. IF NOT
// EXISTS leaves a table that is already there as it is, so a changed column list here does not
// reach an existing database.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS wallets (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         coins INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS ticket_wallets (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         tickets INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS granted_items (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         item_id INTEGER NOT NULL,
         granted_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, item_id)))",
    R"(CREATE TABLE IF NOT EXISTS video_rewards (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         PRIMARY KEY (account_id, day)))",
    // Grants the server decided and the add scripts have not taken yet.
    R"(CREATE TABLE IF NOT EXISTS credits (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         kind TEXT NOT NULL,
         remaining INTEGER NOT NULL CHECK (remaining > 0),
         source TEXT NOT NULL,
         granted_at INTEGER NOT NULL))",
    "CREATE INDEX IF NOT EXISTS credits_by_account ON credits (account_id, kind, id)",
    // What the sources without credits gained an account on a UTC day.
    R"(CREATE TABLE IF NOT EXISTS unrecorded_coins (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         source TEXT NOT NULL,
         day INTEGER NOT NULL,
         coins INTEGER NOT NULL,
         PRIMARY KEY (account_id, source, day)))",
    R"(CREATE TABLE IF NOT EXISTS boosters (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         booster_type TEXT NOT NULL,
         amount INTEGER NOT NULL,
         PRIMARY KEY (account_id, booster_type)))",
    R"(CREATE TABLE IF NOT EXISTS churn_boosts (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         boosted_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS city_counters (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         counter TEXT NOT NULL,
         value INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id, counter)))",
    R"(CREATE TABLE IF NOT EXISTS star_goals (
         city_id INTEGER NOT NULL,
         star INTEGER NOT NULL CHECK (star BETWEEN 1 AND 5),
         star_type TEXT NOT NULL,
         star_value INTEGER NOT NULL,
         PRIMARY KEY (city_id, star)))",
};

// AddBoosters uses the posted type as a credit kind too, so this check also stops a client from
// naming the kind of some other credit there.
bool IsBoosterType(const std::string& type) {
  return std::find(std::begin(RewardScripts::kBoosterTypes), std::end(RewardScripts::kBoosterTypes),
                   type) != std::end(RewardScripts::kBoosterTypes);
}

// Guards the counter column of city_counters, so that AddCityCounter stores no name CurrencyObject
// would not report.
bool IsCityCounter(const std::string& name) {
  return std::find(std::begin(kCityCounters), std::end(kCityCounters), name) !=
         std::end(kCityCounters);
}

// The account's current city; one that has none yet is in the start city,
// as the city reply counts it.
std::int64_t CurrentCity(Database& db, const AccountScripts& accounts, std::int64_t account) {
  // A missing account and a city id of 0 or less both lead to the start city, so the caller gets a
  // city to count in without a check of its own.
  const auto rows = db.Query("SELECT current_city_id FROM accounts WHERE id = ?", {account});
  const std::int64_t city = rows.empty() ? 0 : Number(rows[0], "current_city_id");
  return city > 0 ? city : accounts.StartCityId();
}

// A coin or ticket change also counts as earned or spent in his city.
void CountInCity(Database& db, const AccountScripts& accounts, std::int64_t account,
                 std::int64_t change, const char* earned, const char* spent) {
  const std::int64_t city = CurrentCity(db, accounts, account);
  // Both counters grow upwards: a change of -30 adds 30 to the spent counter. The result is
  // ignored, so a name absent from kCityCounters would drop the count without a sign.
  RewardScripts::AddCityCounter(db, account, city, change > 0 ? earned : spent,
                                change > 0 ? change : -change);
}

// A wallet of one currency: one row an account, and the city counters a
// change of it adds to.
struct Wallet {
  // Must return its column under the name "amount", which Balance reads for either currency.
  const char* read;
  // Binds the account, then the new total. It replaces the stored total instead of adding to it,
  // so it belongs in the same transaction as the read the total was worked out from.
  const char* write;
  // This name and the next must be entries of kCityCounters, or AddCityCounter refuses them.
  const char* earned;
  const char* spent;
  // The currency a spend is recorded under by BookChange, in the shop's own naming.
  const char* currency;
};
constexpr Wallet kCoinWallet{"SELECT coins AS amount FROM wallets WHERE account_id = ?",
                             "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
                             "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
                             "earned", "spent", ShopScripts::kCoins};
constexpr Wallet kTicketWallet{"SELECT tickets AS amount FROM ticket_wallets WHERE account_id = ?",
                               "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
                               "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
                               "tickets_earned", "tickets_spent", ShopScripts::kTickets};

// What the wallet holds; 0 before its first write.
std::int64_t Balance(Database& db, const Wallet& wallet, std::int64_t account) {
  // The wallet row is created by the first write, not with the account, so no row is an ordinary
  // state and counts as 0.
  const auto rows = db.Query(wallet.read, {account});
  return rows.empty() ? 0 : Number(rows[0], "amount");
}

// Makes no range check and counts nothing in the city. The caller settles the limits beforehand
// and calls BookChange or CountInCity where the change should show up in the counters.
void SetBalance(Database& db, const Wallet& wallet, std::int64_t account, std::int64_t total) {
  db.Execute(wallet.write, {account, total});
}

// A change the client asked for is counted in his city, and a spend is a
// payment the shop can match to its price.
void BookChange(Database& db, const AccountScripts& accounts, const Wallet& wallet,
                std::int64_t account, std::int64_t change) {
  CountInCity(db, accounts, account, change, wallet.earned, wallet.spent);
  // The payment is recorded as a positive amount, so -50 coins becomes a payment of 50. It is
  // written in the caller's transaction, so the balance and the payment are kept or undone
  // together.
  if (change < 0)
    ShopScripts::RecordPayment(db, accounts, account, wallet.currency, -change, accounts.Now());
}

// A type he never had has no row and counts as 0.
std::int64_t OwnedBoosters(Database& db, std::int64_t account, const std::string& type) {
  const auto rows = db.Query(
      "SELECT amount FROM boosters WHERE account_id = ? AND booster_type = ?", {account, type});
  return rows.empty() ? 0 : Number(rows[0], "amount");
}

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

}  // namespace

RewardScripts::RewardScripts(Database& db, AccountScripts& accounts,
                             const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  // The tables must exist before any script runs, and star_goals before the seeding below.
  for (const char* statement : kSchema) db_.Execute(statement);
  GuitarScripts::CreateTables(db_);
  InvitationScripts::CreateTables(db_);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kStarGoalsFile;
  // A seed file that cannot be opened is passed over, leaving the goals the database already has.
  if (std::ifstream in(file); in) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an array,
    // so broken JSON and JSON of the wrong shape both end in the throw below.
    const auto goals = nlohmann::json::parse(in, nullptr, false);
    if (!goals.is_array()) throw std::runtime_error("unreadable seed file " + file.string());
    db_.Transaction([&] {
      for (const auto& g : goals) {
        // A star that is already stored for a city is left alone, so this can run at every start;
        // a changed value in the seed file does not overwrite it. A goal that lacks one of the
        // four members makes at throw, which ends the construction.
        db_.Execute(
            "INSERT OR IGNORE INTO star_goals (city_id, star, star_type, star_value) "
            "VALUES (?, ?, ?, ?)",
            {g.at("city_id").get<std::int64_t>(), g.at("star").get<std::int64_t>(),
             g.at("star_type").get<std::string>(), g.at("star_value").get<std::int64_t>()});
      }
    });
  }
}

std::vector<std::pair<std::string, RewardScripts::Handler>> RewardScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // Each handler holds a copy of this pointer, so the object lives as long as the last handler.
  // The db and accounts it refers to must live as long.
  auto self = std::make_shared<RewardScripts>(db, accounts, seedDir);
  // Wraps a member function in a callable for the script table; capturing self by value is what
  // keeps the object alive between calls.
  auto bind = [self](Reply (RewardScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kAddCoinsScript, bind(&RewardScripts::AddCoins)},
          {kAddTicketsScript, bind(&RewardScripts::AddTickets)},
          {kGrantItemScript, bind(&RewardScripts::GrantItem)},
          {kVideoRewardScript, bind(&RewardScripts::VideoReward)},
          {kUserCurrencyScript, bind(&RewardScripts::UserCurrency)},
          {kAddBoostersScript, bind(&RewardScripts::AddBoosters)},
          {kAddEnergyScript, bind(&RewardScripts::AddEnergy)},
          {kChurnBoostScript, bind(&RewardScripts::ChurnBoost)},
          {kContinuePriceScript, bind(&RewardScripts::ContinuePrice)}};
}

// Adds a signed amount to the coin wallet. A spend needs only a sufficient balance; a gain needs a
// matching credit, or for the offer wall room in the day's sum. The answer holds the new total.
Reply RewardScripts::AddCoins(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto change = NumberField(call, "c", -kMaxCoinChange, kMaxCoinChange);
  // Zero is refused because it is neither a gain nor a spend.
  if (!change || *change == 0) return Refuse(AccountScripts::kCodeBadFields);
  // A gain names its source or takes a coin credit. The city's earnings
  // ("earned_cash") take what a right street answer credited; the offer
  // wall has no deciding script yet and is bounded per call and per day
  // instead, so repeating a post cannot mint coins. No other name is taken.
  const auto source = call.Field(kSourceField);
  // A missing source is accepted and means a plain coin credit; a source that is present must be
  // one of the two names.
  if (source && *source != kSourceEarnedCash && *source != kSourceOfferwall)
    return Refuse(AccountScripts::kCodeBadFields);
  // For an offer wall gain this kind is never used, as the daily bound takes the place of the
  // credit there.
  const std::string creditKind =
      source && *source == kSourceEarnedCash ? kSourceEarnedCash : kCreditCoins;
  // An offer wall post with a negative amount is treated as an ordinary spend and leaves the daily
  // sum alone.
  const bool unrecorded = source && *source == kSourceOfferwall && *change > 0;
  if (unrecorded && *change > kMaxUnrecordedCoinChange)
    return Refuse(AccountScripts::kCodeBadFields);
  // Taken once, so the sum is read and written under the same day even when the transaction runs
  // across midnight.
  const std::int64_t day = DayOf(accounts_.Now());
  std::optional<int> refusal;
  std::int64_t total = 0;
  // Read and write in one transaction so two posts at once cannot both spend
  // or both pass the day's bound.
  db_.Transaction([&] {
    // Worked out before anything is written: 40 coins and a change of -50 give -10, which is
    // refused below with the wallet untouched.
    total = Balance(db_, kCoinWallet, *account) + *change;
    std::int64_t gainedToday = 0;
    if (unrecorded) {
      const auto today = db_.Query(
          "SELECT coins FROM unrecorded_coins WHERE account_id = ? AND source = ? AND day = ?",
          {*account, *source, day});
      gainedToday = today.empty() ? 0 : Number(today[0], "coins");
    }
    // The order of these tests matters. TakeCredit uses up the credit as it tests for it, so the
    // limits on the total come first; otherwise a refused post would still cost the player his
    // credit.
    if (total < 0) {
      refusal = kCodeNotEnoughCoins;
    } else if (total > kMaxCoins) {
      refusal = AccountScripts::kCodeBadFields;
    } else if (*change > 0 && (unrecorded ? gainedToday + *change > kMaxUnrecordedCoinsPerDay
                                          : !TakeCredit(db_, *account, creditKind, *change) &&
                                                !TakePongCash(*account, creditKind, *change))) {
      // A gain needs a credit, or for a named source room in the day's bound.
      refusal = kCodeNoCredit;
    } else {
      // Reached once every test has passed. The wallet, the daily sum, the city counter and any
      // payment are then written in the one transaction.
      SetBalance(db_, kCoinWallet, *account, total);
      if (unrecorded)
        db_.Execute(
            "INSERT INTO unrecorded_coins (account_id, source, day, coins) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(account_id, source, day) DO UPDATE SET coins = coins + excluded.coins",
            {*account, *source, day, *change});
      BookChange(db_, accounts_, kCoinWallet, *account, *change);
    }
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", total}});
}

// The second ground for earned cash, tried by AddCoins when the ordinary credit does not cover the
// amount. It must run in the transaction that pays the coins, because it deletes credits.
bool RewardScripts::TakePongCash(std::int64_t account, const std::string& kind,
                                 std::int64_t amount) {
  // With a credit of 80 and a claim of 50 the claim succeeds and the other 30 are deleted below,
  // so a second claim finds nothing. A claim of 90 fails and leaves the 80 in place.
  if (kind != kSourceEarnedCash || !TakeCredit(db_, account, kCreditPongCash, amount)) return false;
  // One payment per started game: what it did not take goes.
  db_.Execute("DELETE FROM credits WHERE account_id = ? AND kind = ?", {account, kCreditPongCash});
  return true;
}

// Works as AddCoins does for tickets, without named sources: each gain takes a ticket credit. A
// shortage is reported apart from the other refusals because its answer carries a number.
Reply RewardScripts::AddTickets(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto change = NumberField(call, "t", -kMaxTicketChange, kMaxTicketChange);
  if (!change || *change == 0) return Refuse(AccountScripts::kCodeBadFields);
  // Set only when the balance is too small; refusal holds the remaining cases. At most one of the
  // two is set, as the branches below exclude one another.
  std::optional<std::int64_t> missing;
  std::optional<int> refusal;
  std::int64_t total = 0;
  // Read and write in one transaction so two posts at once cannot both spend.
  db_.Transaction([&] {
    total = Balance(db_, kTicketWallet, *account) + *change;
    if (total < 0) {
      // With 3 tickets and a change of -5 the total is -2, so 2 tickets are reported as missing.
      missing = -total;
    } else if (total > kMaxTickets) {
      // The cap is tested before TakeCredit, so a gain that would overfill the wallet leaves its
      // credit for later.
      refusal = AccountScripts::kCodeBadFields;
    } else if (*change > 0 && !TakeCredit(db_, *account, kCreditTickets, *change)) {
      refusal = kCodeNoCredit;
    } else {
      SetBalance(db_, kTicketWallet, *account, total);
      BookChange(db_, accounts_, kTicketWallet, *account, *change);
    }
  });
  if (refusal) return Refuse(*refusal);
  // The client reads the code before "success" and shows the missing amount.
  if (missing) return Done(*missing, kCodeNotEnoughTickets);
  return Done(Json{{"tickets", total}});
}

// Spends one booster, or adds several against a credit or a shop payment. Once the type is known,
// even a refusal reports the owned amount, so the type has to be checked before the other field.
Reply RewardScripts::AddBoosters(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::string type = call.Field("b").value_or("");
  if (!IsBoosterType(type)) return Refuse(AccountScripts::kCodeBadFields);
  // Every answer from here names the owned count, which the client keeps.
  const auto owned = [&](std::int64_t amount, int code) {
    // Success is derived from the code, so the two members of the envelope cannot disagree.
    return JsonReply(Envelope(Json{{"amount", amount}}, code == 0, code));
  };
  // A use spends one booster at a time.
  const auto change = NumberField(call, "a", -1, kMaxBoosterChange);
  // Without a usable change nothing is written, and the stored amount is read just for the answer.
  if (!change || *change == 0)
    return owned(OwnedBoosters(db_, *account, type), AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  std::int64_t total = 0;
  db_.Transaction([&] {
    // Read inside the transaction and kept, because a refusal must report this amount and not the
    // total that was tried.
    const std::int64_t before = OwnedBoosters(db_, *account, type);
    total = before + *change;
    if (total < 0) {
      refusal = kCodeNotEnoughBoosters;
    } else if (total > kMaxBoosters) {
      // Tested before the credit and the payment, since taking either one uses it up. The shop
      // payment is looked for only if the credits do not cover the whole change.
      refusal = AccountScripts::kCodeBadFields;
    } else if (*change > 0 && !TakeCredit(db_, *account, type, *change) &&
               !ShopScripts::TakeBoosterPayment(db_, *account, type, *change)) {
      // A gain is a recorded credit or a purchase paid at the quoted price.
      refusal = kCodeNoCredit;
    } else {
      // Stores the new total, not the difference, so it relies on the amount read at the start of
      // this transaction.
      db_.Execute(
          "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, ?) "
          "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = excluded.amount",
          {*account, type, total});
      // A spent swap booster is what entitles a renewal of today's jobs.
      if (*change < 0 && type == kSwapJobsBooster)
        RecordCredit(db_, *account, kCreditJobSwap, -*change, kAddBoostersScript, accounts_.Now());
    }
    // With 0 boosters a use gives a total of -1; the client is told 0, which is what it still
    // owns.
    if (refusal) total = before;
  });
  return owned(total, refusal.value_or(0));
}

// Changes the energy held in accounts. A spend always goes through, while a gain is cut to the
// room under the maximum and needs a ground. The refill clock is settled both before the energy is
// read and after it is written.
Reply RewardScripts::AddEnergy(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto change = NumberField(call, "e", -kMaxEnergyChange, kMaxEnergyChange);
  const auto timeBased = OptionalFlagField(call, "tbe");
  if (!change || *change == 0 || !timeBased) return Refuse(AccountScripts::kCodeBadFields);
  // One time for the whole call, so both settlings, the refill limits and the reported wait all
  // work from the same moment.
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::int64_t total = 0;
  std::int64_t fullIn = 0;
  try {
    db_.Transaction([&] {
      // Makes sure the account row exists, since the read after the settling takes the first row
      // without a check.
      const auto rows = db_.Query("SELECT energy FROM accounts WHERE id = ?", {*account});
      if (rows.empty()) {
        refusal = AccountScripts::kCodeUnknownUser;
        return;
      }
      // Must come before the energy is read: settling may change the stored value, and a total
      // based on the older one would overwrite that change.
      ShopScripts::SettleEnergy(db_, *account, now, *timeBased);
      const std::int64_t before =
          Number(db_.Query("SELECT energy FROM accounts WHERE id = ?", {*account})[0], "energy");
      const std::int64_t max = ShopScripts::MaxEnergy(db_, *account);
      // A cost of 5 with 3 points left gives 0, not -2, and is not refused.
      if (*change < 0) {
        // A job's cost is paid even when it takes the last point.
        total = std::max<std::int64_t>(0, before + *change);
      } else {
        // Only what fits under the maximum is granted, and only on a ground
        // of the server's own: the free days (a refill a minute), a recorded
        // credit, one of the day's refill videos (a claim of exactly half
        // the maximum), or a refill paid for. A video-sized claim never
        // takes a paid refill.
        const std::int64_t granted = std::min(*change, std::max<std::int64_t>(0, max - before));
        // Compares the amount asked for, not the amount granted. With a maximum of 20 a claim of
        // 10 counts as a video even if only 4 points fit; with 25 the integer division makes it
        // 12.
        const bool video = *change == max / 2;
        // The terms are tried from left to right and stop at the first that holds, so one refill
        // uses up one ground. Testing granted > 0 first means that a player with full energy loses
        // no credit, video or payment. The credit is asked for what fits, not for what was
        // claimed.
        const bool grounded =
            granted > 0 &&
            ((JobScripts::GameDay(db_, accounts_, *account) <= ShopScripts::kFreeRefillDays &&
              ShopScripts::TakeFreeRefill(db_, *account, now)) ||
             TakeCredit(db_, *account, kCreditEnergy, granted) ||
             (video && ShopScripts::TakeRefillVideo(db_, *account, now)) ||
             (!video && ShopScripts::TakeRefillPayment(db_, *account)));
        if (!grounded) {
          // Undoes the clock's settling too: a refusal writes nothing.
          refusal = kCodeNoCredit;
          throw RolledBack{};
        }
        // With 15 of 20 points and a claim of 10, granted is 5 and the total is 20.
        total = before + granted;
      }
      db_.Execute("UPDATE accounts SET energy = ? WHERE id = ?", {total, *account});
      // Settled again because the clock depends on the energy just written; EnergyFullIn must be
      // asked after this, or it would answer for the state before the change.
      ShopScripts::SettleEnergy(db_, *account, now, std::nullopt);
      fullIn = ShopScripts::EnergyFullIn(db_, *account, now);
    });
  } catch (const RolledBack&) {
  }
  // Set on both refusing paths: the missing account returns from the transaction normally, and the
  // missing ground arrives here through the exception.
  if (refusal) return Refuse(*refusal);
  Json data{{"energy", total}};
  // The wait is reported only to a caller that plays with time-based energy, as in CurrencyObject.
  if (*timeBased) data["energy_refilled_in"] = fullIn;
  return Done(std::move(data));
}

// Gives a fixed sum of coins to a player who has few, at most once in kChurnBoostDays days. The
// client sends no amount; the server decides from the balance and the time of the last boost.
Reply RewardScripts::ChurnBoost(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::int64_t now = accounts_.Now();
  bool granted = false;
  db_.Transaction([&] {
    const std::int64_t before = Balance(db_, kCoinWallet, *account);
    const auto last =
        db_.Query("SELECT boosted_at FROM churn_boosts WHERE account_id = ?", {*account});
    // Having had no boost counts as due. The wait ends exactly kChurnBoostDays days after the last
    // one, as the comparison includes equality.
    const bool due =
        last.empty() || Number(last[0], "boosted_at") <= now - kChurnBoostDays * kSecondsPerDay;
    // Leaves granted false and nothing written, so a call that comes too early does not start the
    // wait anew. A balance equal to kChurnBelowCoins is already too high.
    if (!due || before >= kChurnBelowCoins) return;
    // Written to the wallet directly, without BookChange, so the boost does not count as coins
    // earned in his city.
    SetBalance(db_, kCoinWallet, *account, before + kChurnBoostCoins);
    db_.Execute(
        "INSERT INTO churn_boosts (account_id, boosted_at) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET boosted_at = excluded.boosted_at",
        {*account, now});
    // The wallet and the time of the boost are written together, so a boost that was paid also
    // starts the next wait.
    granted = true;
  });
  if (!granted) return Refuse(kCodeNotDue);
  return Done(Json{{"value", kChurnBoostCoins}, {"type", "COINS"}});
}

Reply RewardScripts::ContinuePrice(const ScriptCall& call) {
  // Only quotes the price; no tickets are taken here. The account is looked up just to turn away
  // unknown users.
  if (!accounts_.FindAccount(call)) return Refuse(AccountScripts::kCodeUnknownUser);
  return Done(Json{{"tickets", kContinuePrice}});
}

// Adds a row of its own for each grant and never merges it with an earlier one, so the source and
// time of each stay known and TakeCredit can use the oldest first. Callers that credit something
// along with another write should do so in the same transaction, as AddBoosters does.
void RewardScripts::RecordCredit(Database& db, std::int64_t accountId, const std::string& kind,
                                 std::int64_t amount, const std::string& source, std::int64_t now) {
  // An amount outside 1 to kMaxCredit is an error of the calling code, not of the player, so it
  // throws before writing instead of returning a refusal code.
  if (amount < 1 || amount > kMaxCredit) throw std::invalid_argument("credit out of range");
  db.Execute(
      "INSERT INTO credits (account_id, kind, remaining, source, granted_at) VALUES (?, ?, ?, ?, "
      "?)",
      {accountId, kind, amount, source, now});
}

// Deletes what is left of the credits that match both kind and source. Credits of the same kind
// from another source stay, and what was already taken is not touched.
void RewardScripts::DropCredits(Database& db, std::int64_t accountId, const std::string& kind,
                                const std::string& source) {
  db.Execute("DELETE FROM credits WHERE account_id = ? AND kind = ? AND source = ?",
             {accountId, kind, source});
}

// Gives each item a credit kind of its own, so a credit for item 7 cannot pay for item 8.
// RecordItemCredit and GrantItem must both build the kind here, or the credit would not be found.
std::string RewardScripts::ItemCredit(std::int64_t item) {
  return kCreditItemPrefix + std::to_string(item);
}

// Records one unit for an item unless a credit for it is waiting or the item is already owned.
// Calling it again for the same item therefore does not pile up credits that GrantItem could never
// use.
void RewardScripts::RecordItemCredit(Database& db, std::int64_t accountId, std::int64_t item,
                                     const std::string& source, std::int64_t now) {
  const std::string kind = ItemCredit(item);
  if (CreditLeft(db, accountId, kind) > 0 ||
      !db.Query("SELECT 1 FROM granted_items WHERE account_id = ? AND item_id = ?",
                {accountId, item})
           .empty())
    return;
  RecordCredit(db, accountId, kind, 1, source, now);
}

std::int64_t RewardScripts::CreditLeft(Database& db, std::int64_t accountId,
                                       const std::string& kind) {
  // SUM over no rows is null, which COALESCE turns into 0, so an account without credits of this
  // kind is not a special case for callers.
  const auto rows = db.Query(
      "SELECT COALESCE(SUM(remaining), 0) AS left FROM credits WHERE account_id = ? AND kind = ?",
      {accountId, kind});
  return rows.empty() ? 0 : Number(rows[0], "left");
}

// Takes the whole amount or nothing, spreading it over the oldest credits first. It runs several
// statements, so it must be called inside a transaction, together with the write the credit pays
// for.
bool RewardScripts::TakeCredit(Database& db, std::int64_t account, const std::string& kind,
                               std::int64_t amount) {
  // Decided on the sum before any row changes, so a false result leaves the credits as they were,
  // and the loop below is sure to find enough.
  if (CreditLeft(db, account, kind) < amount) return false;
  std::int64_t left = amount;
  for (const auto& row :
       db.Query("SELECT id, remaining FROM credits WHERE account_id = ? AND kind = ? ORDER BY id",
                {account, kind})) {
    if (left == 0) break;
    const std::int64_t take = std::min(left, Number(row, "remaining"));
    // With credits of 30 and 50 and an amount of 60, the first row is deleted and the second keeps
    // 20. A row used up must be deleted, because the table's CHECK does not allow a remaining of
    // 0.
    if (take == Number(row, "remaining")) {
      db.Execute("DELETE FROM credits WHERE id = ?", {Number(row, "id")});
    } else {
      db.Execute("UPDATE credits SET remaining = remaining - ? WHERE id = ?",
                 {take, Number(row, "id")});
    }
    left -= take;
  }
  return true;
}

// Pays coins the server itself decided on, so no credit is asked for. It gives back the new total,
// or nothing if the wallet would overflow, in which case nothing has been written. Reading and
// writing are separate statements, so the caller provides the transaction.
std::optional<std::int64_t> RewardScripts::PayCoins(Database& db, const AccountScripts& accounts,
                                                    std::int64_t accountId, std::int64_t amount) {
  const std::int64_t before = Balance(db, kCoinWallet, accountId);
  // A negative amount counts as 0, so this can never take coins away.
  const std::int64_t total = before + std::max<std::int64_t>(0, amount);
  // Clipping would pay less than the caller reports as paid.
  if (total > kMaxCoins) return std::nullopt;
  SetBalance(db, kCoinWallet, accountId, total);
  // A payment of 0 leaves the city counters alone.
  if (total > before)
    CountInCity(db, accounts, accountId, total - before, kCoinWallet.earned, kCoinWallet.spent);
  return total;
}

// Adds the starting boosters of every type and the starting tickets, up to the caps. Each call
// adds them again, so the caller must see to it that it runs once per account.
void RewardScripts::GrantStartStock(Database& db, std::int64_t accountId) {
  // What he gained before registering stays, and the start stock comes on top.
  for (const char* type : kBoosterTypes)
    db.Execute(
        "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = MIN(amount + "
        "excluded.amount, ?)",
        {accountId, type, kStartBoosters, kMaxBoosters});
  // The cap applies when a wallet exists: with 4 tickets held and 10 to start with he gets 14, or
  // kMaxTickets if that is lower.
  db.Execute(
      "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
      {accountId, kStartTickets, kMaxTickets});
}

// Adds change to one counter of an account in one city, creating it at that value if it is new.
// Returns false and writes nothing for a name that is not in kCityCounters.
bool RewardScripts::AddCityCounter(Database& db, std::int64_t accountId, std::int64_t cityId,
                                   const std::string& counter, std::int64_t change) {
  if (!IsCityCounter(counter)) return false;
  // The database does the adding, so no earlier read is needed and the caller passes the
  // difference, not the new value.
  db.Execute(
      "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, ?) "
      "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = value + excluded.value",
      {accountId, cityId, counter, change});
  return true;
}

// Gives the account an item from the catalogue that has no price. Apart from kVideoGiftItem, an
// item is given once per account and uses up a credit that RecordItemCredit stored for it.
Reply RewardScripts::GrantItem(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto item = NumberField(call, "i", 1, kMaxItemId);
  if (!item) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  db_.Transaction([&] {
    const std::int64_t now = accounts_.Now();
    // Only a catalogue item that is not sold: what the shop sells is bought,
    // never granted on the client's word.
    if (db_.Query("SELECT 1 FROM items WHERE id = ? AND coins_price = 0 AND tickets_price = 0",
                  {*item})
            .empty()) {
      // An id missing from the catalogue and an item with a price in either currency get the same
      // refusal, before any credit is looked at.
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    if (*item == kVideoGiftItem) {
      // The ad's gift when no cinema is open stands for that day's film:
      // one of the two a UTC day.
      if (db_.Execute("INSERT OR IGNORE INTO video_rewards (account_id, day) VALUES (?, ?)",
                      {*account, DayOf(now)}) == 0) {
        refusal = kCodeAlreadyGiven;
        return;
      }
      db_.Execute(
          "INSERT INTO granted_items (account_id, item_id, granted_at) VALUES (?, ?, ?) "
          "ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
          {*account, *item, now});
      return;
    }
    if (!db_.Query("SELECT 1 FROM granted_items WHERE account_id = ? AND item_id = ?",
                   {*account, *item})
             .empty()) {
      // An owned item leaves its credit, if any, untouched.
      refusal = kCodeAlreadyGiven;
    } else if (!TakeCredit(db_, *account, ItemCredit(*item), 1)) {
      // Ownership is tested first and the credit second, because TakeCredit deletes the credit it
      // finds.
      refusal = kCodeNoCredit;
    } else {
      // The credit has been taken in this same transaction, so the item and its credit cannot end
      // up both kept or both lost.
      db_.Execute("INSERT INTO granted_items (account_id, item_id, granted_at) VALUES (?, ?, ?)",
                  {*account, *item, now});
    }
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"item", *item}});
}

Reply RewardScripts::VideoReward(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  std::optional<int> refusal;
  db_.Transaction([&] {
    // One film a UTC day, whether it paid here or as the ad's gift item.
    const std::int64_t day = DayOf(accounts_.Now());
    // The insert is test and mark in one: if the day's row is already there it changes nothing,
    // and the result of 0 means the film was paid for. The day is the UTC day, not the player's
    // local one.
    if (db_.Execute("INSERT OR IGNORE INTO video_rewards (account_id, day) VALUES (?, ?)",
                    {*account, day}) == 0) {
      refusal = kCodeAlreadyGiven;
      return;
    }
    if (!PayCoins(db_, accounts_, *account, kFilmCoins)) {
      refusal = AccountScripts::kCodeNotAllowed;
      throw RolledBack{};
    }
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"type", "COINS"}, {"amount", kFilmCoins}});
}

}  // namespace backend

namespace backend {

// Reports the full state of the caller for his current city. Reading it can write as well, because
// the refill clock is settled on the way.
Reply RewardScripts::UserCurrency(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto timeBased = OptionalFlagField(call, "tbe");
  const auto utc = call.Field("utc");
  // A missing offset counts as 0, while one that is present but not a number refuses the call.
  const auto offset = utc ? ParseDecimal(*utc) : std::optional<std::int64_t>(0);
  if (!timeBased || !offset) return Refuse(AccountScripts::kCodeBadFields);
  Json data;
  // The refill clock is settled as the object is read.
  db_.Transaction([&] {
    // CurrencyObject opens no transaction of its own, so the call is made inside one, which keeps
    // its settling and its many reads together.
    data = CurrencyObject(db_, accounts_, *account, CurrentCity(db_, accounts_, *account),
                          *timeBased, *offset);
  });
  return Done(std::move(data));
}

// Builds the object in which the client finds balances, limits, timers and counters. The city is
// passed in by the caller and matters only for the counters at the end. SettleEnergy may write, so
// this needs a transaction around it.
Json CurrencyObject(Database& db, const AccountScripts& accounts, std::int64_t accountId,
                    std::int64_t cityId, bool timeBasedEnergy, std::int64_t utcOffsetHours) {
  // The left joins keep the account's row even if it has no wallet, no tickets or no boost yet;
  // inner joins would make such an account look unknown.
  const auto rows = db.Query(
      "SELECT a.registered AS registered, a.registered_at AS registered_at, a.energy AS energy, "
      "a.stars AS stars, w.coins AS coins, t.tickets AS tickets, c.boosted_at AS boosted_at "
      "FROM accounts a "
      "LEFT JOIN wallets w ON w.account_id = a.id "
      "LEFT JOIN ticket_wallets t ON t.account_id = a.id "
      "LEFT JOIN churn_boosts c ON c.account_id = a.id WHERE a.id = ?",
      {accountId});
  // An unknown account gives an empty object, not an error, so callers that need to tell the two
  // apart must look for a member.
  if (rows.empty()) return Json::object();
  const auto& row = rows[0];
  const std::int64_t now = accounts.Now();
  ShopScripts::SettleEnergy(db, accountId, now, timeBasedEnergy);
  // Read again after the settling, because the value in row dates from before it.
  const std::int64_t energy =
      Number(db.Query("SELECT energy FROM accounts WHERE id = ?", {accountId})[0], "energy");
  Json data;
  data["trekvale_day"] =
      accounts.GameDayOf(Number(row, "registered") != 0, Number(row, "registered_at"));
  data["coins"] = Number(row, "coins");
  data["tickets"] = Number(row, "tickets");
  data["energy"] = energy;
  data["max_energy"] = ShopScripts::MaxEnergy(db, accountId);
  data["stars"] = Number(row, "stars");
  data["level"] = LevelUpScripts::LevelOf(db, Number(row, "stars"));
  data["facebook_requests"] = 0;
  // The account and day form the primary key of video_rewards, so the number of rows is 0 or 1.
  data["seen_videos_today"] =
      db.Query("SELECT 1 FROM video_rewards WHERE account_id = ? AND day = ?",
               {accountId, DayOf(now)})
          .size();
  data["ads_per_day"] = RewardScripts::kAdsPerDay;
  data["ads_interval"] = RewardScripts::kAdsIntervalMinutes;
  // The member is left out when there has been no boost, in place of a null or a 0 that could pass
  // for a time.
  if (!row.at("boosted_at").is_null()) data["last_churn_boost"] = Number(row, "boosted_at");
  data["churn_boost_days"] = RewardScripts::kChurnBoostDays;
  data["cross_promo_enabled"] = 0;
  data["guitar_ad_active"] = 0;
  // The city's guitar shows its picture and how far its wait has run.
  const GuitarScripts::Wait guitar = GuitarScripts::WaitOf(db, accountId);
  data["last_guitar_start"] = guitar.start;
  data["next_guitar_claim"] = guitar.end;
  // A wait that ended 5 seconds ago gives 0 and not -5.
  data["next_guitar_claim_left"] = std::max<std::int64_t>(0, guitar.end - now);
  data["pending_early_access_location_id"] = nullptr;
  // The refill clock runs only in time-based energy.
  if (timeBasedEnergy) data["energy_refilled_in"] = ShopScripts::EnergyFullIn(db, accountId, now);
  ShopScripts::PutItemMembers(db, accounts, accountId, data);
  // A day the player ended early is night until its morning.
  const bool night =
      IsNightAt(now, utcOffsetHours) || NightScripts::SwitchedNightLasts(db, accountId, now);
  // This flag and the next are sent as the strings "1" and "0", unlike the numeric flags above.
  data["is_night"] = night ? "1" : "0";
  // Tickets for accepted invitations wait to be claimed.
  data["pending_social_reward"] =
      InvitationScripts::Pending(db, accounts, accountId).empty() ? "0" : "1";
  Json boosters = Json::array();
  // Only types with a stored row are listed; one he never had is absent, not listed with 0.
  for (const auto& b : db.Query(
           "SELECT booster_type, amount FROM boosters WHERE account_id = ? ORDER BY booster_type",
           {accountId})) {
    boosters.push_back(
        {{"booster_type", Text(b, "booster_type")}, {"boosters", Number(b, "amount")}});
  }
  data["boosters"] = std::move(boosters);
  std::map<std::string, std::int64_t> counters;
  for (const auto& c :
       db.Query("SELECT counter, value FROM city_counters WHERE account_id = ? AND city_id = ?",
                {accountId, cityId})) {
    counters[Text(c, "counter")] = Number(c, "value");
  }
  // Walks the fixed list and not the stored rows, so every counter is present, in the same order
  // for any city, with 0 for those never counted.
  for (const char* name : kCityCounters) {
    const auto it = counters.find(name);
    data[std::string(kCityCounterPrefix) + name] = it == counters.end() ? 0 : it->second;
  }
  return data;
}

// Lists the goals of a city by star number, as seeded by the constructor; a city without goals
// gives an empty array.
Json StarGoals(Database& db, std::int64_t cityId) {
  Json goals = Json::array();
  for (const auto& g : db.Query(
           "SELECT star, star_type, star_value FROM star_goals WHERE city_id = ? ORDER BY star",
           {cityId})) {
    goals.push_back({{"star", Number(g, "star")},
                     {"star_type", Text(g, "star_type")},
                     {"star_value", Number(g, "star_value")}});
  }
  return goals;
}

}  // namespace backend
