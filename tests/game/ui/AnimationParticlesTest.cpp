// The self-running decoration components: staggered appearance, spinner,
// slide-in and the light UI particle emitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/ui/AppearAnim.h"
#include "game/ui/LoadingRotator.h"
#include "game/ui/MoveInFromEdge.h"
#include "game/ui/SimpleUIParticle.h"
#include "game/ui/SimpleUIParticles.h"

using namespace engine;
using game::SimpleUIParticle;
using game::SimpleUIParticles;
using game::SimpleUIParticleType;

namespace {

// Slack for values summed over many frames; positions set at the end of a move are compared
// exactly.
constexpr float kTol = 1e-3f;

class AnimationParticlesTest : public testing_support::WorldTest {
 protected:
  // Frames of an eighth of a second keep the times exact.
  void Eighths(int n) { Frames(n, 0.125); }

  // Returns the content, not the entry, since the content is what gets hidden and shown; the entry
  // stays active so that its component can run. Order and Content are set inside the BuildScope,
  // because the component needs both when it is first enabled.
  GameObject* Appear(int order) {
    GameObject* item = GameObject::Create("Entry");
    GameObject* content = GameObject::Create("Content", item->transform());
    {
      BuildScope build;
      auto* a = item->AddComponent<game::AppearAnim>();
      a->Order = order;
      a->Content = content;
    }
    return content;
  }

  // An emitter with a template particle under a panel.
  SimpleUIParticles* Emitter(SimpleUIParticleType type, float time, int cap, float interval) {
    // Template and emitter share one panel, and LiveParticles counts among the children of that
    // panel. A cap of 0 means no limit.
    GameObject* panel = GameObject::Create("Panel");
    GameObject* tmpl = GameObject::Create("Spark", panel->transform());
    tmpl->AddComponent<SpriteRenderer>();
    SimpleUIParticles* emitter = nullptr;
    {
      BuildScope build;
      auto* p = tmpl->AddComponent<SimpleUIParticle>();
      p->ParticleType = type;
      p->AnimationTime = time;
      emitter =
          GameObject::Create("Emitter", panel->transform())->AddComponent<SimpleUIParticles>();
      emitter->Particle = p;
      emitter->StopAfterParticles = cap;
      emitter->Interval = interval;
    }
    return emitter;
  }

