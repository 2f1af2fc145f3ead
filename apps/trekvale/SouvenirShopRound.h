#pragma once
// Autoplay's souvenir shop, after the night round in the new city (the shop
// opens at night): it taps the open shop's place, reads the salesman's
// first-visit texts, drags the cheapest shelf item he can pay for onto the
// desk and buys it at the salesman's price (a full bag first buys the
// bigger one the shop offers), then offers a carried item from
// the strip and sells it at the salesman's price, printing each trade and
// the totals, and leaves. By day, or with the shop shut, it says why and
// passes.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

class SouvenirShopRound : public Round {
 public:
  static constexpr const char* kPrefix = "Souvenir shop: ";
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kOpenSeconds = 10;
  static constexpr double kTradeSeconds = 10;
  // A drag's moves, each in a frame of its own.
  static constexpr int kDragSteps = 8;

  explicit SouvenirShopRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the shop was visited, a souvenir bought and one sold (or what
  // stood in the way was told), and it was left again.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  // Presses at the world point `from`, moves the finger to `to` and lets go.
  engine::Routine DragTo(engine::Vector3 from, engine::Vector3 to);
  // Taps the speech bubble once it has been up a while.
  engine::Routine CloseBubble();

  std::string skipped_;
  std::string bought_;
  std::string sold_;
  int64_t coinsBefore_ = 0;
};

}  // namespace trekvale
