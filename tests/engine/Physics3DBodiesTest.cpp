// 3D bodies on Bullet: bounces by restitution, frozen axes, transforms
// synced both ways, kinematic bodies, and bodies leaving the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTest.h"
#include "engine/BoxCollider.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Physics3DWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {

// Steps the engine's 3D physics frame by frame and checks that poses, velocities and collision
// messages agree with hand-worked mechanics. The fixture builds floors and balls. A test then
// changes transforms or pushes bodies, mostly lets Frames run the steps, and reads the result back
// from the transform, the Rigidbody or the world's counts. Frame counts turn into time through
// this step, so 25 frames are half a second, and the expected values depend on it.
constexpr double kStep = 0.02;  // one fixed step a frame

// Counts every enter but keeps the details of the latest one only, so a later landing overwrites
// the first one's velocity and contacts.
class EnterCounter : public Behaviour {
 public:
  EnterCounter() { Handle(kOnCollisionEnter, &EnterCounter::Enter); }
  void Enter(const Collision& c) {
    ++enters;
    other = c.gameObject ? c.gameObject->name() : "";
    relativeVelocity = c.relativeVelocity;
    contacts = c.contactCount();
  }
  int enters = 0;
  std::string other;
  Vector3 relativeVelocity{0, 0, 0};
  int contacts = 0;
};

class Physics3DBodiesTest : public testing_support::WorldTest {
 protected:
  // A floor whose top is at y = 0.
  GameObject* Floor(float bounciness = 0) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 tall and centred on its object, so a centre at -0.5 spans y from -1 to 0.
    floor->transform()->set_position({0, -0.5f, 0});
    auto* box = floor->AddComponent<BoxCollider>();
    box->size = {20, 1, 20};
    box->material.bounciness = bounciness;
    return floor;
  }
  GameObject* Ball(Vector3 at, float bounciness = 0, float radius = 0.5f) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position(at);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->material.bounciness = bounciness;
    ball->AddComponent<Rigidbody>();
    return ball;
  }
};

// Rebound speed is bounciness times impact speed, and height goes with speed squared. From 2 m at
// 0.8 the ball lands at about 6.26 m/s, leaves at 5.01 and rises 1.28 m.
struct BounceCase {
  float dropHeight;  // of the ball's bottom above the floor
  float bounciness;
  float apex;  // of the first bounce: bounciness² × drop height
};

class BounceTest : public Physics3DBodiesTest, public testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, SphereDroppedOnBoxBouncesByRestitution) {
  const BounceCase c = GetParam();
  // The floor keeps bounciness 0, so the expected apex holds only if the pair bounces by the
  // ball's value; a product of the two would give no bounce at all.
  Floor();
  GameObject* ball = Ball({0, c.dropHeight + 0.5f, 0}, c.bounciness);
  auto* counter = ball->AddComponent<EnterCounter>();
  auto* body = ball->GetComponent<Rigidbody>();
  bool bounced = false;
  float apex = 0;
  // Eight seconds at most; a ball that bounces ends the loop sooner.
  for (int i = 0; i < 400; ++i) {
    Frames(1, kStep);
    const float bottom = ball->transform()->position().y - 0.5f;
    // The apex is tracked only from the first contact on, or the drop height itself would count as
    // the peak.
    if (!bounced && counter->enters > 0) bounced = true;
    if (bounced) apex = std::max(apex, bottom);
    // Falling again and below the highest point seen means the peak is past, so stop before a
    // second landing.
    if (bounced && body->velocity().y < 0 && bottom < apex) break;
  }
  ASSERT_TRUE(bounced);
  EXPECT_EQ(counter->other, "Floor");
  EXPECT_GE(counter->contacts, 1);
  // The floor came up at the ball at the speed it fell with.
  EXPECT_NEAR(counter->relativeVelocity.y, std::sqrt(2 * 9.81f * c.dropHeight), 0.25f);
  EXPECT_NEAR(apex, c.apex, 0.06f * c.dropHeight + 0.02f) << "apex " << apex;
  // The pose goes back to the transform: the ball stays above the floor.
  EXPECT_GT(ball->transform()->position().y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, BounceTest,
                         testing::Values(BounceCase{2, 0.8f, 1.28f}, BounceCase{4, 0.8f, 2.56f},
                                         BounceCase{2, 0.5f, 0.5f}, BounceCase{3, 1.0f, 3.0f},
                                         BounceCase{2, 0, 0}));

struct FreezeCase {
  // Shown in failure traces only. Tests are named by index, as GoogleTest allows no spaces in
  // parameter names.
  const char* name;
  RigidbodyConstraints constraints;
  bool moves[3];  // along x, y, z
  bool turns[3];  // about x, y, z
};

class FrozenAxesTest : public Physics3DBodiesTest,
                       public testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenAxesTest, FrozenAxesNeitherMoveNorTurn) {
  const FreezeCase c = GetParam();
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->set_position({1, 2, 3});
  cube->AddComponent<BoxCollider>();
  auto* body = cube->AddComponent<Rigidbody>();
  body->constraints = c.constraints;
  Frames(1, kStep);
  // Gravity pulls down; the pushes go along and about every axis.
  body->AddForce({2, 2, 2}, ForceMode::Impulse);
  body->AddTorque({1, 1, 1}, ForceMode::Impulse);
  // An impulse changes velocity at once but the pose only in a step, so this is still the rotation
  // before any turning.
  const Quaternion start = cube->transform()->rotation();
  Frames(10, kStep);
  // Includes the fall of the first frame. With a mass of 1, y gains 0.4 m from the push and loses
  // about 0.26 to gravity over eleven steps, which leaves it clear of the 0.05 limit.
  const Vector3 moved = cube->transform()->position() - Vector3(1, 2, 3);
  const Vector3 spin = body->angularVelocity();
  // The rotation since start, as angles in radians.
  const Vector3 turned = glm::eulerAngles(glm::inverse(start) * cube->transform()->rotation());
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(std::string(c.name) + " axis " + std::to_string(axis));
    if (c.moves[axis])
      EXPECT_GT(std::abs(moved[axis]), 0.05f);
    else
      EXPECT_NEAR(moved[axis], 0, 1e-5f);
    if (c.turns[axis]) {
      EXPECT_GT(std::abs(spin[axis]), 0.1f);
    } else {
      // Zero spin alone would also pass for a body that had turned and then stopped, so the angle
      // is checked too.
      EXPECT_NEAR(spin[axis], 0, 1e-5f);
      EXPECT_NEAR(turned[axis], 0, 1e-4f);
    }
  }
}

