#pragma once
// The player's economy. Its record (CurrencyState) is read through the
// static getters and changed by the operations here: the reload and render
// of the currency object, the city's counters and star goals, the coin,
// ticket, booster and energy changes, the churn boost and the count of ads
// seen. As a component it is the city scene's currency display, holding
// the particle bursts that greet the currencies flying in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyState.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/UserLocation.h"

namespace game {

class CurrencyManager : public engine::Behaviour {
 public:
  static constexpr const char* kAddCoinsScript = "add_coins.php";
  static constexpr const char* kAddTicketsScript = "add_tickets.php";
  static constexpr const char* kAddBoostersScript = "add_boosters.php";
  static constexpr const char* kAddEnergyScript = "add_energy.php";
  static constexpr const char* kChurnBoostScript = "set_churn_boosted.php";
  // The popups that offer coins or tickets the player lacks; "amount"
  // carries how many.
  static constexpr const char* kNotEnoughCoinsPopup = "NotEnoughCoinsPopup";
  static constexpr const char* kNotEnoughTicketsPopup = "NotEnoughTicketsPopup";
  static constexpr const char* kAmountParameter = "amount";
  // Reply codes of the ticket change.
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeNotEnoughTickets = 1;
  static constexpr const char* kUserCurrencyScript = "get_user_currency.php";
  static constexpr const char* kLastAdSeenPref = "LastAdSeen";
  static constexpr const char* kAdsCountPref = "AdsCount";
  static constexpr const char* kAdsCountDayPrefix = "AdsCount_";
  // Where a coin post comes from, for the earnings the backend has no
  // record of yet (the "src" field of "add_coins.php").
  static constexpr const char* kSourceField = "src";
  static constexpr const char* kSourceEarnedCash = "earned_cash";
  static constexpr const char* kSourceOfferwall = "offerwall";
  // The energy reminders and the street guitar's reminder.
  static constexpr const char* kEnergyPushKeys[] = {"ENERGY_REFILLED_1", "ENERGY_REFILLED_2",
                                                    "ENERGY_REFILLED_3"};
  static constexpr const char* kEnergyPushTerm1 = "ENERGY_REFILLED_PUSH1";
  static constexpr const char* kEnergyPushTerm2 = "ENERGY_REFILLED_PUSH2";
  static constexpr const char* kGuitarPushKey = "PUSH_CLAIM_GUITAR";
  static constexpr const char* kGuitarPushTerm = "Push/PUSH_CLAIM_GUITAR";
  static constexpr const char* kGuitarPushSign = "\xF0\x9F\x8E\xB8 ";  // guitar
  // Reminders closer than this are not worth one.
  static constexpr int64_t kPushMinSeconds = 60;
  // The day statistics: one event a game day and device.
  static constexpr const char* kDayStatsPrefix = "REPORTED_QZ_DAY_STATS_";
  static constexpr const char* kDayStatsEvent = "trekvale_day";
  // The churn boost's guide texts and its talk key.
  static constexpr const char* kChurnCoinTerm = "Churn/CHURN_COIN_REWARD";
  static constexpr const char* kChurnItemTerm = "Churn/CHURN_ITEM_REWARD";
  static constexpr const char* kChurnKeyPrefix = "BUBBLE_CHURN_";
  static constexpr const char* kChurnKeySuffix = "_TUTORIAL";

  // The player's game day (1 on the first day), as loaded from the backend.
  static int64_t TrekvaleDay();
  // Takes the game day from a reply that carries it outside a currency
  // object.
  static void SetTrekvaleDay(int64_t day);
  // The player's current energy.
  static int64_t Energy();
  // The player's coin and ticket totals as the client knows them.
  static int64_t Coins();
  static int64_t Tickets();
  static int64_t MaxEnergy();
  static int64_t Stars();
  // The whole record, for the readers of its rarer fields and for the
  // features that lower the unclaimed star and souvenir counts themselves.
  static CurrencyState& Data();
  // The owned boosters of one type; 0 when none are known.
  static int64_t GetBoosters(const std::string& type);
  // The energy one job costs (remote "job_energy"); -1 when the setting is
  // missing.
  static int32_t JobEnergy();
  // An early access is pending and has not ended.
  static bool PendingEarlyAccess();
  // The city scene's currency display, set when it starts; null elsewhere.
  static CurrencyManager* Instance();
  // True after the first render of the totals.
  static bool Initiated();
  // A reload started by Refresh is on its way.
  static bool Loading();
  // The HUD should redraw; the next redraw counts up when ShouldAnimate.
  static bool ShouldRefresh();
  static bool ShouldAnimate();
  // When the totals were last asked for or rendered.
  static DateTime LastCurrencyRefresh();

