// Look rotations, the recording frame rate, path animators and the older
// clip animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WorldTest.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/LookRotation.h"
#include "engine/PathAnimator.h"
#include "engine/Time.h"
#include "engine/TweenPath.h"

using namespace engine;

namespace {

// Each test sets up a small scene or a few rotations, lets a known stretch of game time pass and
// compares the result with a value worked out by hand. The rotation tests call the free functions
// directly, while the others derive from WorldTest and move the game on with Frames or RunFor. The
// two later fixtures build their component in SetUpWorld, so every test there starts from the same
// path or clips. ExpectNear serves throughout for vectors that carry rounding.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(LookRotationTest, ForwardPointsAlongTheDirectionAndUpStaysUpright) {
  // Lengths differ on purpose, so the result is compared with the normalized direction. None is
  // vertical, as the level right axis checked below needs a horizontal part.
  const Vector3 directions[] = {
      {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-3, 0, 0}, {1, 1, 1}, {0.2f, -4, 2}, {5, 2, -7},
  };
  for (const Vector3& d : directions) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    Quaternion q = LookRotation(d);
    ExpectNear(q * Vector3(0, 0, 1), glm::normalize(d));
    Vector3 right = q * Vector3(1, 0, 0);
    EXPECT_NEAR(right.y, 0, 1e-4f) << "no roll: right stays level";
    EXPECT_GT((q * Vector3(0, 1, 0)).y, 0) << "up stays on the upper side";
  }
}

