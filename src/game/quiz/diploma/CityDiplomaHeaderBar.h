#pragma once
// The streak bar of a city diploma run, shown by the quiz in place of its
// salary header: the level's diploma, the current streak against the
// level's requirement, a paler bar for the run's best streak, and a cross
// per wrong answer. The quiz reads the tries left, whether the requirement
// is reached and the best streak from it.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class CityDiplomaHeaderBar : public engine::Behaviour {
 public:
  static constexpr const char* kStreakTerm = "City Diploma/CITY_DIPLOMA_STREAK";
  static constexpr int kTries = 3;
  // A bar is never quite 0 wide.
  static constexpr float kEmptyWidth = 0.001f;
  static constexpr float kFillSeconds = 0.5f;
  static constexpr float kRecordAlpha = 0.4f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.2f;
  // Out and back three times.
  static constexpr int kPulseLegs = 6;

  engine::Ref<engine::TextLabel> StreakText;
  engine::Ref<engine::SpriteRenderer> GreenSprite;
  engine::Ref<engine::SpriteRenderer> RecordGreenSprite;
  float GreenSpriteMax = 4;
  int MaxValue = 0;
  int CurrentValue = 0;
  int CurrentMaxValue = 0;
  int WrongCount = 0;
  // Bronze, silver, gold.
  std::vector<std::shared_ptr<engine::Sprite>> DiplomaSprites;
  engine::Ref<engine::SpriteRenderer> LargeDiploma;
  engine::Ref<engine::SpriteRenderer> SmallDiploma;
  engine::Ref<engine::SpriteRenderer> SmallDiplomaGrey;
  std::vector<engine::Ref<engine::GameObject>> FailCrosses;

  int TriesLeft() const { return kTries - WrongCount; }
  bool Completed() const { return CurrentValue >= MaxValue; }

  // Prepares the bar for a run of level `number` (1 to 3) that must reach
  // `maxValue` in a row.
  void Setup(int maxValue, int number);
  void Correct();
  // The streak falls to 0; the best streak's bar stays.
  void Wrong();
  void SetProgress(int corrects);
  // Shrinks the best streak's bar; the quiz calls it when it closes.
  void Reset();

  // Builds the bar's objects under the quiz's diploma header and returns
  // the component on it.
  static CityDiplomaHeaderBar* Build(engine::GameObject* header);

 private:
  // The share of the full bar a streak fills; a requirement of 0 or less
  // fills nothing.
  float Fill(int value) const;
  void SetWidth(engine::SpriteRenderer* bar, float width) const;
  void RebuildText();

  // Bumped by Setup and Reset so that a fill still running from before
  // stops touching the bars.
  int generation_ = 0;
};

}  // namespace game
