#pragma once
// Autoplay's visit to the shop, once its jobs are over: it refills the
// energy in the refill popup (free in the first game days, else for its
// price when he can pay it, else by one refill video) and buys one pack of
// 50/50 boosters in the booster popup, as the job card offers it when none
// are left, or tells that he cannot pay for it. It taps as a player would
// and prints the totals after each.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

class ShopRound : public Round {
 public:
  static constexpr const char* kPrefix = "Shop: ";
  // The booster type bought.
  static constexpr const char* kBoosterType = "5050";
  static constexpr int kPack = 5;
  // Game seconds a popup has to come up before the round gives up on it.
  static constexpr double kOpenSeconds = 3;

  explicit ShopRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the refill came through and the pack was bought, or he could
  // not pay for it.
  // For the summary: what each part came to.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string Totals() const;

  bool video_ = false;
  int64_t energyBefore_ = 0;
  int64_t boostersBefore_ = 0;
  int64_t coinsBefore_ = 0;
  int64_t ticketsBefore_ = 0;
  std::string refill_;
  std::string pack_;
  // Why the pack was not bought when he could not pay for it.
  std::string unaffordable_;
};

}  // namespace trekvale