  // The template carries the same component under the same panel. It stays out of the count only
  // because the emitter switches it off, so call this after the emitter has run a frame.
  static int LiveParticles(const SimpleUIParticles* emitter) {
    int n = 0;
    for (Transform* t : emitter->transform()->parent()->children())
      if (t->gameObject()->activeInHierarchy() && t->gameObject()->GetComponent<SimpleUIParticle>())
        ++n;
    return n;
  }
};

TEST_F(AnimationParticlesTest, AppearAnimOrderZeroShowsOnTheNextFrameNotAtOnce) {
  GameObject* content = Appear(0);  // enabled as it is made
  EXPECT_FALSE(content->activeSelf());
  Eighths(1);
  EXPECT_TRUE(content->activeSelf());
  GameObject* item = content->transform()->parent()->gameObject();
  // Switching the entry off and on must start over: the content hides at once and needs another
  // frame, even with order 0.
  item->SetActive(false);
  item->SetActive(true);
  EXPECT_FALSE(content->activeSelf());
  Eighths(1);
  EXPECT_TRUE(content->activeSelf());
}

TEST_F(AnimationParticlesTest, AppearAnimStaggersByOrder) {
  GameObject* content = Appear(2);
  // At 60 frames a second, 17 frames end at 0.283 s and 19 at 0.317 s, so the content of order 2
  // has to appear between the two.
  Frames(17);  // 0.283 s
  EXPECT_FALSE(content->activeSelf());
  Frames(2);
  EXPECT_TRUE(content->activeSelf());
  // Enabled again, it hides and staggers again.
  content->transform()->parent()->gameObject()->SetActive(false);
  content->transform()->parent()->gameObject()->SetActive(true);
  EXPECT_FALSE(content->activeSelf());
}

// The sign is that of currentSpeed; the angle about z moves the opposite way.
struct SpinCase {
  int direction;
  float sign;
};
class LoadingRotatorTest : public AnimationParticlesTest,
                           public ::testing::WithParamInterface<SpinCase> {};

TEST_P(LoadingRotatorTest, TurnsItsWayWithinTheSpeedRange) {
  GameObject* go = GameObject::Create("Spinner");
  auto* r = go->AddComponent<game::LoadingRotator>();
  r->Direction = GetParam().direction;
  float turned = 0;
  int capped = 0;
  // One frame for the spinner to start, so that the first measured change is between two running
  // speeds.
  Frames(1);
  for (int i = 0; i < 600; ++i) {
    const float before = go->transform()->localEulerAngles().z;
    const float speedBefore = r->currentSpeed;
    Frames(1);
    // The speed eases towards its target by at most one step a frame.
    const float change = std::abs(r->currentSpeed - speedBefore);
    EXPECT_LE(change, game::LoadingRotator::kMaxStep + kTol);
    // Counts the frames that used the whole step. Without it, a speed that hardly moved would pass
    // the upper bound too.
    if (std::abs(change - game::LoadingRotator::kMaxStep) < kTol) ++capped;
    EXPECT_GE(std::abs(r->currentSpeed), 50);
    EXPECT_LE(std::abs(r->currentSpeed), 359);
    EXPECT_EQ(r->currentSpeed * GetParam().sign > 0, true);
    float step = go->transform()->localEulerAngles().z - before;
    // The angle wraps at 360, so a turn across zero looks like a jump: from 5 to 355 the
    // difference is 350, which becomes -10. Without this the sum of all steps would lose its
    // direction.
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    turned += step;
  }
  // Clockwise for a positive speed: the angle about z goes down.
  EXPECT_LT(turned * GetParam().sign, 0);
  EXPECT_GT(capped, 0) << "far targets are reached in full steps";
}

INSTANTIATE_TEST_SUITE_P(Directions, LoadingRotatorTest,
                         ::testing::Values(SpinCase{1, 1}, SpinCase{-1, -1}));

TEST_F(AnimationParticlesTest, MoveInFromEdgeArrivesAfterOneSecondAndFadesOverItsTime) {
  GameObject* go = GameObject::Create("Card");
  go->transform()->set_localPosition({1, 2, 3});
  go->AddComponent<SpriteRenderer>();
  game::AlphaScript* fader = nullptr;
  {
    BuildScope build;
    fader = go->AddComponent<game::AlphaScript>();
    auto* m = go->AddComponent<game::MoveInFromEdge>();
    m->FromType = game::MoveInFromType::Left;
    m->Time = 3;
  }
  // No frame has run yet: the card is already moved 5 units to the left, from x = 1 to x = -4,
  // while y and z stay.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(-4, 2, 3));
  Eighths(1);  // the wait of 0 s
  // Nine eighths are 1.125 s, enough for the move of one second whatever Time says. The fade does
  // follow Time = 3, so it is little more than a third done and alpha is still below 0.6.
  Eighths(9);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_LT(fader->alpha, 0.6f);
  // Two more seconds bring the total to 3.25 s, past the fade's three.
  Eighths(16);
  EXPECT_NEAR(fader->alpha, 1, kTol);
}

TEST_F(AnimationParticlesTest, EmitterKeepsAtMostThreeAliveAndSpawnsAsTheyFinish) {
  SimpleUIParticles* emitter = Emitter(SimpleUIParticleType::ScaleDown, 1, 3, 0.1f);
  int spawned = 0;
  int last = 0;
  int most = 0;
  // 300 frames are 5 s, while a particle lives 1 s and the interval is 0.1 s, so the cap is what
  // holds spawning back.
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    // Only a net rise is seen: a particle that starts in the frame another ends leaves the number
    // unchanged. The sum is therefore a lower bound, which is why the check below uses "at least".
    if (emitter->CurrentParticles > last) spawned += emitter->CurrentParticles - last;
    last = emitter->CurrentParticles;
    // Both the emitter's own number and the objects under the panel are watched, so neither may
    // pass the cap even for one frame.
    most = std::max({most, emitter->CurrentParticles, LiveParticles(emitter)});
  }
  EXPECT_EQ(most, 3);
  EXPECT_GE(spawned, 6);  // the first three, then more as each one ends
  EXPECT_FALSE(emitter->Particle->gameObject()->activeSelf());
}