TEST(LookRotationTest, DegenerateDirectionsGiveAUsableRotation) {
  // A zero vector has no heading; the exact comparison expects the identity, w first.
  EXPECT_EQ(LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0));
  // Straight up and straight down: forward still points there.
  ExpectNear(LookRotation({0, 2, 0}) * Vector3(0, 0, 1), {0, 1, 0});
  ExpectNear(LookRotation({0, -2, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST(LookRotationTest, LerpTakesTheShortWayAndClampsItsFactor) {
  Quaternion a = LookRotation({0, 0, 1});
  Quaternion b = LookRotation({1, 0, 0});
  // A factor of 2 acts as 1 and gives b, and -1 acts as 0 and gives a.
  ExpectNear(LerpRotation(a, b, 2) * Vector3(0, 0, 1), {1, 0, 0});
  ExpectNear(LerpRotation(a, b, -1) * Vector3(0, 0, 1), {0, 0, 1});
  // -b is the same rotation; the blend must not swing the long way.
  Quaternion half = LerpRotation(a, -b, 0.5f);
  // Halfway from +z to +x is about (0.707, 0, 0.707); blending towards -b unflipped would end up
  // facing the opposite way.
  ExpectNear(half * Vector3(0, 0, 1), glm::normalize(Vector3(1, 0, 1)));
}

class MotionWorldTest : public testing_support::WorldTest {};

TEST_F(MotionWorldTest, LookAtTurnsAChildInWorldSpaceAndIgnoresItsOwnPosition) {
  GameObject* parent = GameObject::Create("Parent");
  // With the parent turned, a world rotation written as a local one would leave the child facing
  // along x, not z.
  parent->transform()->set_eulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->set_position({1, 0, 0});
  LookAt(*child->transform(), {1, 0, 5});
  ExpectNear(child->transform()->forward(), {0, 0, 1});
  Quaternion before = child->transform()->rotation();
  // The target is the child's own position, which gives no direction, so the rotation must stay
  // exactly as it was.
  LookAt(*child->transform(), {1, 0, 0});
  EXPECT_EQ(child->transform()->rotation(), before);
}

TEST_F(MotionWorldTest, CaptureFrameRateFixesTheGameStepWhateverRealTimePasses) {
  Time::set_captureFramerate(25);
  Time::set_timeScale(0.5);
  double start = Time::time();
  Frames(10, 0.5);  // real frames far longer than the capture step
  // Ten frames of 1/25 s at half speed make 0.2 s, although 5 s of real time went by.
  EXPECT_NEAR(Time::time() - start, 10 * 0.04 * 0.5, 1e-9);
  Time::set_timeScale(1);
  // Zero ends the fixed step: three frames of 0.1 s count as 0.3 s again.
  Time::set_captureFramerate(0);
  start = Time::time();
  Frames(3, 0.1);
  EXPECT_NEAR(Time::time() - start, 0.3, 1e-9);
}

class PathAnimatorTest : public testing_support::WorldTest {
 protected:
  // The target is left unset, so each test chooses when to assign it. Ten units in 2 s means 5
  // units a second.
  void SetUpWorld() override {
    mover = GameObject::Create("Mover");
    animator = GameObject::Create("Path")->AddComponent<PathAnimator>();
    animator->path = std::make_shared<TweenPath>(TweenPath::Kind::Bezier,
                                                 std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}});
    animator->duration = 2;
    animator->onReachedEnd.AddListener([this] { ++reached; });
  }
  GameObject* mover = nullptr;
  PathAnimator* animator = nullptr;
  int reached = 0;
};

TEST_F(PathAnimatorTest, MovesItsTargetOverTheDurationAndReportsTheEndOnce) {
  animator->target = mover->transform();
  animator->Play();
  RunFor(1);
  // The tolerance of 0.2 units allows for 0.04 s of travel.
  EXPECT_NEAR(mover->transform()->position().x, 5, 0.2f);
  EXPECT_EQ(reached, 0);
  RunFor(1.1);
  ExpectNear(mover->transform()->position(), {10, 0, 0});
  EXPECT_FALSE(animator->isPlaying());
  // Running on past the end shows that the listener isn't called again.
  RunFor(1);
  EXPECT_EQ(reached, 1);
}

TEST_F(PathAnimatorTest, WithoutATargetItStillRunsToTheEndAndMovesNothing) {
  animator->target = mover->transform();
  animator->Play();
  RunFor(0.5);
  Vector3 leftAt = mover->transform()->position();
  animator->target = nullptr;
  RunFor(2);
  EXPECT_EQ(mover->transform()->position(), leftAt);
  EXPECT_EQ(reached, 1);
}

TEST_F(PathAnimatorTest, ATargetDestroyedOnTheWayIsNotTouched) {
  animator->target = mover->transform();
  animator->Play();
  RunFor(0.5);
  // Only 0.5 s of the 2 s have run; the animator must still get to its end without the target.
  Destroy(mover);
  RunFor(2);
  EXPECT_EQ(reached, 1);
}

TEST_F(PathAnimatorTest, PathPositionPlacesTheTargetAndIsClamped) {
  animator->target = mover->transform();
  // Placing works without Play: a quarter of ten units is 2.5.
  animator->set_pathPosition(0.25f);
  ExpectNear(mover->transform()->position(), {2.5f, 0, 0});
  animator->set_pathPosition(7);
  EXPECT_EQ(animator->pathPosition(), 1);
  animator->path.reset();
  animator->set_pathPosition(0);  // no path: nothing to place, no fault
  // The position is stored even when there is no path to apply it to.
  EXPECT_EQ(animator->pathPosition(), 0);
}

class AnimationTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override {
    anim = GameObject::Create("Door")->AddComponent<Animation>();
    // Open runs 1 s and stops; Idle lasts 0.5 s and loops.
    anim->AddClip({"Open", 1, false});
    anim->AddClip({"Idle", 0.5, true});
  }
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, TheFirstClipIsTheDefaultAndAOneShotStopsAtItsEnd) {
  EXPECT_EQ(anim->clip, "Open");
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("Open"));
  RunFor(0.5);
  EXPECT_TRUE(anim->isPlaying());
  RunFor(0.6);
  EXPECT_FALSE(anim->isPlaying());
  // After 1.1 s the time rests at the clip's length instead of running past it.
  EXPECT_DOUBLE_EQ(anim->time(), 1);
}

TEST_F(AnimationTest, ALoopingClipWrapsAndAnUnknownOneChangesNothing) {
  EXPECT_TRUE(anim->Play("Idle"));
  RunFor(1.2);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  // 1.2 s in a 0.5 s loop wraps twice, to about 0.2.
  EXPECT_LT(anim->time(), 0.5);
  EXPECT_FALSE(anim->Play("Close"));
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  Animation* empty = GameObject::Create("Empty")->AddComponent<Animation>();
  EXPECT_FALSE(empty->Play());
  EXPECT_FALSE(empty->isPlaying());
}

}  // namespace
