// The timed and lifetime components templates attach to objects: waits on
// game time, distance and trigger activation, animation-event helpers and
// the development aids.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/ui/BottomColliderScript.h"
#include "game/ui/CaptureScreenShot.h"
#include "game/ui/DelayedAnimatorActivation.h"
#include "game/ui/DelayedStopAudioSource.h"
#include "game/ui/DestroyEvent.h"
#include "game/ui/DisableObjectAfter.h"
#include "game/ui/DistanceActivator.h"
#include "game/ui/GenericFastForward.h"
#include "game/ui/KeepAlive.h"
#include "game/ui/SlowDestroy.h"
#include "game/ui/StopParticlesAfter.h"
#include "game/ui/debrisDisable.h"

using namespace engine;
using namespace game;

namespace {

// Attaches small components to fresh objects, advances the clock and checks that each acts at its
// moment and not before. Components with a single delayed action share a table, and each row runs
// through two parameterized tests, one at normal speed and one with game time stopped. The other
// tests cover what is particular to one component, such as cancelled waits, missing parts,
// distance, triggers and scene changes. Objects that may be destroyed are held through a Ref,
// since a plain pointer could not be asked whether its object is still there.
class TimedComponentsTest : public testing_support::WorldTest {};

// One timed member: how a template sets it up on its object (waiting 1 s)
// and whether its single action has happened.
struct TimedCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(GameObject*)> setUp;
  // Takes a Ref because in the SlowDestroy row the object itself is gone once the action has
  // happened.
  std::function<bool(const Ref<GameObject>&)> acted;
};

std::shared_ptr<AudioClip> Clip() { return AudioClip::Create("Voice", 30); }

// Every row must act after one second, because the tests look just before and just after that.
// DisableObjectAfter gets no delay here, so its row also pins its default at about one second.
const TimedCase kTimedCases[] = {
    {"SlowDestroy", [](GameObject* o) { o->AddComponent<SlowDestroy>()->Time = 1; },
     [](const Ref<GameObject>& o) { return o.get() == nullptr; }},
    {"DisableObjectAfter",
     [](GameObject* o) { o->AddComponent<DisableObjectAfter>()->DisableWithDelay(); },
     [](const Ref<GameObject>& o) { return !o->activeSelf(); }},
    {"StopParticlesAfter",
     [](GameObject* o) {
       // The particle system sits on the same object and is not assigned, so the component has to
       // find it by itself.
       o->AddComponent<ParticleSystem>();
       o->AddComponent<StopParticlesAfter>()->time = 1;
     },
     [](const Ref<GameObject>& o) { return !o->GetComponent<ParticleSystem>()->isEmitting(); }},
    {"DelayedAnimatorActivation",
     [](GameObject* o) {
       // Switched off first, otherwise the check for an enabled animator would hold from the
       // start.
       o->AddComponent<Animator>()->set_enabled(false);
       o->AddComponent<DelayedAnimatorActivation>()->Delay = 1;
     },
     [](const Ref<GameObject>& o) { return o->GetComponent<Animator>()->enabled(); }},
    {"DelayedStopAudioSource",
     [](GameObject* o) {
       // The source is on a child, so the component must look below its own object. It is started
       // here because the check is for playback having stopped.
       GameObject* child = GameObject::Create("Voice", o->transform());
       auto* source = child->AddComponent<AudioSource>();
       source->clip = Clip();
       source->Play();
       o->AddComponent<DelayedStopAudioSource>()->Time = 1;
     },
     [](const Ref<GameObject>& o) {
       return !o->GetComponentInChildren<AudioSource>()->isPlaying();
     }},
};

class TimedMemberTest : public testing_support::WorldTest,
                        public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedMemberTest, ActsOnceItsSecondOfGameTimeHasPassed) {
  GameObject* raw = GameObject::Create("Piece");
  GetParam().setUp(raw);
  Ref<GameObject> piece = raw;
  // Looking at 0.9 and again at 1.1 seconds brackets the one-second wait and leaves a tenth on
  // either side for the length of a frame.
  RunFor(0.9);
  EXPECT_FALSE(GetParam().acted(piece)) << "too early";
  RunFor(0.2);
  EXPECT_TRUE(GetParam().acted(piece));
}

TEST_P(TimedMemberTest, StandsStillWhileTheTimeScaleIsZero) {
  // Set before the component is created, so that no part of its wait runs at normal speed.
  Time::set_timeScale(0);
  GameObject* raw = GameObject::Create("Piece");
  GetParam().setUp(raw);
  Ref<GameObject> piece = raw;
  // RunFor counts unscaled seconds, so ten of them pass here while game time stands still. A wait
  // on real time would have ended long before.
  RunFor(10);
  EXPECT_FALSE(GetParam().acted(piece));
  Time::set_timeScale(1);
  RunFor(1.1);
  EXPECT_TRUE(GetParam().acted(piece));
}