TEST_F(AnimationParticlesTest, EmitterWithoutCapKeepsSpawningEachInterval) {
  SimpleUIParticles* emitter = Emitter(SimpleUIParticleType::ScaleRotate, 10, 0, 0.25f);
  // 17 eighths are 2.125 s and hold eight whole intervals of 0.25 s. Each particle lives 10 s, so
  // none has ended when they are counted.
  Eighths(17);
  EXPECT_EQ(emitter->CurrentParticles, 8);
  EXPECT_EQ(LiveParticles(emitter), 8);
}

// The target matters to MoveRandom alone; there the distance sets the duration together with
// animationTime.
struct MotionCase {
  SimpleUIParticleType type;
  Vector3 target;
  float animationTime;
  int aliveAtEighths;  // still there after this many eighths
};
class ParticleMotionTest : public AnimationParticlesTest,
                           public ::testing::WithParamInterface<MotionCase> {};

TEST_P(ParticleMotionTest, EndsAfterItsTimeAndTellsTheEmitter) {
  // With an interval of 100 s the emitter adds nothing of its own during the test. The count is
  // set to 1 by hand for the lone particle, so its end must bring it to 0.
  SimpleUIParticles* emitter = Emitter(GetParam().type, 2, 0, 100);
  emitter->CurrentParticles = 1;
  GameObject* go = GameObject::Create("Alone");
  Ref<SimpleUIParticle> p;
  {
    BuildScope build;
    p = go->AddComponent<SimpleUIParticle>();
    p->ParticleType = GetParam().type;
    p->RandomPosition = GetParam().target;
    p->AnimationTime = GetParam().animationTime;
    p->Particles = emitter;
  }
  // A particle starts at scale zero before its first frame, so it does not flash up at full size.
  EXPECT_EQ(go->transform()->localScale(), Vector3(0, 0, 0));
  // The end is held between two points: 15 eighths (1.875 s) is before a life of 2 s, 17 eighths
  // (2.125 s) after it. The Ref turns empty once the particle is destroyed.
  Eighths(GetParam().aliveAtEighths);
  ASSERT_TRUE(p);
  Eighths(2);
  EXPECT_FALSE(p);
  EXPECT_EQ(emitter->CurrentParticles, 0);
}

// In the last case 400 units take two AnimationTimes of 1 s, so it lives 2 s, longer than its
// AnimationTime.
INSTANTIATE_TEST_SUITE_P(
    Types, ParticleMotionTest,
    ::testing::Values(MotionCase{SimpleUIParticleType::ScaleDown, {0, 0, 0}, 2, 15},
                      MotionCase{SimpleUIParticleType::ScaleRotate, {0, 0, 0}, 2, 15},
                      // 100 units at 200 units per AnimationTime: 1 s.
                      MotionCase{SimpleUIParticleType::MoveRandom, {100, 0, 0}, 2, 7},
                      MotionCase{SimpleUIParticleType::MoveRandom, {400, 0, 0}, 1, 15}));

TEST_F(AnimationParticlesTest, MoveRandomFliesALowArcToItsTarget) {
  GameObject* go = GameObject::Create("Flyer");
  Ref<SimpleUIParticle> p;
  {
    BuildScope build;
    p = go->AddComponent<SimpleUIParticle>();
    p->ParticleType = SimpleUIParticleType::MoveRandom;
    p->RandomPosition = {100, 100, 0};
    p->AnimationTime = 2;
  }
  // Halfway along, the curve bows below the straight line.
  const Vector3 mid = SimpleUIParticle::ArcPoint({0, 0, 0}, {100, 100, 0}, 0.5f);
  EXPECT_LT(mid.y, 50);
  // The path is about 141 units, which at 200 units per 2 s takes some 1.41 s, so nine eighths
  // stay within the flight. The object is read only while the Ref still holds, since go is a plain
  // pointer.
  for (int i = 0; i < 9; ++i) {
    Eighths(1);
    if (p) {
      EXPECT_GE(go->transform()->position().x, -kTol);
    }
  }
  EXPECT_EQ(SimpleUIParticle::ArcPoint({0, 0, 0}, {100, 100, 0}, 1), Vector3(100, 100, 0));
}

}  // namespace
