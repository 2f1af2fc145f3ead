#pragma once
// The game's reward scripts: the currency object, coin, ticket, booster and
// energy changes, the churn boost, item grants, the street-guitar wait a
// video shortens and the city-cinema film reward.
//
// Every call names the device in "uid" (its session is checked before a
// script runs); an unknown device is refused with
// AccountScripts::kCodeUnknownUser and bad fields with kCodeBadFields, and a
// refusal writes nothing. Each change reads and writes in one transaction.
// Refusals never carry an "error" member.
//
// Amounts are the server's. A spend takes only what the player has. A gain
// takes only what a credit recorded for him covers: the scripts that decide
// a grant (a finished job, a claim, a bought refill) record it with
// RecordCredit, and the add script that follows takes it. Boosters and
// energy also take a payment the shop scripts kept for them, and energy
// follows the refill rules there (ShopScripts). The earnings the city's
// result dispatcher reports name themselves in "src" "earned_cash" and take
// the credits of that kind a right street answer records
// (QuestionGameScripts), any amount up to kMaxCoinChange. The offer wall's
// credits have no deciding script yet: their posts name "src" "offerwall"
// and are bounded instead, per call (kMaxUnrecordedCoinChange) and per
// account and UTC day (kMaxUnrecordedCoinsPerDay), until a script records
// credits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class RewardScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kAddCoinsScript = "add_coins.php";  // "c": coins, may be negative
  // "t": tickets, may be negative. Too few tickets answers code 1 with the
  // tickets missing as "data", which the client's not-enough popup shows.
  static constexpr const char* kAddTicketsScript = "add_tickets.php";
  // "i": item id. Only an item the shop does not sell and he does not own,
  // taking the credit the script that earned it recorded (RecordItemCredit);
  // the video gift (kVideoGiftItem), which no script earns, stands for the
  // day's film: once a UTC day with "get_video_reward.php", and it stacks.
  static constexpr const char* kGrantItemScript = "grant_item.php";
  // The day's film: once a UTC day, kFilmCoins paid by the server. "data"
  // {"type": "COINS", "amount"}; a second film that day kCodeAlreadyGiven.
  static constexpr const char* kVideoRewardScript = "get_video_reward.php";
  // "tbe": "1" adds "energy_refilled_in". "data" is the currency object of
  // the player's current city (CurrencyObject).
  static constexpr const char* kUserCurrencyScript = "get_user_currency.php";
  // "b": booster type, "a": change; a spend only -1, while he owns one. A
  // gain takes a credit or a payment of the type's quote for that many.
  // "data" {"amount"}: the owned count of that type, on a refusal too.
  static constexpr const char* kAddBoostersScript = "add_boosters.php";
  // "e": energy change, "tbe" the energy mode. A spend takes the energy down
  // to 0 at most; a gain never passes his maximum and needs a ground: the
  // free days, an energy credit, one of the day's refill videos (exactly
  // half the maximum) or a paid refill. "data" {"energy"}, with
  // "energy_refilled_in" when "tbe" is "1".
  static constexpr const char* kAddEnergyScript = "add_energy.php";
  // No fields. Grants the churn reward when it is due: "data" {"value",
  // "type"}; refused with kCodeNotDue otherwise.
  static constexpr const char* kChurnBoostScript = "set_churn_boosted.php";
  // No fields. "data" {"tickets"}: what one continue of a mini game costs;
  // the continue is bought by spending that through kAddTicketsScript.
  static constexpr const char* kContinuePriceScript = "get_continue_price.php";

  // Script codes.
  static constexpr int kCodeNotEnoughCoins = 1;     // the total would drop below zero
  static constexpr int kCodeAlreadyGiven = 2;       // item owned, or today's film already paid
  static constexpr int kCodeNotEnoughTickets = 1;   // the ticket total would drop below zero
  static constexpr int kCodeNotEnoughBoosters = 1;  // fewer owned than the spend
  static constexpr int kCodeNoCredit = 3;           // a gain no recorded credit covers
  static constexpr int kCodeNotDue = 4;             // the churn reward is not due

  // What a credit is taken as: "coins", "tickets", "energy" or a booster
  // type.
  static constexpr const char* kCreditCoins = "coins";
  static constexpr const char* kCreditTickets = "tickets";
  static constexpr const char* kCreditEnergy = "energy";
  // An item's credit is of kind kCreditItemPrefix + its id (ItemCredit).
  static constexpr const char* kCreditItemPrefix = "item:";
  // The gift of a rewarded video that pays nothing else. The server cannot
  // see an advertisement and no script decides it, so it is a claim,
  // bounded by the server's own record: once per game day.
  static constexpr std::int64_t kVideoGiftItem = 7;
  // What the day's film pays.
  static constexpr std::int64_t kFilmCoins = 100;
  // The coin posts that name their source; "earned_cash" is also the kind
  // of the credits its gains take.
  static constexpr const char* kSourceField = "src";
  static constexpr const char* kSourceEarnedCash = "earned_cash";
  static constexpr const char* kSourceOfferwall = "offerwall";
  // The paddle game pays through "earned_cash" without a deciding script:
  // each start of a job of its scene records one credit of at most its
  // game's pay, which the first "earned_cash" gain it covers takes, the
  // rest dropped, once street-answer credits do not cover the gain.
  static constexpr const char* kCreditPongCash = "pong_cash";
  static constexpr const char* kPongScene = "PongGame";
  static constexpr std::int64_t kMaxPongCash = 100;
  static constexpr const char* kBoosterTypes[] = {"5050",   "freeze",    "bullseye",   "respin",
                                                  "magnet", "swap_jobs", "video_boost"};
  // What a new player starts with of every booster type.
  static constexpr std::int64_t kStartBoosters = 2;
  // And of tickets: the price of a first city diploma run.
  static constexpr std::int64_t kStartTickets = 2;
  static constexpr const char* kSwapJobsBooster = "swap_jobs";
  // Each spent swap-jobs booster leaves one renewal of today's jobs, taken
  // by the job scripts (the newspaper's new set or the wheel's swap).
  static constexpr const char* kCreditJobSwap = "job_swap";

  // Limits on what one call may ask for.
  static constexpr std::int64_t kMaxCoinChange = 1000000;
  // A gain the offer wall names: well above an offer's credit, far below what repeating it could
  // farm. Above the call bound: kCodeBadFields; past the day's total: kCodeNoCredit.
  static constexpr std::int64_t kMaxUnrecordedCoinChange = 1000;
  static constexpr std::int64_t kMaxUnrecordedCoinsPerDay = 5000;
  static constexpr std::int64_t kMaxCoins = 1000000000;
  static constexpr std::int64_t kMaxTicketChange = 10000;
  static constexpr std::int64_t kMaxTickets = 1000000;
  static constexpr std::int64_t kMaxItemId = 1000000;
  static constexpr std::int64_t kMaxBoosterChange = 100;
  static constexpr std::int64_t kMaxBoosters = 10000;
  // The maximum energy before his items raise it (ShopScripts::MaxEnergy).
  static constexpr std::int64_t kMaxEnergy = 100;
  static constexpr std::int64_t kMaxEnergyChange = 1000;
  static constexpr std::int64_t kMaxCredit = 1000000;
  // Interstitials a day and minutes between two, as the currency object
  // hands them to the client.
  static constexpr std::int64_t kAdsPerDay = 10;
  static constexpr std::int64_t kAdsIntervalMinutes = 3;
  // The churn reward: coins for a player below kChurnBelowCoins, at most
  // once in kChurnBoostDays days.
  static constexpr std::int64_t kChurnBoostCoins = 150;
  static constexpr std::int64_t kChurnBelowCoins = 300;
  static constexpr std::int64_t kChurnBoostDays = 7;
  // One continue of a mini game, in tickets: the same for every continue.
  static constexpr std::int64_t kContinuePrice = 3;
  // The star goals of the seeded cities.
  static constexpr const char* kStarGoalsFile = "star_goals.json";

  // Creates the tables and loads the star goals of the seed folder (the
  // source tree's when empty).
  RewardScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});
  RewardScripts(const RewardScripts&) = delete;
  RewardScripts& operator=(const RewardScripts&) = delete;

  // Every script this class answers; the handlers share one instance.
  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  // Records a grant the server decided: the next gains of that kind take
  // from it, oldest first. Runs inside the caller's transaction when there
  // is one. Throws std::invalid_argument for an amount outside
  // 1..kMaxCredit.
  static void RecordCredit(Database& db, std::int64_t accountId, const std::string& kind,
                           std::int64_t amount, const std::string& source, std::int64_t now);
  // Drops what is left of the account's credits of a kind one source
  // recorded. Inside the caller's transaction.
  static void DropCredits(Database& db, std::int64_t accountId, const std::string& kind,
                          const std::string& source);
  // The credit kind of an item.
  static std::string ItemCredit(std::int64_t item);
  // Leaves one credit for an item he earned, unless he owns it or has its
  // credit already, so earning it again piles nothing up. Inside the
  // caller's transaction.
  static void RecordItemCredit(Database& db, std::int64_t accountId, std::int64_t item,
                               const std::string& source, std::int64_t now);
  // What is left of the account's credits of that kind.
  static std::int64_t CreditLeft(Database& db, std::int64_t accountId, const std::string& kind);
  // Takes amount from the account's credits of a kind, oldest first, when
  // they cover all of it; takes nothing and answers false otherwise. Inside
  // the caller's transaction.
  static bool TakeCredit(Database& db, std::int64_t accountId, const std::string& kind,
                         std::int64_t amount);
  // Pays coins the server decided (a saved job) straight into the wallet
  // and counts them as earned in his current city. Inside the caller's
  // transaction; the new total, or none with nothing written when it would
  // pass kMaxCoins.
  static std::optional<std::int64_t> PayCoins(Database& db, const AccountScripts& accounts,
                                              std::int64_t accountId, std::int64_t amount);
  // Gives a newly registered account kStartBoosters of every booster type
  // and kStartTickets tickets, on top of any he has (up to kMaxBoosters and
  // kMaxTickets). Registration calls it once per account.
  static void GrantStartStock(Database& db, std::int64_t accountId);
  // Adds to one of the account's counters in a city (the name after
  // "user_location_", e.g. "jobs"); false for a name that is no counter.
  static bool AddCityCounter(Database& db, std::int64_t accountId, std::int64_t cityId,
                             const std::string& counter, std::int64_t change);

  Reply AddCoins(const ScriptCall& call);
  // An "earned_cash" gain a paddle game's start covers; inside the caller's
  // transaction.
  bool TakePongCash(std::int64_t account, const std::string& kind, std::int64_t amount);
  Reply AddTickets(const ScriptCall& call);
  Reply GrantItem(const ScriptCall& call);
  Reply VideoReward(const ScriptCall& call);
  Reply UserCurrency(const ScriptCall& call);
  Reply AddBoosters(const ScriptCall& call);
  Reply AddEnergy(const ScriptCall& call);
  Reply ChurnBoost(const ScriptCall& call);
  Reply ContinuePrice(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
