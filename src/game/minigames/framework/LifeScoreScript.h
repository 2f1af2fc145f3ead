#pragma once
// A score text with three life icons, for the ball games' lives mode: each
// lost life plays its icon's "LoseLife" and the third loss (and every one
// after it) sends "PauseGame" to the caller.
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class LifeScoreScript : public engine::Behaviour {
 public:
  static constexpr int32_t kLives = 3;
  static constexpr const char* kLoseLifeTrigger = "LoseLife";
  static constexpr const char* kPauseGame = "PauseGame";

  engine::Ref<engine::TextLabel> scoreText;
  int32_t scoreAmount = 0;
  int32_t lives = kLives;
  // Each with an animator that has the trigger "LoseLife".
  std::array<engine::Ref<engine::GameObject>, kLives> lifeObjects;
  engine::Ref<engine::GameObject> caller;

  void SetCaller(engine::GameObject* receiver) { caller = receiver; }
  // The text counts up to the new score over 1 s; 0 does nothing.
  void AddScore(int32_t scoreGained);
  void LoseLife();

  int32_t Lives() const { return lives; }
  void set_Lives(int32_t value) { lives = value; }
  int32_t ScoreAmount() const { return scoreAmount; }
  void set_ScoreAmount(int32_t value) { scoreAmount = value; }
};

}  // namespace game
