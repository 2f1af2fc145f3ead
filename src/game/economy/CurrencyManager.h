#pragma once
// The player's economy. Its record (CurrencyState) is read through the
// static getters and changed only by the operations here: for now the
// reload of the totals from the backend, the coin and ticket add operations and the
// count of ads seen; the rest grows here. As a component it is the city
// scene's currency display, holding the particle bursts that greet the
// currencies flying in.
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"

namespace game {

class CurrencyManager : public engine::Behaviour {
 public:
  static constexpr const char* kAddCoinsScript = "add_coins.php";
  static constexpr const char* kAddTicketsScript = "add_tickets.php";
  // The popup that offers tickets the player lacks; "amount" carries how many.
  static constexpr const char* kNotEnoughTicketsPopup = "NotEnoughTicketsPopup";
  static constexpr const char* kAmountParameter = "amount";
  // Reply codes of the ticket change.
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeNotEnoughTickets = 1;
  static constexpr const char* kUserCurrencyScript = "get_user_currency.php";
  static constexpr const char* kLastAdSeenPref = "LastAdSeen";
  static constexpr const char* kAdsCountPref = "AdsCount";
  static constexpr const char* kAdsCountDayPrefix = "AdsCount_";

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
  // were.
  static void Refresh(bool animate = false);
  // Reads one currency object into the totals.
  static void RenderCurrency(const Json& dataObject);

  // Adds the coins locally at once and reports them to the backend; a reply
  // without "success" takes them back. Zero does nothing.
  static void AddCoins(int64_t coinsValue, bool update = true,
                       const std::function<void(bool)>& callback = {});
  // Adds the tickets locally at once and reports them to the backend. Code 0
  // refreshes the totals (when update) and calls back true; any other answer
  // takes the tickets back and calls back false, and code 1 (too few tickets
  // on the backend) also opens the not-enough popup for the reply's "data".
  // Zero does nothing and never calls back.
  static void AddTickets(int64_t ticketsValue, bool update = true,
                         const std::function<void(bool)>& callback = {});
  // Opens the not-enough-tickets popup for the tickets missing.
  static void ShowInsufficientTicketsPopUp(int64_t amount);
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
