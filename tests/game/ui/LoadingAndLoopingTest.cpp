// The loading spinner that stands in for a picture until it arrives, and
// the looping motion along straight legs with its optional trail.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/ui/LoopLocalPositions.h"
#include "game/ui/ResourceLoadingIcon.h"

using namespace engine;
using namespace game;

namespace {

// Runs two looping UI components in a test world, frame by frame, and checks what a player would
// see. Each fixture's Make builds the objects inside a BuildScope, keeps raw pointers to them in
// the fixture and returns the component under test. The tests then advance time and read active
// flags, rotation, position and trail emission. The spinner's motion is judged from a list of
// sampled angles, the leg motion from the times at which x jumps or arrives. Where one test runs
// several cases, the objects of a case must be gone before the next Make.
class LoadingIconTest : public testing_support::WorldTest {
 protected:
  // A picture and a spinner under one holder, wired as a template would.
  ResourceLoadingIcon* Make(bool withPicture, bool removeValueOnStart, bool destroyOnStop) {
    // The fields are set after AddComponent but before the scope ends. Tests look at the result as
    // soon as Make returns, with no frame run, so the start-up work has to see these values.
    BuildScope build;
    holder_ = GameObject::Create("ProfileImage");
    GameObject* picture = GameObject::Create("Picture", holder_->transform());
    image_ = picture->AddComponent<UIImage>();
    if (withPicture) image_->sprite = std::make_shared<Sprite>();
    spinner_ = GameObject::Create("Spinner", holder_->transform());
    auto* icon = holder_->AddComponent<ResourceLoadingIcon>();
    icon->loadingIcon = spinner_;
    icon->imageResource = image_;
    icon->removeValueOnStart = removeValueOnStart;
    icon->destroyOnStop = destroyOnStop;
    return icon;
  }
  // The spinner's turn about its forward axis, in degrees 0..360.
  double Angle() const {
    // Turns the local x axis by the spinner's rotation and reads its direction in the xy plane. A
    // clockwise quarter turn gives (0, -1, 0), so atan2 yields -90 and the result is 270.
    const Vector3 right = spinner_->transform()->rotation() * Vector3(1, 0, 0);
    const double a = std::atan2(right.y, right.x) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
  }

