#pragma once
// The changes of the player's coins, tickets, boosters and energy: each is
// shown at once in the currency record and reported to the backend, whose
// answer keeps or takes it back. A change carries one request id; a reply
// that answers nothing is asked for again once with it, and when that one
// answers nothing either the player is told and the totals are read from
// the server. The reload of the totals is the economy's, which fills the
// hooks.
#include <cstdint>
#include <functional>
#include <string>

namespace game {

class CurrencyWallet {
 public:
  static constexpr const char* kAddCoinsScript = "add_coins.php";
  static constexpr const char* kAddTicketsScript = "add_tickets.php";
  static constexpr const char* kAddBoostersScript = "add_boosters.php";
  static constexpr const char* kAddEnergyScript = "add_energy.php";
  // The popups that offer coins or tickets the player lacks; "amount"
  // carries how many.
  static constexpr const char* kNotEnoughCoinsPopup = "NotEnoughCoinsPopup";
  static constexpr const char* kNotEnoughTicketsPopup = "NotEnoughTicketsPopup";
  static constexpr const char* kAmountParameter = "amount";
  // Reply codes of the ticket change.
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeNotEnoughTickets = 1;
  // Where a coin post comes from, for the earnings the backend has no
  // record of yet (the "src" field of "add_coins.php").
  static constexpr const char* kSourceField = "src";
  static constexpr const char* kSourceEarnedCash = "earned_cash";
  static constexpr const char* kSourceOfferwall = "offerwall";

  // The economy's currency display and its reload of the totals. Unset, no
  // display is up and nothing reloads.
  struct Hooks {
    // The city scene's currency display is up.
    std::function<bool()> displayShown;
    // Reloads the totals and redraws the display, counting up when animate.
    std::function<void(bool animate)> refresh;
    // Reloads the totals where there is no display.
    std::function<void()> reloadTotals;
  };
  static Hooks& hooks();

  // Reloads the totals when the city's currency display is up; false when
  // it is not.
  static bool RefreshDisplay(bool animate);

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
};

}  // namespace game
