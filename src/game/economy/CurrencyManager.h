#pragma once
// The player's economy. Its record (CurrencyState) is read through the
// static getters and changed only by the operations here: for now the
// reload of the totals from the backend, the coin add operation and the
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
