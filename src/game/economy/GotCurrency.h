#pragma once
// The combined coins-and-tickets banner: for each currency received, the
// current total slides in, the received amount rises below it, a few
// symbols fly from one to the other and the total counts up. Gains that
// come while both parts still take additions join the banner shown.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"

namespace game {

// One currency's part of the banner.
class GotCurrencyType : public engine::Behaviour {
 public:
  static constexpr float kTotalHiddenY = 7;
  static constexpr float kTotalShownY = 4;
  static constexpr float kReceivedHiddenY = -7;
  static constexpr float kReceivedShownY = -3;
  static constexpr float kReceivedZ = -9;
  static constexpr int kMostSymbols = 5;
  // Seconds.
  static constexpr float kSlideSeconds = 1;
  static constexpr double kSymbolsWait = 1;
  static constexpr double kSymbolGap = 0.1;
  static constexpr float kSymbolFlight = 0.75f;
  static constexpr float kSymbolShrink = 0.25f;
  static constexpr double kCountPerPair = 0.05;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kAddedCountSeconds = 0.1f;

  float TargetX = 0;
  bool AllowAdditional = true;
  engine::Ref<engine::GameObject> CurrentContainer;
  engine::Ref<engine::TextLabel> CurrentAmount;
  engine::Ref<engine::GameObject> ReceivedContainer;
  engine::Ref<engine::TextLabel> ReceivedAmountText;
  engine::Prefab Symbol;
  engine::Ref<engine::GameObject> FlyTarget;
  int64_t StartAmount = 0;
  int64_t ReceivedAmount = 0;
  bool restartAnimation = false;

  // Shows the part from `start` with `received` on the way.
  void Begin(int64_t start, int64_t received);
  // Ignored once the part takes no more; else the amount joins and the
  // part starts again from its wait before the symbols.
  void AddAmount(int64_t amount);

 private:
  engine::Routine Sequence(bool slideIn);
  void LaunchSymbol();
};

class GotCurrency : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedCurrency";
  static constexpr float kCoinsX = -4;
  static constexpr float kTicketsX = 4;
  static constexpr float kRegroupSeconds = 0.25f;
  static constexpr double kCheckSeconds = 0.5;

  // The banner shown last; it may have gone since.
  static engine::Ref<GotCurrency>& Instance();

  engine::Ref<GotCurrencyType> ReceivedCoins;
  engine::Ref<GotCurrencyType> ReceivedTickets;
  int64_t ReceivedCoinsAmount = 0;
  int64_t ReceivedTicketsAmount = 0;

  static void Show(int64_t coins, int64_t tickets);
  // Starts a new banner with these amounts.
  void Init(int64_t coins, int64_t tickets);

  static engine::GameObject* BuildTemplate();

 private:
  void Add(int64_t coins, int64_t tickets);
  void CheckParts();
};

}  // namespace game
