/*
 * Plays the introduction as a timed chain. Build assembles the overlay inactive, and activating it
 * makes OnEnable fade the background in and start categoryRoll. That routine spawns the cards at
 * fixed intervals, enlarges the titles and activates Step2, whose animation event leads to
 * OnboardingDone. OnboardingDone fades the background out, and Close then reports to the
 * JobsController and deactivates the overlay.
 */
#include "game/jobs/JobsControllerOnboarding.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsControllerOnboardingCategory.h"
#include "game/jobs/JobsControllerOnboardingStep2.h"

namespace game {
namespace {

using engine::GameObject;

// Cards are built by MakeCard, not copied, so this suffix gives them the name of a clone of the
// template.
constexpr const char* kCloneSuffix = "(Clone)";
constexpr const char* kTitle = "Spin/SPIN_ONBOARDING_TITLE";
constexpr const char* kSubtitle = "Spin/SPIN_ONBOARDING_SUBTITLE";

using scene::Child;

// A card's parts: its fading face, the category's symbol and its name.
JobsControllerOnboardingCategory* MakeCard(const std::string& name, engine::Transform* parent) {
  GameObject* o = Child(name, parent);
  auto* card = o->AddComponent<JobsControllerOnboardingCategory>();
  card->Fade = o->AddComponent<engine::SpriteRenderer>();
  card->CategorySprite = Child("CategorySprite", o->transform(), {0, 0.3f, -0.05f})
                             ->AddComponent<engine::SpriteRenderer>();
  card->CategoryName =
      Child("CategoryName", o->transform(), {0, -0.5f, -0.05f})->AddComponent<engine::TextLabel>();
  return card;
}

}  // namespace

// Null when the popup is gone or has no wheel; categoryRoll then skips the cards and goes straight
// to the titles.
JobSpinnerController* JobsControllerOnboarding::Spinner() const {
  return JobsPopup ? JobsPopup->Spinner.get() : nullptr;
}

void JobsControllerOnboarding::OnEnable() {
  if (Background) {
    Background->set_alpha(0);
    engine::Tweens::Alpha(Background.get(), 1, kFadeInSeconds);
  }
  StartCoroutine(categoryRoll());
}

engine::Routine JobsControllerOnboarding::categoryRoll() {
  co_await Yielders::Get(kFirstCardSeconds);
  if (JobSpinnerController* spinner = Spinner()) {
    // A copy, because the loop suspends between cards and the wheel or its list could change
    // meanwhile. Each band is still checked before use.
    const std::vector<engine::Ref<JobSpinnerWheelArea>> bands = spinner->WheelAreas;
    for (const auto& band : bands) {
      if (CategoryTemplate && band) {
        engine::Transform* pattern = CategoryTemplate->transform();
        JobsControllerOnboardingCategory* card =
            MakeCard(CategoryTemplate->gameObject()->name() + kCloneSuffix, pattern->parent());
        // MakeCard starts from default values, so the card takes its place from the template. The
        // scale is soon replaced by Fly, which grows the card to 1.
        card->transform()->set_localScale(pattern->localScale());
        card->transform()->set_localPosition(pattern->localPosition());
        card->gameObject()->SetActive(true);
        card->SetCategory(band.get());
      }
      // The pause also runs for a missing band, so the rhythm depends only on the number of
      // entries: five take 2 seconds. A card lives 0.65 seconds, so each overlaps the next by
      // about 0.25.
      co_await Yielders::Get(kCardSeconds);
    }
  }
  const engine::Vector3 grown{kTitlesScale, kTitlesScale, kTitlesScale};
  for (GameObject* titles : {TitleContainer.get(), SubtitleContainer.get()})
    if (titles)
      OrvexTween::Scale(titles, titles->transform()->localScale(), grown, kTitlesSeconds,
                        OrvexTweenEase::EaseOut);
  // The scaling runs on its own, so this wait of the same length holds the second step back until
  // the titles are full size.
  co_await Yielders::Get(kTitlesSeconds);
  if (Step2) Step2->SetActive(true);
}

void JobsControllerOnboarding::OnboardingDone() {
  // A repeated call would restart the fade and run Close twice. The flag is not reset, so an
  // overlay closes once.
  if (closed) return;
  closed = true;
  if (Step2) Step2->SetActive(false);
  if (Background) {
    Background->set_alpha(1);
    engine::Tweens::Alpha(Background.get(), 0, kFadeOutSeconds);
  }
  StartCoroutine(Close());
}

engine::Routine JobsControllerOnboarding::Close() {
  co_await Yielders::Get(kFadeOutSeconds);
  // The popup is told before the deactivation, while this routine's own object is still active.
  if (JobsPopup) JobsPopup->OnboardingClosed();
  gameObject()->SetActive(false);
}

JobsControllerOnboarding* JobsControllerOnboarding::Build(GameObject* popup, JobsController* jobs) {
  GameObject* root = Child(kObjectName, popup->transform(), {0, 0, -4});
  // Inactive before the component is added, so OnEnable does not start the show with its fields
  // unset. JobsController::Opening activates the overlay later.
  root->SetActive(false);
  auto* overlay = root->AddComponent<JobsControllerOnboarding>();
  overlay->JobsPopup = jobs;
  GameObject* background = Child("Background", root->transform(), {0, 0, 0.5f});
  overlay->Background = background->AddComponent<engine::SpriteRenderer>();
  overlay->Background->size = {20, 20};
  overlay->Background->set_color({0, 0, 0, 0.7f});
  // No tap area: the wheel stays tappable while the overlay introduces it.
  overlay->TitleContainer = Child("TitleContainer", root->transform(), {0, 3.6f, 0});
  Child("Title", overlay->TitleContainer->transform())->AddComponent<engine::TextLabel>()->text =
      TrekvaleManager::GetTranslatedTerm(kTitle);
  overlay->SubtitleContainer = Child("SubtitleContainer", root->transform(), {0, 3, 0});
  Child("Subtitle", overlay->SubtitleContainer->transform())
      ->AddComponent<engine::TextLabel>()
      ->text = TrekvaleManager::GetTranslatedTerm(kSubtitle);
  JobsControllerOnboardingCategory* pattern = MakeCard("OnboardingCategory", root->transform());
  pattern->gameObject()->SetActive(false);
  overlay->CategoryTemplate = pattern;

  GameObject* step2 = Child("OnboardingStep2", root->transform(), {0, -3, -0.1f});
  // Kept inactive until categoryRoll reaches it, so the animation does not run out behind the
  // cards.
  step2->SetActive(false);
  step2->AddComponent<JobsControllerOnboardingStep2>()->Onboarding = overlay;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "OnboardingStep2";
  // The event sits at the full length of the state, 2.5 seconds in, so the message goes out as the
  // animation ends. JobsControllerOnboardingStep2 handles it under the same constant.
  controller->AddState("Step2", JobsControllerOnboardingStep2::kAnimationSeconds, false)
      .AddEvent(JobsControllerOnboardingStep2::kAnimationSeconds,
                JobsControllerOnboardingStep2::kDoneMessage);
  step2->AddComponent<engine::Animator>()->set_controller(controller);
  overlay->Step2 = step2;
  return overlay;
}

}  // namespace game
