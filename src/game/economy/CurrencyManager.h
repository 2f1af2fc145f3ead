#pragma once
// The player's economy record. For now it holds the game-day counter that
// the request cache and the remote settings read, the coin total with its
// add operation, and the count of ads seen; the rest grows here.
#include <cstdint>
#include <functional>

namespace game {

class CurrencyManager {
 public:
  static constexpr const char* kAddCoinsScript = "add_coins.php";
  static constexpr const char* kLastAdSeenPref = "LastAdSeen";
  static constexpr const char* kAdsCountPref = "AdsCount";
  static constexpr const char* kAdsCountDayPrefix = "AdsCount_";

  // The player's game day (1 on the first day), as loaded from the backend.
  static int64_t& TrekvaleDay();
  // The player's current energy.
  static int64_t& Energy();
  // The player's coin total as the client knows it.
  static int64_t& Coins();

  // Adds the coins locally at once and reports them to the backend; a reply
  // without "success" takes them back. Zero does nothing.
  static void AddCoins(int64_t coinsValue, bool update = true,
                       std::function<void(bool)> callback = {});
  // Counts an ad seen now: the time of the last one, today's count and the
  // total.
  static void AdSeen();
};

}  // namespace game
