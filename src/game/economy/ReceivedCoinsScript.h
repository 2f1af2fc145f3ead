#pragma once
// The coin shower of a received-item overlay: 5 to 20 coins, by the
// amount, drop and bounce, slide apart and fly into the HUD's coin
// counter; then the "+amount" label and an animated reload of the totals.
// Once the last coin has gone the overlay goes too.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/economy/ReceivedShowerScript.h"

namespace game {

class ReceivedCoinsScript : public ReceivedShowerScript {
 public:
  static constexpr const char* kObjectName = "ReceivedCoins";
  static constexpr const char* kPieceName = "Coin";
  static constexpr const char* kParentName = "CoinParent";
  static constexpr const char* kGainedPath = "GlobalResources/All/CoinsGained";
  static constexpr int kDefaultPieces = 10;
  static constexpr int64_t kFullAmount = 500;
  // Seconds.
  static constexpr double kPieceGap = 0.05;
  static constexpr double kLabelWait = 1;
  static constexpr double kRefreshWait = 0.7;
  static constexpr double kEndDelay = 4.2;

  // The inactive coin every piece copies, the one child of CoinParent
  // that stays.
  engine::Ref<engine::GameObject> Coin;
  engine::Ref<engine::GameObject> CoinParent;
  int64_t addedCoins = 0;
  int coins = kDefaultPieces;

  ReceivedCoinsScript();

  // The first coin of a shower plays the falling sound; shared by every
  // coin shower.
  static bool& FirstSoundPlayed();
  // 5 + 15 x min(amount / 500, 1), halves to the even neighbour; 5 for a
  // negative amount.
  static int PieceCount(int64_t amount);
  void SetCoins(int64_t amount);

  // The inactive shower with its coin, under parent; root is the overlay
  // it ends.
  static ReceivedCoinsScript* Build(engine::Transform* parent, engine::GameObject* root);

 protected:
  engine::Ref<engine::GameObject>& PieceTemplate() override { return Coin; }
  engine::Ref<engine::GameObject>& PieceParent() override { return CoinParent; }
  int64_t Amount() const override { return addedCoins; }
  int Pieces() const override { return coins; }
  void Dress(engine::GameObject* piece) override;
};

// One falling coin.
class ReceivedCoinScript : public engine::Behaviour {
 public:
  static constexpr float kDropFromY = -3;
  static constexpr float kDropToY = -2;
  static constexpr float kDropMinSeconds = 1;
  static constexpr float kDropMaxSeconds = 2;
  static constexpr float kMaxStartDelay = 0.5f;
  static constexpr float kSlideX = 5;
  static constexpr float kSlideStretch = 1.2f;
  static constexpr float kFlyMinSeconds = 0.3f;
  static constexpr float kFlyMaxSeconds = 0.8f;

  engine::Ref<ReceivedCoinsScript> shower;

  void Start() override;

 private:
  void Fly();
};

}  // namespace game