  GameObject* holder_ = nullptr;
  GameObject* spinner_ = nullptr;
  UIImage* image_ = nullptr;
};

TEST_F(LoadingIconTest, APictureAlreadyThereStopsTheSpinnerAtTheEndOfTheFirstFrame) {
  ResourceLoadingIcon* icon = Make(true, false, false);
  EXPECT_TRUE(spinner_->activeSelf());
  EXPECT_FALSE(image_->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(icon->spinning());
  EXPECT_FALSE(spinner_->activeSelf());
  EXPECT_TRUE(image_->gameObject()->activeSelf());
  EXPECT_NE(image_->sprite, nullptr);
}

TEST_F(LoadingIconTest, ThePictureIsClearedAndTheSpinnerRunsUntilItArrives) {
  struct Case {
    bool destroyOnStop;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    ResourceLoadingIcon* icon = Make(true, true, c.destroyOnStop);
    // The Ref reads as null once the object is destroyed. The raw holder_ can't show that, and
    // would dangle in the destroyOnStop case.
    Ref<GameObject> holder = holder_;
    EXPECT_EQ(image_->sprite, nullptr);
    RunFor(3);
    EXPECT_TRUE(icon->spinning());
    EXPECT_TRUE(spinner_->activeSelf());
    EXPECT_FALSE(image_->gameObject()->activeSelf());
    image_->sprite = std::make_shared<Sprite>();
    Frames(2);
    if (c.destroyOnStop) {
      EXPECT_EQ(holder.get(), nullptr);
    } else {
      ASSERT_NE(holder.get(), nullptr);
      EXPECT_FALSE(spinner_->activeSelf());
      EXPECT_TRUE(image_->gameObject()->activeSelf());
      // In this case the component leaves its holder alive, so the test removes it before the next
      // Make.
      Destroy(holder_);
      Frames(1);
    }
  }
}

TEST_F(LoadingIconTest, OneFullTurnEveryDurationSlowAtItsEndsFastestHalfway) {
  // There is no picture, so nothing stops the spinner while the angles are sampled.
  Make(false, true, false);
  // Frames of 0.01 s: the turn starts on the frame after creation.
  constexpr double dt = 0.01;
  Frames(1, dt);
  // angles[i] is the reading after i + 1 frames. The 161 samples cover about 1.6 s, two turns of
  // 0.8 s.
  std::vector<double> angles{Angle()};
  for (int i = 0; i < 160; ++i) {
    Frames(1, dt);
    angles.push_back(Angle());
  }
  // Clockwise (negative degrees) from 0: half a turn after 0.4 s, a whole
  // one 0.4 s later, give or take the frame the turn starts on.
  auto off = [](double a, double target) {
    // Distance the short way round the circle, 0 to 180. For 359.8 against 0: 899.8 mod 360 is
    // 179.8, less 180 is -0.2, so 0.2. Adding 540 keeps the fmod argument positive for the targets
    // used here.
    const double d = std::fabs(std::fmod(a - target + 540.0, 360.0) - 180.0);
    return d;
  };
  // Index of the first sample within half a degree of 180. Steps there exceed 10 degrees, so a
  // sample lands that close only because 0.4 s is a whole number of 0.01 s frames.
  int half = -1;
  for (int i = 0; i < 80 && half < 0; ++i)
    if (off(angles[i], 180) < 0.5) half = i;
  // These must be ASSERTs: with half still at -1, the indexes derived from it below would fall
  // before the start of the vector.
  ASSERT_GE(half, 38);
  ASSERT_LE(half, 43);
  EXPECT_LT(off(angles[half + 40], 0), 0.5);
  EXPECT_LT(off(angles[half + 80], 180), 0.5);
  // Degrees turned between samples i and i + 1. Clockwise readings fall, hence the order of the
  // subtraction; going from 1 to 359 gives -358, which becomes 2.
  auto step = [&](int i) {
    double d = angles[i] - angles[i + 1];
    if (d < 0) d += 360;
    return d;
  };
  EXPECT_LT(step(1), 2) << "slow at the start";
  EXPECT_GT(step(half - 1), 10) << "fastest halfway";
  EXPECT_LT(step(half + 38), 2) << "slow at the end";
}

TEST_F(LoadingIconTest, StartsOnlyWhenAskedWithoutStartOnAwake) {
  ResourceLoadingIcon* icon = nullptr;
  {
    BuildScope build;
    holder_ = GameObject::Create("Holder");
    spinner_ = GameObject::Create("Spinner", holder_->transform());
    icon = holder_->AddComponent<ResourceLoadingIcon>();
    icon->loadingIcon = spinner_;
    icon->startOnAwake = false;
  }
  Frames(2);
  EXPECT_FALSE(spinner_->activeSelf());
  icon->StartLoadingIcon(true, true);
  RunFor(0.2);
  EXPECT_TRUE(spinner_->activeSelf());
  // A clockwise turn from 0 reads as something below 360, so a reading above 1 shows that the
  // spinner has moved.
  EXPECT_GT(Angle(), 1);
}

class LoopLocalPositionsTest : public testing_support::WorldTest {
 protected:
  LoopLocalPositions* Make(std::vector<FromToVector3> steps, bool withThing, bool withTrail) {
    BuildScope build;
    GameObject* o = GameObject::Create("Looper");
    // Without withThing, thing_ keeps its former value and is still handed to the component below.
    // A caller that reuses the fixture has to reset it to null first.
    if (withThing) thing_ = GameObject::Create("Bird", o->transform());
    auto* loop = o->AddComponent<LoopLocalPositions>();
    loop->Thing = thing_;
    loop->Steps = std::move(steps);
    if (withTrail) {
      trail_ = o->AddComponent<ParticleSystem>();
      loop->ps = trail_;
    }
    return loop;
  }
  GameObject* thing_ = nullptr;
  ParticleSystem* trail_ = nullptr;
};

// Legs far apart, so the leg the object is on reads off its x.
const std::vector<FromToVector3> kThreeLegs = {
    {{0, 0, 0}, {1, 0, 0}}, {{10, 0, 0}, {11, 0, 0}}, {{20, 0, 0}, {21, 0, 0}}};

TEST_F(LoopLocalPositionsTest, ThreeLegsRunInOrderAndWrapPausingBeforeEach) {
  for (const bool withTrail : {false, true}) {
    LoopLocalPositions* loop = Make(kThreeLegs, true, withTrail);
    if (withTrail) {
      EXPECT_FALSE(trail_->emission.enabled);
    }
    std::vector<int> legs;
    std::vector<double> arrivals, jumps;
    // No leg has a negative x, so -1 means nothing seen yet. The first frame therefore always
    // records leg 0, and jumps[0] is just that frame's time.
    double lastX = -1;
    // 660 frames make 11 s at 60 a second. Legs then run from 1.25 to 3.25, 3.75 to 5.75, 6.25 to
    // 8.25 and 8.75 to 10.75 s, so sampling ends in the pause after the wrapped first leg.
    for (int i = 0; i < 60 * 11; ++i) {
      Frames(1);
      const double x = thing_->transform()->localPosition().x;
      const int leg = static_cast<int>(x / 10);
      if (legs.empty() ? x != lastX : legs.back() != leg) {
        legs.push_back(leg);
        jumps.push_back(Time::time());
      }
      // Each leg ends 1 past a multiple of ten: for x = 11, floor(1.1) * 10 + 1 is 11. The exact
      // comparison needs the object to land precisely on the end, and lastX keeps the pause from
      // counting again.
      if (x == std::floor(x / 10) * 10 + 1 && lastX != x) arrivals.push_back(Time::time());
      // Only movement within one leg counts. The jump to the next leg's start and the first sample
      // are left out, since the trail may be off there.
      if (withTrail && x != lastX && lastX >= 0 && static_cast<int>(lastX / 10) == leg) {
        EXPECT_TRUE(trail_->emission.enabled) << "moving at " << Time::time();
      }
      lastX = x;
    }
    // Start 0.75 s + 0.5 s pause; each leg 2 s of motion and 0.5 s pause.
    ASSERT_GE(legs.size(), 4U);
    EXPECT_EQ(legs[0], 0);
    EXPECT_EQ(legs[1], 1);
    EXPECT_EQ(legs[2], 2);
    EXPECT_EQ(legs[3], 0);
    ASSERT_GE(arrivals.size(), 3U);
    // An arrival pairs with the jump after it: arrivals[0] near 3.25 s and jumps[1] near 3.75 s
    // differ by the 0.5 s pause.
    for (size_t i = 0; i + 1 < jumps.size() && i < arrivals.size(); ++i)
      EXPECT_NEAR(jumps[i + 1] - arrivals[i], 0.5, 0.05) << "pause before leg " << i + 1;
    if (withTrail) {
      EXPECT_FALSE(trail_->emission.enabled) << "off in the pause";
    }
    Destroy(loop->gameObject());
    Frames(1);
  }
}

TEST_F(LoopLocalPositionsTest, NoLegsOrNothingToMoveStaysStill) {
  struct Case {
    bool legs;
    bool thing;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    LoopLocalPositions* loop =
        Make(c.legs ? kThreeLegs : std::vector<FromToVector3>{}, c.thing, true);
    if (thing_) thing_->transform()->set_localPosition({5, 5, 5});
    // Six seconds outlast the start wait and a whole leg, so a running loop would have moved
    // CurrentStep off 0 by then.
    RunFor(6);
    EXPECT_EQ(loop->CurrentStep, 0);
    EXPECT_FALSE(trail_->emission.enabled);
    if (thing_) {
      EXPECT_EQ(thing_->transform()->localPosition(), Vector3(5, 5, 5));
    }
    Destroy(loop->gameObject());
    // Destroying the looper takes its child along, and Make doesn't clear the pointer when the
    // next case has no thing.
    thing_ = nullptr;
    Frames(1);
  }
}

TEST_F(LoopLocalPositionsTest, AStepPastTheEndStartsAgainAtTheFirstLeg) {
  LoopLocalPositions* loop = Make(kThreeLegs, true, false);
  loop->CurrentStep = 7;
  // The first leg starts at 1.25 s, so 1.4 s is just inside it. On another leg x would be at least
  // 10.
  RunFor(1.4);
  EXPECT_LT(thing_->transform()->localPosition().x, 1) << "on the first leg";
  // Now at 3.6 s, after the first leg's end at 3.25 s and before the second starts at 3.75 s; the
  // step has already moved on during the pause.
  RunFor(2.2);
  EXPECT_EQ(loop->CurrentStep, 1);
}

}  // namespace
