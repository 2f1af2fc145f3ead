#pragma once
// The job wheel's onboarding overlay: a darkened background, a title and a
// subtitle, one card per wheel category flying from the middle onto its
// band, then a second step whose animation's end closes the overlay and
// tells the wheel that its introduction is over.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class JobsController;
class JobSpinnerController;
class JobsControllerOnboardingCategory;

class JobsControllerOnboarding : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "JobsOnboarding";
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kFadeOutSeconds = 0.25f;
  static constexpr float kFirstCardSeconds = 1.2f;
  static constexpr float kCardSeconds = 0.4f;
  static constexpr float kTitlesSeconds = 0.25f;
  static constexpr float kTitlesScale = 3;

  engine::Ref<JobsController> JobsPopup;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::GameObject> TitleContainer;
  engine::Ref<engine::GameObject> SubtitleContainer;
  engine::Ref<JobsControllerOnboardingCategory> CategoryTemplate;
  engine::Ref<engine::GameObject> Step2;
  bool closed = false;

  void OnEnable() override;
  engine::Routine categoryRoll();
  void OnboardingDone();

  // An inactive overlay over the wheel popup, whose bands it introduces.
  static JobsControllerOnboarding* Build(engine::GameObject* popup, JobsController* jobs);

 private:
  engine::Routine Close();
  JobSpinnerController* Spinner() const;
};

}  // namespace game
