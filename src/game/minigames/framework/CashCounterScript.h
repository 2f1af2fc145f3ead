#pragma once
// The salary counter on the object "CashCounter": the earned amount with
// its counting text, the bar toward the success salary and the diploma that
// turns active (with a sound, a glow and a bounce, once per scene) at the
// success salary and back, with a shake, below it. The game timer and the
// lives row sit under it; during a city event it shows the event's icon in
// place of the diploma art.
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class GameLivesScript;
class GameProgressBarScript;
class GameTimerScript;

class CashCounterScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "CashCounter";
  static constexpr int32_t kDefaultSuccessSalary = 200;
  static constexpr int32_t kMostCash = 9999;
  static constexpr float kEventTextWidth = 2.4046879f;

  // The counter on the active object named "CashCounter", looked up on
  // every call; null when there is none.
  static CashCounterScript* Instance();

  engine::Ref<GameTimerScript> GameTimer;
  engine::Ref<GameLivesScript> GameLives;
  engine::Ref<GameProgressBarScript> ProgressBar;
  engine::Ref<engine::TextLabel> cashText;
  int32_t SuccessSalary = kDefaultSuccessSalary;
  int32_t JobLevel = 1;
  int32_t CashAmount = 0;
  // 0 or less: none.
  int32_t MaximumSalary = -1;
  engine::Ref<AsyncImageScript> EventImageLoader;
  engine::Ref<engine::GameObject> CoinsIcon;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<engine::ParticleSystem> DiplomaHalo;
  std::shared_ptr<engine::Sprite> Diploma1Inactive, Diploma1Active, Diploma2Inactive,
      Diploma2Active, Diploma3Inactive, Diploma3Active;
  float diplomaMostLeft = -1.65f;
  float diplomaMostRight = 1.4f;
  bool playedDiplomaSound = false;

  // Places the diploma by success / maximum (when there is a maximum) and
  // shows the level's inactive art.
  void SetSuccessSalary(int32_t successSalary, int32_t level, int32_t maxSalary = -1);
  // `fillExtra` has no effect.
  void AddCash(int32_t cashGained, bool fillExtra = false);
  // Keeps the amount within 0..9999.
  void SubtractCash(int32_t cashLost);
  int32_t GetCash() const { return CashAmount; }
  // The amount and its text at once; the bar and the diploma stay.
  void SetCash(int32_t cashAmount);

  void Awake() override;

 private:
  void MoveBar();
  std::shared_ptr<engine::Sprite> Art(bool active) const;
  void EventIconLoaded();
  engine::Routine Celebrate();
  engine::Routine StopParticles();
  engine::Routine Shake();

  bool celebrating_ = false;
};

}  // namespace game
