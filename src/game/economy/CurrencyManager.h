#pragma once
// The player's economy. Its record (CurrencyState) is read through the
// static getters and changed by the operations here: the reload and render
// of the currency object, the city's counters and star goals, the coin,
// ticket, booster and energy changes, the churn boost and the count of ads
// seen, the interstitial gate and the economy's analytics events. As a
// component it is the city scene's currency display: it redraws the HUD's
// counters on request, hides the HUD while a popup is up, answers the back
// key in the city, measures playtime and holds the particle bursts that
// greet the currencies flying in. The wallet (CurrencyWallet), the ad gate
// (CurrencyAdGate), the playtime (PlayTime) and the reminders
// (CurrencyReminders) live in their own files; the static calls here
// forward to them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/common/UserLocation.h"
#include "game/economy/CurrencyAdGate.h"
#include "game/economy/CurrencyReminders.h"
#include "game/economy/PlayTime.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/ui/CurrencyWallet.h"

namespace game {

class TutorialScript;

// The playtime's state and constants are the component's own, through its
// PlayTime base.
class CurrencyManager : public engine::Behaviour, public PlayTime {
 public:
  // Besides its own, the parts' scripts, keys and texts under the names the
  // callers know.
  static constexpr const char* kAddCoinsScript = CurrencyWallet::kAddCoinsScript;
  static constexpr const char* kAddTicketsScript = CurrencyWallet::kAddTicketsScript;
  static constexpr const char* kAddBoostersScript = CurrencyWallet::kAddBoostersScript;
  static constexpr const char* kAddEnergyScript = CurrencyWallet::kAddEnergyScript;
  static constexpr const char* kChurnBoostScript = "set_churn_boosted.php";
  static constexpr const char* kNotEnoughCoinsPopup = CurrencyWallet::kNotEnoughCoinsPopup;
  static constexpr const char* kNotEnoughTicketsPopup = CurrencyWallet::kNotEnoughTicketsPopup;
  static constexpr const char* kAmountParameter = CurrencyWallet::kAmountParameter;
  static constexpr int kCodeDone = CurrencyWallet::kCodeDone;
  static constexpr int kCodeNotEnoughTickets = CurrencyWallet::kCodeNotEnoughTickets;
  static constexpr const char* kUserCurrencyScript = "get_user_currency.php";
  static constexpr const char* kLastAdSeenPref = CurrencyAdGate::kLastAdSeenPref;
  static constexpr const char* kAdsCountPref = CurrencyAdGate::kAdsCountPref;
  static constexpr const char* kAdsCountDayPrefix = CurrencyAdGate::kAdsCountDayPrefix;
  static constexpr const char* kAdTravellingLog = CurrencyAdGate::kAdTravellingLog;
  static constexpr const char* kAdBlockedLog = CurrencyAdGate::kAdBlockedLog;
  static constexpr const char* kAdNoneADayLog = CurrencyAdGate::kAdNoneADayLog;
  static constexpr const char* kAdIntervalLog = CurrencyAdGate::kAdIntervalLog;
  static constexpr const char* kAdIntervalLogEnd = CurrencyAdGate::kAdIntervalLogEnd;
  static constexpr const char* kAdDayLimitLog = CurrencyAdGate::kAdDayLimitLog;
  static constexpr const char* kAdDayLimitLogMiddle = CurrencyAdGate::kAdDayLimitLogMiddle;
  static constexpr const char* kAdDayLimitLogEnd = CurrencyAdGate::kAdDayLimitLogEnd;
  static constexpr float kShortAdSeconds = CurrencyAdGate::kShortAdSeconds;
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
  static constexpr const char* kSourceField = CurrencyWallet::kSourceField;
  static constexpr const char* kSourceEarnedCash = CurrencyWallet::kSourceEarnedCash;
  static constexpr const char* kSourceOfferwall = CurrencyWallet::kSourceOfferwall;
  static constexpr const auto& kEnergyPushKeys = CurrencyReminders::kEnergyPushKeys;
  static constexpr const char* kEnergyPushTerm1 = CurrencyReminders::kEnergyPushTerm1;
  static constexpr const char* kEnergyPushTerm2 = CurrencyReminders::kEnergyPushTerm2;
  static constexpr const char* kGuitarPushKey = CurrencyReminders::kGuitarPushKey;
  static constexpr const char* kGuitarPushTerm = CurrencyReminders::kGuitarPushTerm;
  static constexpr const char* kGuitarPushSign = CurrencyReminders::kGuitarPushSign;
  static constexpr int64_t kPushMinSeconds = CurrencyReminders::kPushMinSeconds;
  // The day statistics: one event a game day and device.
  static constexpr const char* kDayStatsPrefix = "REPORTED_QZ_DAY_STATS_";
  static constexpr const char* kDayStatsEvent = "trekvale_day";
  // The churn boost's guide texts and its talk key.
  static constexpr const char* kChurnCoinTerm = "Churn/CHURN_COIN_REWARD";
  static constexpr const char* kChurnItemTerm = "Churn/CHURN_ITEM_REWARD";
  static constexpr const char* kChurnKeyPrefix = "BUBBLE_CHURN_";
  static constexpr const char* kChurnKeySuffix = "_TUTORIAL";

