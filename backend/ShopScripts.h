#pragma once
// The shop's scripts: what an item is, buying and drinking items, the energy
// overview, and the price of boosters; and the records the reward scripts
// consult before they grant energy or boosters: the payments a player made
// for an offer, the energy refill clock, the refill videos of a day.
//
// Prices, sizes and effects are the item catalogue's (the seed's
// "items.json"); the client's own price fields ("cp", "tp") decide nothing.
// A refusal answers "success" false with its code and writes nothing, as
// everywhere; only "cannot pay" answers "success" true with
// kCodeCannotPay, which the client reads to open its not-enough popup.
//
// Payments. Boosters, a paid energy refill, a city-diploma run and the
// newspaper's new paper are bought by a spend through "add_coins.php" or
// "add_tickets.php", followed by the grant through "add_boosters.php",
// "add_energy.php", "get_city_diploma_questions.php" or
// "get_jobs_for_city.php". A spend is kept as a payment when it matches an
// offer at that moment: the single or pack price of his latest booster
// quote in its currency (a quote lasts until the next one of its type
// replaces it), the refill price past the free days, whatever his energy
// then, in tickets the price of a diploma level or of a new paper. A spend
// that matches several offers is one payment of every kind it matched, and
// the first grant asked that matches takes it whole: one payment makes one
// grant (the refill and the new paper cost the same). Booster, refill and
// paper grants take the oldest payment of their kind;
// a diploma run takes the newest, the one its level was just bought with.
// A payment stays until a grant takes it, so a grant that failed after the
// spend can simply be asked again, and a refill paid at full energy waits
// for energy to refill. The prices are the server's own, so a kept payment
// gains nothing.
//
// Videos. The server cannot see an advertisement, so a refill video is a
// claim of exactly half the maximum, taken at most kRefillVideosPerDay times
// a UTC day. Such a claim never takes a paid refill. The job road's videos,
// a replay of a job played today and the card's salary video, are claims of
// the same kind, counted per game day (JobVideosLeft, CountJobVideo).
//
// The refill clock. While the player's calls say "tbe" "1", energy below
// the maximum grows one point every kEnergyRefillSeconds; with "0" it does
// not grow. The clock is brought up to date (settled) before energy is read
// or written.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/RewardScripts.h"
#include "backend/ScriptCall.h"

namespace backend {

class ShopScripts {
 public:
  using Handler = AccountScripts::Handler;

  // "i": item id. "data" {"id", "name", "image_url", "description",
  // "coins_price", "tickets_price", "backpack_size", "consumable",
  // "consumable_energy", "sell_price" (0: cannot be sold), "scene_name"
  // ("" when using it opens nothing), and "next_item_id" with
  // "next_item_image_url" only when an item replaces it; for an item he
  // holds and bought, "purchase_location_name" with "purchase_price" or,
  // bought for tickets, "purchase_price_tickets"}.
  static constexpr const char* kItemInfoScript = "get_item_info.php";
  // "i": item id; "ac" "1" drinks a consumable at once. Pays the
  // catalogue's price (tickets when the item has one, else coins) and grants
  // the item in one transaction. "data" {"item_id", "coins", "tickets",
  // "energy"}.
  static constexpr const char* kBuyItemScript = "buy_item.php";
  // "i": item id; only a consumable he owns. One of the stack is used up
  // (the row goes at 0); a drink adds its energy and is refused at the
  // maximum. "data" {"energy", "left"}: his energy after it and what is
  // left of the stack.
  static constexpr const char* kConsumeItemScript = "consume_item.php";
  // No fields. "data" {"weathers", "weather_items", "max_items"}.
  static constexpr const char* kEnergyPopupScript = "get_energy_popup.php";
  // "b": booster type. "data" {"amount": pack price, "type": "coins" or
  // "tickets"}; remembered as the quote the next payment is matched with.
  static constexpr const char* kBoosterPriceScript = "get_booster_price.php";
  // No fields. "data" {"backpack": {"owned_items_size", "size",
  // "image_url", "next_item_id" only when a bigger bag is on sale},
  // "items": his stacks, bags left out, each {"id", "user_item_id",
  // "image_url", "name", "local_name", "local_description", "sell_price",
  // "amount", "consumable", "consumable_energy", "item_type", and
  // "scene_name" when using it opens a popup}}.
  static constexpr const char* kUserBackpackScript = "get_user_backpack.php";

  // Script codes.
  static constexpr int kCodeNoSpace = 1;       // the item does not fit into the backpack
  static constexpr int kCodeCannotPay = 2;     // too few coins or tickets ("success" true)
  static constexpr int kCodeAlreadyOwned = 3;  // owned, or a backpack no larger than his
  static constexpr int kCodeEnergyFull = 4;    // a drink at the maximum would be wasted
  static constexpr int kCodeNotOwned = 5;      // consume: he has none of it

  // The items the game names by id.
  static constexpr std::int64_t kRainItem = 3;
  static constexpr std::int64_t kEnergyItem = 5;
  static constexpr std::int64_t kSnowItem = 15;
  static constexpr std::int64_t kSunItem = 17;
  // Catalogue kinds with a rule of their own.
  static constexpr const char* kBackpackKind = "backpack";
  static constexpr const char* kMaxEnergyKind = "max_energy";