using C = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Factors, FrozenAxesTest,
    testing::Values(
        FreezeCase{"none", C::None, {true, true, true}, {true, true, true}},
        FreezeCase{"x", C::FreezePositionX, {false, true, true}, {true, true, true}},
        FreezeCase{
            "y against gravity", C::FreezePositionY, {true, false, true}, {true, true, true}},
        FreezeCase{"keeper",
                   C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY,
                   {true, true, false},
                   {false, false, true}},
        FreezeCase{"rotation", C::FreezeRotation, {true, true, true}, {false, false, false}},
        FreezeCase{"all", C::FreezeAll, {false, false, false}, {false, false, false}}),
    [](const testing::TestParamInfo<FreezeCase>& info) { return std::to_string(info.index); });

TEST_F(Physics3DBodiesTest, MovedTransformTeleportsItsBodyAndKeepsItsVelocity) {
  GameObject* ball = Ball({0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  Frames(25, kStep);
  const float falling = body->velocity().y;
  ASSERT_LT(falling, -4);
  ball->transform()->set_position({5, 20, 0});
  Frames(1, kStep);
  EXPECT_NEAR(ball->transform()->position().x, 5, 1e-4f);
  // Velocity is stepped first, then position with it: -4.9 becomes about -5.1 m/s, and y about
  // 19.9. Had the teleport reset the velocity, y would be about 19.996, outside the tolerance.
  EXPECT_NEAR(ball->transform()->position().y, 20 + (falling - 9.81f * 0.02f) * 0.02f, 1e-3f);
  EXPECT_NEAR(body->position().y, ball->transform()->position().y, 1e-5f);
}

TEST_F(Physics3DBodiesTest, BodyOnAChildObjectMovesInTheWorldAndWritesBackThere) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_position({10, 0, 0});
  GameObject* ball = Ball({0, 0, 0});
  ball->transform()->SetParent(holder->transform(), false);
  // World position is now (10, 5, 0). If the world pose were written back as a local one, x would
  // come out at 20.
  ball->transform()->set_localPosition({0, 5, 0});
  Frames(10, kStep);
  EXPECT_NEAR(ball->transform()->position().x, 10, 1e-4f);
  EXPECT_LT(ball->transform()->position().y, 5);
}

TEST_F(Physics3DBodiesTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
  Floor();
  GameObject* ball = Ball({0, 0.5f, 0});
  GameObject* pusher = GameObject::Create("Pusher");
  pusher->transform()->set_position({-3, 0.5f, 0});
  pusher->AddComponent<BoxCollider>();
  auto* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  // 60 moves of 0.05 take the pusher from x = -3 to 0.
  for (int i = 0; i < 60; ++i) {
    pusher->transform()->Translate({0.05f, 0, 0});
    Frames(1, kStep);
  }
  // It kept to its path (no gravity, no push back) and moved the ball.
  EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-4f);
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);
  // The pusher's front face ends at 0.5 and the ball's radius is 0.5, so a pushed ball's centre is
  // near 1 or beyond.
  EXPECT_GT(ball->transform()->position().x, 0.9f);
}

TEST_F(Physics3DBodiesTest, ImpulseAndTorqueBeforeTheFirstStepAct) {
  GameObject* cube = GameObject::Create("Cube");
  cube->AddComponent<BoxCollider>();
  auto* body = cube->AddComponent<Rigidbody>();
  body->useGravity = false;
  // Set before the pushes, since they become velocity on the call: 4 / 2 = 2 along x with no step
  // run.
  body->mass = 2;
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  body->AddTorque({0, 0, 1}, ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().x, 2, 1e-5f);
  // A unit cube of mass 2: inertia 2/6 about each axis.
  EXPECT_NEAR(body->angularVelocity().z, 3, 0.2f);
}

TEST_F(Physics3DBodiesTest, DisabledOrDestroyedBodiesLeaveTheBulletWorld) {
  Floor();
  GameObject* a = Ball({0, 3, 0});
  GameObject* b = Ball({2, 3, 0});
  Frames(2, kStep);
  Physics3DWorld& physics = Physics3DWorld::Current();
  EXPECT_EQ(physics.bodyCount(), 2u);
  // The floor has a collider but no Rigidbody, so it counts as an object and not as a body.
  EXPECT_EQ(physics.objectCount(), 3);
  const float y = a->transform()->position().y;
  a->SetActive(false);
  Destroy(b);
  Frames(5, kStep);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.objectCount(), 1);
  // Five steps passed, yet nothing wrote to the inactive ball's transform.
  EXPECT_FLOAT_EQ(a->transform()->position().y, y);
  // Back on, it falls on from where it stood.
  a->SetActive(true);
  Frames(5, kStep);
  // The floor and the ball switched back on; the destroyed one stays gone.
  EXPECT_EQ(physics.objectCount(), 2);
  EXPECT_LT(a->transform()->position().y, y);
}

}  // namespace