  // What the city, the quiz and the start-up above do with the economy's
  // record and display; each fills its slots when it registers. Unset, there
  // is no city (no places start, no star is shown, the HUD stays as it is),
  // no quiz and no load under way.
  struct Hooks {
    // Whether a quiz is shown, without making one.
    std::function<bool()> quizShown;
    // Starts the city's places for this display unless they run already.
    std::function<void(CurrencyManager& display)> startCityPlaces;
    // Shows the current city's claimed stars on its places and its guide.
    std::function<void(int32_t claimed)> showClaimedStars;
    // The city's guide, or null.
    std::function<TutorialScript*()> cityGuide;
    // The city has started and no sight's cinematic holds the HUD back.
    std::function<bool()> cityReadyForHud;
    // No scene change has its timeline still to come.
    std::function<bool()> timelineLoadingDone;
    // The street guitar's picture and wait progress (0 to 1).
    std::function<void(const std::string& imageUrl, float progress)> showGuitar;
  };
  static Hooks& hooks();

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

  // The coin, ticket, booster and energy changes (see CurrencyWallet).
  static void AddCoins(int64_t coinsValue, bool update = true,
                       const std::function<void(bool)>& callback = {},
                       const std::string& source = "") {
    CurrencyWallet::AddCoins(coinsValue, update, callback, source);
  }
  static void AddTickets(int64_t ticketsValue, bool update = true,
                         const std::function<void(bool)>& callback = {}) {
    CurrencyWallet::AddTickets(ticketsValue, update, callback);
  }
  static void AddBoosters(const std::string& boosterType, int64_t boostersValue,
                          const std::function<void(bool)>& callback = {}) {
    CurrencyWallet::AddBoosters(boosterType, boostersValue, callback);
  }
  static void AddEnergy(int64_t energy) { CurrencyWallet::AddEnergy(energy); }
  static void ShowEnergySpent(int64_t energy) { CurrencyWallet::ShowEnergySpent(energy); }
  static void ShowInsufficientCoinsPopUp(int64_t amount) {
    CurrencyWallet::ShowInsufficientCoinsPopUp(amount);
  }
  static void ShowInsufficientTicketsPopUp(int64_t amount) {
    CurrencyWallet::ShowInsufficientTicketsPopUp(amount);
  }

  // The churn boost: a one-off reward the backend grants a player who may
  // stop playing. The daily-reward popup asks ShouldShowChurnBoost when it
  // closes and then calls LoadChurnBoost, which presents what was granted.
  static bool ShouldShowChurnBoost();
  static void LoadChurnBoost();
  static void ShowChurnBoost(ReceivedItemType rewardedType, int64_t rewardedIdOrAmount);
  // The interstitial gate (see CurrencyAdGate).
  static bool AllowAd() { return CurrencyAdGate::AllowAd(); }
  static void AdSeen() { CurrencyAdGate::AdSeen(); }
  static int32_t AdCount() { return CurrencyAdGate::AdCount(); }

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
  void RedrawHud();
  void UpdateMenuVisibility();
  void hideMenu();
  void showMenu();

  // A popup or message was up at the end of the last frame: this frame's
  // back key closed it, even when it has gone before this Update.
  bool backKeyTaken_ = false;
};

}  // namespace game