  // Currencies of payments and quotes.
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kTickets = "tickets";

  // Energy rules.
  static constexpr std::int64_t kBaseMaxEnergy = RewardScripts::kMaxEnergy;
  static constexpr std::int64_t kFreeRefillDays = 3;  // a refill is free up to this game day
  static constexpr std::int64_t kRefillTickets = 5;   // the price of a refill afterwards
  // A free refill comes no sooner than this after his last: as fast as a
  // person uses one, while a loop of claims gains one a minute.
  static constexpr std::int64_t kFreeRefillGapSeconds = 60;
  static constexpr std::int64_t kRefillVideosPerDay = 5;
  // Replays of played jobs, and salary videos, a game day each: as many as
  // the refill videos, a player's fill of advertisements, while a script
  // claiming them in a loop gains a few plays, not thousands.
  static constexpr std::int64_t kJobVideosPerDay = kRefillVideosPerDay;
  static constexpr const char* kReplayVideo = "job_replay";
  static constexpr const char* kSalaryVideo = "salary_video";
  static constexpr std::int64_t kEnergyRefillSeconds = 180;  // one point of the refill clock
  // Forecast days of the energy overview, today first.
  static constexpr std::int64_t kForecastDays = 5;

  struct BoosterOffer {
    const char* type;
    const char* currency;
    std::int64_t pack;  // five boosters
  };
  static constexpr BoosterOffer kBoosterOffers[] = {
      {"5050", kCoins, 40},   {"freeze", kCoins, 45},   {"bullseye", kCoins, 60},
      {"respin", kCoins, 30}, {"magnet", kTickets, 12}, {"swap_jobs", kTickets, 10},
  };

  // Creates the tables.
  explicit ShopScripts(Database& db, AccountScripts& accounts);
  ShopScripts(const ShopScripts&) = delete;
  ShopScripts& operator=(const ShopScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // The price of one booster when five cost `pack`: the smallest whole
  // number not below pack / 5 + 1.
  static std::int64_t SingleBoosterPrice(std::int64_t pack);

  // The account's maximum energy: the base and what his maximum-energy
  // items add.
  static std::int64_t MaxEnergy(Database& db, std::int64_t accountId);
  // Brings the refill clock up to now; timeBased, when given, is the mode
  // the caller plays in from now on. Inside the caller's transaction.
  static void SettleEnergy(Database& db, std::int64_t accountId, std::int64_t now,
                           std::optional<bool> timeBased);
  // Seconds until the refill clock fills energy: 0 when full. Read after a
  // settle.
  static std::int64_t EnergyFullIn(Database& db, std::int64_t accountId, std::int64_t now);

  // Keeps a spend as a payment when it matches an offer (see above).
  // Inside the caller's transaction.
  static void RecordPayment(Database& db, const AccountScripts& accounts, std::int64_t accountId,
                            const std::string& currency, std::int64_t amount, std::int64_t now);
  // Takes a payment for that many boosters of a type, for a refill or for a
  // new paper; false, with nothing taken, when there is none. Inside the
  // caller's transaction.
  static bool TakeBoosterPayment(Database& db, std::int64_t accountId, const std::string& type,
                                 std::int64_t boosters);
  static bool TakeRefillPayment(Database& db, std::int64_t accountId);
  static bool TakePaperPayment(Database& db, std::int64_t accountId);
  // Takes his newest diploma payment and answers the tickets it paid; 0,
  // with nothing taken, when there is none. Inside the caller's
  // transaction.
  static std::int64_t TakeDiplomaPayment(Database& db, std::int64_t accountId);
  // Counts one refill video for the UTC day of now when the day has one
  // left; false otherwise. Inside the caller's transaction.
  static bool TakeRefillVideo(Database& db, std::int64_t accountId, std::int64_t now);
  // Takes a free refill at now when his last one is kFreeRefillGapSeconds
  // old or more; false otherwise. Inside the caller's transaction.
  static bool TakeFreeRefill(Database& db, std::int64_t accountId, std::int64_t now);
  // The job videos of the kind (kReplayVideo, kSalaryVideo) he may still
  // claim on the game day, and the count of one. Inside the caller's
  // transaction.
  static std::int64_t JobVideosLeft(Database& db, std::int64_t accountId, const char* kind,
                                    std::int64_t day);
  static void CountJobVideo(Database& db, std::int64_t accountId, const char* kind,
                            std::int64_t day);

  // The currency object's members of his items: "has_sun_item",
  // "has_rain_item", "has_snow_item", "backpack_capacity",
  // "owned_items_size", "next_backpack_id", "energy_items",
  // "energy_item_id", "energy_item_image_url", "backpack_image_url".
  static void PutItemMembers(Database& db, const AccountScripts& accounts, std::int64_t accountId,
                             nlohmann::ordered_json& data);

  Reply ItemInfo(const ScriptCall& call);
  Reply BuyItem(const ScriptCall& call);
  Reply ConsumeItem(const ScriptCall& call);
  Reply EnergyPopup(const ScriptCall& call);
  Reply BoosterPrice(const ScriptCall& call);
  Reply UserBackpack(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
