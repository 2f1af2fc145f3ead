#pragma once
// The quiz's coin display: the number of coins earned, the coin beside it
// and a glow while the double cash counts.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class QuestionController;
class QuestionGameDoubleCash;

class QuestionCashContainer : public engine::Behaviour {
 public:
  static constexpr float kPollSeconds = 0.2f;

  engine::Ref<QuestionController> controller;
  engine::Ref<engine::TextLabel> CoinsText;
  engine::Ref<engine::GameObject> CoinPrefab;
  engine::Ref<engine::GameObject> CoinGlow;
  engine::Ref<engine::SpriteRenderer> CoinSprite;
  // The coin drop these belong to is started by no flow of the quiz.
  engine::Ref<engine::GameObject> nextCoin;
  int32_t i = 1;
  float leftPosition = -0.7f;
  // The glow's emitter, kept from the first frame.
  engine::Ref<engine::ParticleSystem> emission;

  void Start() override;

  // Waits until the double cash has paid out, the glow shown meanwhile.
  engine::Routine DoubleCoins(engine::Ref<QuestionGameDoubleCash> doubleCash);
};

}  // namespace game
