// The job wheel's onboarding overlay on the first visit: the category
// cards' timing, the close its second step's animation brings, and that a
// second end of that animation changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "JobWheelFixture.h"
#include "engine/Time.h"
#include "game/jobs/JobsControllerOnboarding.h"
#include "game/jobs/JobsControllerOnboardingCategory.h"
#include "game/jobs/JobsControllerOnboardingStep2.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class WheelOnboardingTest : public wheel_test::JobWheelTest {
 protected:
  JobsControllerOnboarding* Overlay() const {
    return Controller() ? Controller()->Onboarding.get() : nullptr;
  }
  // Opens the wheel for the first time and runs until its overlay shows.
  void OpenFirstVisit() {
    PlayerPrefs::SetInt(JobsController::kOnboardingPref, 0);
    PopupsManager::Instance()->ShowPopup(JobsController::kSceneName);
    ASSERT_TRUE(RunUntil([this] { return Overlay() && Overlay()->gameObject()->activeSelf(); },
                         wheel_test::kLimit));
  }
  int Cards() const {
    int n = 0;
    for (engine::Transform* t : Overlay()->transform()->children())
      n += t->gameObject()->name() == "OnboardingCategory(Clone)";
    return n;
  }
};

TEST_F(WheelOnboardingTest, TheCardsRollOutEveryFourTenthsAndTheTitlesGrowAfterTheLast) {
  OpenFirstVisit();
  const double start = engine::Time::time();
  std::map<int, double> started;  // by band order
  double grownAt = 0;
  double step2At = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const double now = engine::Time::time() - start;
        for (engine::Transform* t : Overlay()->transform()->children())
          if (auto* card = t->GetComponent<JobsControllerOnboardingCategory>())
            if (card->wa && !started.count(card->wa->WheelOrder))
              started[card->wa->WheelOrder] = now;
        if (grownAt == 0 && Overlay()->TitleContainer->transform()->localScale().x > 1.0001f)
          grownAt = now;
        if (step2At == 0 && Overlay()->Step2->activeSelf()) step2At = now;
        return step2At > 0;
      },
      10, 1.0 / 100));
  ASSERT_EQ(started.size(), 8u);
  for (const auto& [order, at] : started) EXPECT_NEAR(at, 1.2 + 0.4 * order, 0.02) << order;
  EXPECT_NEAR(started.rbegin()->second, 4.0, 0.02);
  EXPECT_NEAR(grownAt, 4.4, 0.02);
  EXPECT_NEAR(step2At, 4.65, 0.02);
  // Each card flies to its band and is gone.
  RunFor(1);
  EXPECT_TRUE(std::none_of(Overlay()->transform()->children().begin(),
                           Overlay()->transform()->children().end(), [](engine::Transform* t) {
                             return t->gameObject()->activeSelf() &&
                                    t->GetComponent<JobsControllerOnboardingCategory>();
                           }));
}

TEST_F(WheelOnboardingTest, TheSecondStepsEndClosesTheOverlayOnceAndTheWheelShowsItsFinger) {
  OpenFirstVisit();
  JobsControllerOnboarding* overlay = Overlay();
  ASSERT_TRUE(RunUntil([overlay] { return overlay->Step2->activeSelf(); }, 10));
  Controller()->IntroFinger->SetActive(false);
  // The animation's own end.
  ASSERT_TRUE(RunUntil([overlay] { return overlay->closed; },
                       JobsControllerOnboardingStep2::kAnimationSeconds + 1));
  RunFor(0.1);
  const float fading = overlay->Background->color().a;
  EXPECT_LT(fading, 1);
  // A second end, as a replayed animation would send, changes nothing: the
  // fade goes on and the overlay goes when the first close said.
  overlay->Step2->GetComponent<JobsControllerOnboardingStep2>()->AnimationDone();
  EXPECT_EQ(overlay->Background->color().a, fading);
  RunFor(0.2);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_TRUE(Controller()->IntroFinger->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(JobsController::kOnboardingPref), 1);
}

TEST_F(WheelOnboardingTest, ALaterVisitShowsNoOverlay) {
  Open();
  ASSERT_TRUE(Overlay());
  RunFor(2);
  EXPECT_FALSE(Overlay()->gameObject()->activeSelf());
}

}  // namespace
