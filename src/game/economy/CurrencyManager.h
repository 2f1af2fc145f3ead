#pragma once
// The player's economy. Its record (CurrencyState) is read through the
// static getters and changed by the operations here: the reload and render
// of the currency object, the city's counters and star goals, the coin,
// ticket, booster and energy changes, the churn boost and the count of ads
// seen, the interstitial gate and the economy's analytics events. As a
// component it is the city scene's currency display: it redraws the HUD's
// counters on request, hides the HUD while a popup is up, answers the back
// key in the city, measures playtime and holds the particle bursts that
// greet the currencies flying in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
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
  // The interstitial gate's refusals, logged at information level.
  static constexpr const char* kAdTravellingLog = "Not allowed to show ads while travelling";
  static constexpr const char* kAdBlockedLog = "Not allowed to show ads until next city view";
  static constexpr const char* kAdNoneADayLog = "Not allowed to show ad: AdsPerDay == 0";
  static constexpr const char* kAdIntervalLog =
      "Not allowed to show ad: Last ad seen less than minutes ";
  static constexpr const char* kAdIntervalLogEnd = " ago.";
  static constexpr const char* kAdDayLimitLog = "Not allowed to show ad: ";
  static constexpr const char* kAdDayLimitLogMiddle = " ads seen today, ";
  static constexpr const char* kAdDayLimitLogEnd = " allowed.";
  // The notice that an interstitial follows stands this long first.
  static constexpr float kShortAdSeconds = 1.5f;
  // Playtime in whole seconds, despite its name, and the once-only flag of
  // the three-hour event.
  static constexpr const char* kPlaytimePref = "TOTAL_PLAYTIME_MIN";
  static constexpr const char* kLoggedSessionLengthPref = "LOGGED_SESSION_LENGTH";
  static constexpr const char* kSessionLengthEvent = "Session_Length_3h";
  static constexpr long kPlaytimeFrames = 60;
  static constexpr float kSessionLengthMinutes = 180;
  // The HUD's counters count to a new total in this time.
  static constexpr float kCountSeconds = 0.5f;
  // The back key in the city asks whether to leave the game.
  static constexpr const char* kExitTitleTerm = "Common texts/COMMON_EXIT_TREKVALE";
  static constexpr const char* kExitTextTerm = "Common texts/COMMON_EXIT_TREKVALE_TEXT";
  static constexpr const char* kYesTerm = "Common texts/COMMON_YES";
  static constexpr const char* kNoTerm = "Common texts/COMMON_NO";
  // The economy's analytics events and their parameters.
  static constexpr const char* kCoinsGotEvent = "coins_got";
  static constexpr const char* kCoinsSpentEvent = "coins_spent";
  static constexpr const char* kTicketsGotEvent = "tickets_got";
  static constexpr const char* kTicketsSpentEvent = "tickets_spent";
  static constexpr const char* kCityBalanceEvent = "city_balance";
  static constexpr const char* kAmountEventParameter = "amount";
  static constexpr const char* kReasonEventParameter = "reason";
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
  // Whether an interstitial may be shown now: not while travelling or
  // before the next city, not without a daily allowance, not sooner than
  // the interval after the last one, and no more than the allowance a
  // local calendar day. A refusal logs why.
  static bool AllowAd();
  // Counts an ad seen now: the time of the last one, today's count and the
  // total.
  static void AdSeen();
  // Interstitials seen in all; 0 before the first.
  static int32_t AdCount();

  // The economy's events: coins and tickets received or spent, for a
  // CurrencyReasons text; the add operations send none, their callers do.
  static void LogCoinsReceived(int64_t amount, const std::string& reason);
  static void LogCoinsSpent(int64_t amount, const std::string& reason);
  static void LogTicketsReceived(int64_t amount, const std::string& reason);
  static void LogTicketsSpent(int64_t amount, const std::string& reason);
  // The current city's counters, sent as the player leaves the city.
  static void LogCityBalance();

  // Show or hide the whole city HUD, leaving the component's own idea of
  // whether it is shown alone.
  void Activate();
  void Inactivate();
  // Loads the backpack's picture into the HUD's backpack icon while that
  // icon has none.
  void SetBackpack(const std::string& backpackName);
  // Writes the ticket total into its label at once.
  void UpdateTicketText();
  bool IsMenuShown() const { return menuShown; }
  // A short notice, then an interstitial, when one may and can be shown.
  void ShowGuitarAd();

  // Whether this component has the HUD shown; the HUD's own start-up
  // decides its first appearance.
  bool menuShown = true;
  // Playtime: the running total (seconds), the engine time of the last
  // measurement, and whether the three-hour event is done with.
  float totalTimePlayed = 0;
  float lastMeassure = 0;
  bool loggedSessionLength = false;

  // Bursts placed in the city scene, fired when a fly-in has arrived.
  engine::Ref<engine::ParticleSystem> CoinParticleSystem;
  engine::Ref<engine::ParticleSystem> TicketParticleSystem;
  engine::Ref<engine::ParticleSystem> EnergyParticleSystem;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Whether the back key went to the city; false when something else on
  // screen owns it.
  bool BackKey();
  void MeasurePlaytime();
  void RedrawHud();
  void UpdateMenuVisibility();
  void hideMenu();
  void showMenu();
  engine::Routine GuitarAd();

  // A popup or message was up at the end of the last frame: this frame's
  // back key closed it, even when it has gone before this Update.
  bool backKeyTaken_ = false;
};

}  // namespace game
