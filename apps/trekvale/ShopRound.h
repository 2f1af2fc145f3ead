#pragma once
// Autoplay's visit to the shop, once its jobs are over: it refills the
// energy in the refill popup (free in the first game days, else for its
// price when he can pay it, else by one refill video) and buys one pack of
// 50/50 boosters in the booster popup, as the job card offers it when none
// are left. It taps as a player would and prints the totals after each.
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/GameObject.h"

namespace trekvale {

class ShopRound {
 public:
  static constexpr const char* kPrefix = "Shop: ";
  // The booster type bought.
  static constexpr const char* kBoosterType = "5050";
  static constexpr int kPack = 5;
  // Game seconds a popup is up before the tap, so the text view shows it.
  static constexpr double kDwellSeconds = 0.5;
  // Game seconds a popup has to come up before the round gives up on it.
  static constexpr double kOpenSeconds = 3;

  explicit ShopRound(std::ostream& out) : out_(out) {}

  // One step a frame at most; true once the round is over, well or not.
  bool Update();
  // Both the refill and the pack came through.
  bool ok() const { return step_ == Step::Done; }
  // For the summary: what each part came to.
  std::string Summary() const;
  // What the round waits for now.
  std::string StepName() const;
  // Ends the round at its current step with a reason (autoplay gave up).
  void Fail(const std::string& why);

 private:
  enum class Step { OpenRefill, Refill, Refilled, OpenBoosters, BuyPack, Bought, Done, Failed };
  void Say(const std::string& line);
  void Next(Step step);
  // Taps the numbered object of the text view that is `target` or lies in
  // it once it has been up for the dwell time; true once tapped.
  bool TapWhenSeen(engine::GameObject* target);
  std::string Totals() const;

  std::ostream& out_;
  Step step_ = Step::OpenRefill;
  bool tapped_ = false;
  double seenAt_ = -1;
  double stepAt_ = 0;
  bool video_ = false;
  int64_t energyBefore_ = 0;
  int64_t boostersBefore_ = 0;
  int64_t coinsBefore_ = 0;
  int64_t ticketsBefore_ = 0;
  std::string refill_;
  std::string pack_;
  std::string why_;
};

}  // namespace trekvale