INSTANTIATE_TEST_SUITE_P(Members, TimedMemberTest, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Deactivating the object ends its running wait. Reactivating neither resumes nor restarts it, as
// the object is still there three seconds later, although only half a second of its wait was left.
TEST_F(TimedComponentsTest, AWaitCutShortByDeactivationNeverActs) {
  GameObject* raw = GameObject::Create("Piece");
  raw->AddComponent<SlowDestroy>()->Time = 1;
  Ref<GameObject> piece = raw;
  RunFor(0.5);
  raw->SetActive(false);
  RunFor(0.2);
  raw->SetActive(true);
  RunFor(3);
  EXPECT_NE(piece.get(), nullptr);
}

TEST_F(TimedComponentsTest, EveryDisableCallWaitsOnItsOwn) {
  GameObject* o = GameObject::Create("Banner");
  auto* d = o->AddComponent<DisableObjectAfter>();
  o->SendMessage("DisableWithDelay");
  RunFor(1.1);
  EXPECT_FALSE(o->activeSelf());
  o->SetActive(true);
  d->DisableWithDelay();
  RunFor(0.5);
  // The calls come at 0 and 0.5 seconds and the check at 1.1. The first wait has ended by then,
  // while the second would last until 1.5. If a new call restarted the wait, the banner would
  // still be active.
  d->DisableWithDelay();
  RunFor(0.6);
  EXPECT_FALSE(o->activeSelf()) << "the first of the two calls";
}

TEST_F(TimedComponentsTest, AnimatorlessActivationLogsAndDoesNothing) {
  GameObject* o = GameObject::Create("Door");
  o->AddComponent<DelayedAnimatorActivation>();
  Frames(3);
  // The message has to contain the object's name, so that the log tells which object lacks its
  // animator.
  EXPECT_TRUE(Logged(LogLevel::Error, "Door"));
}

TEST_F(TimedComponentsTest, ParticlesMissingEverywhereLogOnceAndDisable) {
  GameObject* o = GameObject::Create("Sparks");
  auto* stop = o->AddComponent<StopParticlesAfter>();
  Frames(1);
  // Taken after one frame, when the error is already logged. The same count seven seconds later
  // shows that it is not repeated every frame or when the wait ends.
  const size_t errors = world().log().Count(LogLevel::Error);
  RunFor(7);
  EXPECT_TRUE(Logged(LogLevel::Error, StopParticlesAfter::kNoParticles));
  EXPECT_EQ(world().log().Count(LogLevel::Error), errors);
  EXPECT_EQ(errors, 1U);
  EXPECT_FALSE(stop->enabled());
}

TEST_F(TimedComponentsTest, ParticlesOfAnotherObjectPlayAndStop) {
  GameObject* sparks = GameObject::Create("Sparks");
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // Stopped beforehand, so that emission two frames later can only come from the component, which
  // starts the assigned system before it times the stop.
  ps->Stop(true);
  GameObject* o = GameObject::Create("Timer");
  auto* stop = o->AddComponent<StopParticlesAfter>();
  stop->ps = ps;
  Frames(2);
  EXPECT_TRUE(ps->isEmitting());
  RunFor(5);
  EXPECT_FALSE(ps->isEmitting());
}

struct DebrisCase {
  float scale;
  bool hidden;
};

class DebrisTest : public testing_support::WorldTest,
                   public ::testing::WithParamInterface<DebrisCase> {};

// The component compares the length of the whole scale vector, not a single axis, which is why a
// uniform scale of 1 stays visible. It looks at intervals: a shrunken object is still active after
// 0.05 seconds and hidden by 0.3.
TEST_P(DebrisTest, HidesOneStepAfterShrinkingUnderTheThreshold) {
  GameObject* o = GameObject::Create("Debris");
  o->AddComponent<debrisDisable>();
  // Lets the component start while the object has its full size, before the shrinking.
  Frames(1);
  const float s = GetParam().scale;
  o->transform()->set_localScale({s, s, s});
  RunFor(0.05);
  EXPECT_TRUE(o->activeSelf()) << "hidden without waiting its step";
  RunFor(0.25);
  EXPECT_EQ(!o->activeSelf(), GetParam().hidden);
}

// Scale lengths of about 1.73 and 0.87 against the threshold 1.
INSTANTIATE_TEST_SUITE_P(Scales, DebrisTest,
                         ::testing::Values(DebrisCase{1.0f, false}, DebrisCase{0.5f, true}));

TEST_F(TimedComponentsTest, DistanceActivationIsAtMostAndNeverUndone) {
  struct Case {
    float x;
    bool active;
  };
  // The first case sits exactly on the limit of 2 and counts as near, and 2.01 is just outside.
  for (const Case c : {Case{2.0f, true}, Case{2.01f, false}}) {
    GameObject* self = GameObject::Create("Guard");
    GameObject* other = GameObject::Create("Walker");
    GameObject* target = GameObject::Create("Alarm");
    target->SetActive(false);
    auto* d = self->AddComponent<DistanceActivator>();
    d->Distance = 2;
    d->OtherObject = other;
    d->ObjectToActivate = target;
    other->transform()->set_position({c.x, 0, 0});
    Frames(2);
    EXPECT_EQ(target->activeSelf(), c.active) << c.x;
    // Moving far away must leave the target as it was, so activation works in one direction only.
    other->transform()->set_position({50, 0, 0});
    Frames(2);
    EXPECT_EQ(target->activeSelf(), c.active) << c.x << " after leaving";
    Destroy(self);
    Destroy(other);
    Destroy(target);
    // Lets the destruction take effect before the next case builds its own three objects.
    Frames(1);
  }
}

TEST_F(TimedComponentsTest, AnimationEventsDestroyOrDeactivate) {
  GameObject* a = GameObject::Create("Puff");
  a->AddComponent<DestroyEvent>();
  Ref<GameObject> puff = a;
  GameObject* b = GameObject::Create("Flash");
  b->AddComponent<DestroyEvent>();
  a->SendMessage("Destroy");
  b->SendMessage("Disable");
  Frames(1);
  // Destroy removes the object, so it is checked through the Ref. Disable only deactivates, so the
  // plain pointer to the other one can still be used.
  EXPECT_EQ(puff.get(), nullptr);
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(TimedComponentsTest, FastForwardTapSetsTheGameSpeedAndRemovesTheButton) {
  GameObject* o = GameObject::Create("FastForward");
  o->AddComponent<GenericFastForward>()->timeScale = 2;
  Ref<GameObject> button = o;
  Frames(1);
  o->SendMessage("Clicked");
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(button.get(), nullptr);
  const double before = Time::time();
  RunFor(1);
  // At speed 2, one second of running adds two seconds of game time, give or take a frame. The
  // button is gone by then, so the speed does not depend on it.
  EXPECT_NEAR(Time::time() - before, 2, 0.05);
}

TEST_F(TimedComponentsTest, KeptObjectsSurviveASceneChange) {
  SceneManager::Register("Next", [](Scene&) { GameObject::Create("NextRoot"); });
  GameObject* kept = GameObject::Create("Music");
  kept->AddComponent<KeepAlive>();
  GameObject* capture = GameObject::Create("Capture");
  capture->AddComponent<CaptureScreenShot>();
  // The plain object is the control: its loss proves that the scene change clears ordinary
  // objects. The capture object has no KeepAlive, so its own component must keep it.
  Ref<GameObject> a = kept, b = capture, c = GameObject::Create("Plain");
  SceneManager::LoadScene("Next");
  Frames(2);
  EXPECT_NE(a.get(), nullptr);
  EXPECT_NE(b.get(), nullptr);
  EXPECT_EQ(c.get(), nullptr);
}

TEST_F(TimedComponentsTest, CaptureCountsPressesOfPOnly) {
  auto* capture = GameObject::Create("Capture")->AddComponent<CaptureScreenShot>();
  world().input().PressKey(KeyCode::O);
  Frames(1);
  EXPECT_EQ(capture->count(), 0);
  world().input().PressKey(KeyCode::P);
  // The second frame has no new press, so a count that rose every frame after the first press
  // would end above 2.
  Frames(2);
  world().input().PressKey(KeyCode::P);
  Frames(1);
  EXPECT_EQ(capture->count(), 2);
  const std::vector<std::string> lines = world().log().Texts(LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), CaptureScreenShot::kCapture), 2);
}