  // Reloads the totals from the backend; a failed reply leaves them as they
  // were and clears Loading. Features call it on Instance() after a change
  // on the backend; being static it serves callers without a city too.
  static void Refresh(bool animate = false);
  // Reloads the totals without touching Loading or ShouldAnimate; the
  // callback runs after the render, not on a failed reply.
  static void RefreshCoinsAndTickets(const std::function<void()>& callback = {});
  // Reads one currency object into the record.
  static void RenderCurrency(const Json& dataObject);

  // Replaces the current city's star goals with those of a list of
  // {"star", "star_type", "star_value"}; anything but a list gives none.
  // Static, so the city data handler may call it on Instance() or without.
  static void SetStars(const Json& dataList);
  // Copies the "user_location_" members that are present and not null into
  // the city's counters, then recomputes the stars.
  static void parseUserLocationData(const Json& dataObject);
  // Recomputes the claimed and reachable stars and the unclaimed souvenirs
  // of the current city from its counters and goals.
  static void CheckStars();
  static int countTrue(const std::vector<bool>& values);

  // Adds the coins locally at once and reports them to the backend; no
  // reply, a reply without "success" or a refusal takes them back and
  // calls back false. Zero does nothing and never calls back. `source`
  // names earnings the backend has no record of yet (kSourceEarnedCash,
  // kSourceOfferwall); every other grant must have been recorded there.
  static void AddCoins(int64_t coinsValue, bool update = true,
                       const std::function<void(bool)>& callback = {},
                       const std::string& source = "");
  // Adds the tickets locally at once and reports them to the backend. Code 0
  // refreshes the totals (when update) and calls back true; any other answer
  // takes the tickets back and calls back false, and code 1 (too few tickets
  // on the backend) also opens the not-enough popup for the reply's "data".
  // Zero does nothing and never calls back.
  static void AddTickets(int64_t ticketsValue, bool update = true,
                         const std::function<void(bool)>& callback = {});
  // Asks the backend to change the boosters of one type and keeps the count
  // it answers, also with a refusal; calls back with its "success". Any
  // other answer reloads the totals in a city and calls back false. Zero
  // does nothing.
  static void AddBoosters(const std::string& boosterType, int64_t boostersValue,
                          const std::function<void(bool)>& callback = {});
  // Changes the energy at once within 0..MaxEnergy and reports the change;
  // the reload that follows brings the backend's value. Zero does nothing.
  static void AddEnergy(int64_t energy);
  // Shows a job's energy as spent, within 0..MaxEnergy, without telling the
  // backend: the job's start takes it there, and its reload brings the
  // backend's value. Zero or less does nothing.
  static void ShowEnergySpent(int64_t energy);
  // Open the not-enough popups for the coins or tickets missing.
  static void ShowInsufficientCoinsPopUp(int64_t amount);
  static void ShowInsufficientTicketsPopUp(int64_t amount);

  // The churn boost: a one-off reward the backend grants a player who may
  // stop playing. The daily-reward popup asks ShouldShowChurnBoost when it
  // closes and then calls LoadChurnBoost, which presents what was granted.
  static bool ShouldShowChurnBoost();
  static void LoadChurnBoost();
  static void ShowChurnBoost(ReceivedItemType rewardedType, int64_t rewardedIdOrAmount);
  // Counts an ad seen now: the time of the last one, today's count and the
  // total.
  static void AdSeen();

  // Bursts placed in the city scene, fired when a fly-in has arrived.
  engine::Ref<engine::ParticleSystem> CoinParticleSystem;
  engine::Ref<engine::ParticleSystem> TicketParticleSystem;
  engine::Ref<engine::ParticleSystem> EnergyParticleSystem;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
