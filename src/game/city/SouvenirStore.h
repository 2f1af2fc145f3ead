#pragma once
// The souvenir store's closing rule, which the city asks before it shows the
// open or the shut door: closed before the first trip, and through the last
// day of a lock. The visit itself lives with the items (SouvenirStorePopup).
#include <cstdint>

namespace game {

class SouvenirStore {
 public:
  // Set once the first trip has reached a new city.
  static constexpr const char* kPostcardPref = "MENU_POSTCARD";
  // The last game day of a lock; 0 when never locked.
  static constexpr const char* kLockedUntilPref = "SOUVENIR_STORE_LOCKED_UNTIL";
  // Refusals of a game day: the prefix and the day in decimal.
  static constexpr const char* kFailedPrefix = "SOUVENIR_STORE_FAILED_";
  // A lock keeps the store shut on its day and this many after it.
  static constexpr int kLockDays = 2;

  // Closed before the first trip, and through the stored day of a lock.
  static bool StoreLocked();
  // Closes the store today and for kLockDays after.
  static void LockStore();
  // Counts one refusal today; the day's new count.
  static int incFails();
};

}  // namespace game
