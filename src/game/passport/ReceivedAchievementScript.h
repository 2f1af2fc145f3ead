#pragma once
// The banner of a reached achievement. From the third game day on it waits
// until no popup is open (a quiz under way does not hold it back), shows
// for a few seconds or until tapped, and then asks the achievements for
// the next one. One banner at a time.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class ReceivedAchievementScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedAchievement";
  static constexpr const char* kObjectPrefix = "ReceivedAchievementScript (";
  static constexpr const char* kDisappearTrigger = "Disappear";
  static constexpr const char* kAnimationCompleted = "AnimationCompleted";
  static constexpr const char* kTitleTerm = "Achievements/ACHIEVEMENT_RECEIVED";
  // Before this game day reached achievements are passed over silently.
  static constexpr int64_t kFirstDay = 3;
  static constexpr float kShownSeconds = 4;

  // A banner is on screen or waiting to show.
  static bool& ShowingBanner();

  engine::Ref<engine::TextLabel> AchievementNameText;

  // The banner for the achievement, or null before the third game day.
  static ReceivedAchievementScript* Show(const std::string& achievementName);
  static engine::GameObject* BuildTemplate();

  void Clicked();
  void AnimationCompleted();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Life();
  void Disappear();

  bool disappearing_ = false;
  // Still holds ShowingBanner; a banner that goes any other way than its
  // animation's end must not hold the next one back for ever.
  bool holdsFlag_ = false;
};

}  // namespace game