TEST_F(TimedComponentsTest, BottomAreaDestroysWhatComesIntoItsTrigger) {
  GameObject* bottom = GameObject::Create("Bottom");
  auto* area = bottom->AddComponent<BoxCollider2D>();
  // Ten wide and one high around the origin, the area reaches x 5 and y 0.5. The bench at x 8
  // stands beside it.
  area->size = {10, 1};
  area->isTrigger = true;
  bottom->AddComponent<BottomColliderScript>();
  GameObject* falling = GameObject::Create("Crate");
  falling->AddComponent<CircleCollider2D>();
  falling->transform()->set_position({0, 5, 0});
  GameObject* aside = GameObject::Create("Bench");
  aside->AddComponent<BoxCollider2D>();
  aside->transform()->set_position({8, 0, 0});
  Ref<GameObject> crate = falling, bench = aside;
  Frames(5);
  EXPECT_NE(crate.get(), nullptr);
  // The crate comes down in half steps, from 5 to 0.5 at the lowest, with two frames at each for
  // the trigger to notice it. Testing the Ref on each round matters, because the plain pointer
  // must not be used once the crate is destroyed.
  for (float y = 5; y > 0 && crate.get(); y -= 0.5f) {
    falling->transform()->set_position({0, y, 0});
    Frames(2);
  }
  EXPECT_EQ(crate.get(), nullptr);
  EXPECT_NE(bench.get(), nullptr);
  EXPECT_NE(GameObject::Find("Bottom"), nullptr);
}

}  // namespace
