// 2D bodies and the spring joint on Box2D: the fixed step moves them, their
// transforms follow and lead, and they leave the simulation with their
// components and objects.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"

using namespace engine;

namespace {

class BodiesJointsTest : public testing_support::WorldTest {
 protected:
  // A body with a box collider at p.
  Rigidbody2D* MakeBody(const char* name, Vector3 p, Vector2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(p);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o->AddComponent<Rigidbody2D>();
  }
  // A spring from the body's origin to a fixed world point, set by hand as
  // the scroll list sets its own.
  SpringJoint2D* HoldTo(Rigidbody2D* body, Vector2 point, float frequency = 2,
                        float dampingRatio = 1) {
    auto* spring = body->gameObject()->AddComponent<SpringJoint2D>();
    spring->autoConfigureConnectedAnchor = false;
    spring->autoConfigureDistance = false;
    spring->connectedAnchor = point;
    spring->distance = 0.005f;
    spring->frequency = frequency;
    spring->dampingRatio = dampingRatio;
    return spring;
  }
  Physics2DWorld& physics() { return Physics2DWorld::Current(); }
};

struct SettleCase {
  const char* name;
  Vector2 anchor;
  RigidbodyConstraints2D freeze;
  bool onAxis;  // the anchor lies on the free axis
};

// A critically damped spring of 2 per second closes 1 − (1 + ωt)e^(−ωt) of
// the gap by time t: 80% at 0.24 s, all but 1.4% at 0.5 s, and it never
// passes the anchor.
TEST_F(BodiesJointsTest, SpringSettlesCriticallyDampedOnOneAxis) {
  const SettleCase cases[] = {
      {"up, x frozen", {0, 3}, RigidbodyConstraints2D::FreezePositionX, true},
      {"left, y frozen", {-4, 0}, RigidbodyConstraints2D::FreezePositionY, true},
      // Pulled on the slant, it swings along its free axis; the frozen one
      // still holds.
      {"slant, x frozen", {1.5f, -2}, RigidbodyConstraints2D::FreezePositionX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* body = MakeBody("List", {0, 0, 2}, {2, 6});
    body->gravityScale = 0;
    body->angularDrag = 0;
    body->constraints = c.freeze | RigidbodyConstraints2D::FreezeRotation;
    HoldTo(body, c.anchor);
    const bool alongY = c.freeze == RigidbodyConstraints2D::FreezePositionX;
    const float target = alongY ? c.anchor.y : c.anchor.x;
    const float sign = target > 0 ? 1.0f : -1.0f;
    Transform* t = body->transform();
    auto along = [&] { return alongY ? t->position().y : t->position().x; };
    auto across = [&] { return alongY ? t->position().x : t->position().y; };

    float previous = 0;
    float at024 = 0, at05 = 0;
    for (int step = 1; step <= 100; ++step) {  // 2 s of fixed steps
      Frames(1, 0.02);
      float now = along();
      EXPECT_FLOAT_EQ(across(), 0) << "step " << step;
      EXPECT_FLOAT_EQ(body->rotation(), 0);
      if (!c.onAxis) continue;
      EXPECT_GE(now * sign, previous * sign - 1e-5f) << "turned back at step " << step;
      EXPECT_LE(now * sign, target * sign + 1e-4f) << "passed the anchor at step " << step;
      previous = now;
      if (step == 12) at024 = now / target;
      if (step == 25) at05 = now / target;
    }
    if (c.onAxis) {
      EXPECT_NEAR(at024, 0.80f, 0.08f);
      EXPECT_NEAR(at05, 0.986f, 0.03f);
      // It rests the spring's length short of the anchor.
      EXPECT_NEAR(along(), target, 0.006f);
    }
    EXPECT_FLOAT_EQ(t->position().z, 2);
    Destroy(body->gameObject());
    Frames(1);
  }
}

TEST_F(BodiesJointsTest, TheStepWritesBodiesToTransformsAndCodeMovesBodies) {
  Rigidbody2D* body = MakeBody("Ball", {0, 10, 1});
  Frames(30, 0.02);  // 0.6 s of falling
  Vector3 fallen = body->transform()->position();
  EXPECT_NEAR(fallen.y, 10 - 0.5 * 9.81 * 0.36, 0.1);
  EXPECT_FLOAT_EQ(fallen.z, 1);
  EXPECT_FLOAT_EQ(body->position().y, fallen.y);

  // Code moves the transform: the body jumps there and keeps its speed.
  float speed = body->velocity().y;
  body->transform()->set_position({5, 20, 1});
  Frames(1, 0.02);
  EXPECT_FLOAT_EQ(body->position().x, 5);
  EXPECT_NEAR(body->position().y, 20 + speed * 0.02, 0.02);
  EXPECT_NEAR(body->velocity().y, speed - 9.81f * 0.02f, 1e-3);

  // Through a parent too: the body follows its parent's move.
  GameObject* parent = GameObject::Create("Parent");
  body->transform()->SetParent(parent->transform());
  body->gravityScale = 0;
  body->set_velocity({0, 0});
  parent->transform()->set_position({-3, 0, 0});
  Frames(1, 0.02);
  EXPECT_NEAR(body->position().x, 2, 1e-4);

  // And setting the body's position moves the transform after the step.
  body->set_position({7, 7});
  Frames(1, 0.02);
  EXPECT_NEAR(body->transform()->position().x, 7, 1e-4);
  EXPECT_NEAR(body->transform()->position().y, 7, 1e-4);
}

TEST_F(BodiesJointsTest, FrozenRotationKeepsTheTransformUpright) {
  struct Case {
    RigidbodyConstraints2D constraints;
    bool turns;
  };
  for (const Case& c : {Case{RigidbodyConstraints2D::FreezeRotation, false},
                        Case{RigidbodyConstraints2D::None, true}}) {
    Rigidbody2D* body = MakeBody("Wheel", {0, 0, 0});
    body->gravityScale = 0;
    body->angularDrag = 0;
    body->constraints = c.constraints;
    body->set_angularVelocity(90);
    Frames(50, 0.02);  // 1 s
    float z = body->transform()->eulerAngles().z;
    if (c.turns) {
      EXPECT_NEAR(z, 90, 0.5);
      EXPECT_NEAR(body->rotation(), 90, 0.5);
    } else {
      EXPECT_FLOAT_EQ(body->rotation(), 0);
      EXPECT_EQ(body->transform()->rotation(), Quaternion(1, 0, 0, 0));
    }
    Destroy(body->gameObject());
    Frames(1);
  }
}

TEST_F(BodiesJointsTest, CollidersAreFixturesAndQueriesStayAsTheyWere) {
  // A falling box lands on a static one.
  Rigidbody2D* floor = MakeBody("Floor", {0, 0, 0}, {10, 1});
  floor->bodyType = RigidbodyType2D::Static;
  Rigidbody2D* box = MakeBody("Box", {0, 3, 0});
  RunFor(3);
  EXPECT_NEAR(box->transform()->position().y, 1, 0.05);
  EXPECT_EQ(floor->transform()->position(), Vector3(0, 0, 0));
  // The point queries see the collider where its object now is.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.2f})->gameObject(), box->gameObject());

  // Without its collider the box falls through.
  box->GetComponent<BoxCollider2D>()->set_enabled(false);
  box->set_velocity({0, 0});
  RunFor(1);
  EXPECT_LT(box->transform()->position().y, 0);
  EXPECT_EQ(box->body()->GetFixtureList(), nullptr);
}

TEST_F(BodiesJointsTest, RemovingBodiesAndJointsTakesThemOutOfTheSimulation) {
  Rigidbody2D* body = MakeBody("List", {0, 0, 0});
  body->gravityScale = 0;
  SpringJoint2D* spring = HoldTo(body, {0, 5});
  Frames(1, 0.02);
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().jointCount(), 1u);

  // A disabled joint lets go; enabled again it pulls again.
  spring->set_enabled(false);
  Frames(1, 0.02);
  EXPECT_EQ(physics().jointCount(), 0u);
  spring->set_enabled(true);
  Frames(1, 0.02);
  EXPECT_EQ(physics().jointCount(), 1u);

  // A deactivated object stands still and keeps its body.
  RunFor(0.1);
  body->gameObject()->SetActive(false);
  float y = body->transform()->position().y;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(body->transform()->position().y, y);
  EXPECT_EQ(physics().bodyCount(), 1u);
  body->gameObject()->SetActive(true);
  RunFor(0.5);
  EXPECT_GT(body->transform()->position().y, y + 0.5f);

  // A destroyed joint is gone, and the list drifts on without it.
  Destroy(spring);
  Frames(1, 0.02);
  EXPECT_EQ(physics().jointCount(), 0u);
  body->set_velocity({0, 1});
  RunFor(0.5);
  EXPECT_NEAR(body->velocity().y, 1, 1e-4);

  // A destroyed body takes its joints along.
  HoldTo(body, {0, 0});
  Frames(1, 0.02);
  EXPECT_EQ(physics().jointCount(), 1u);
  Destroy(body);
  Frames(1, 0.02);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().jointCount(), 0u);

  // And so does the object with both.
  Rigidbody2D* other = MakeBody("Other", {0, 0, 0});
  HoldTo(other, {1, 1});
  Frames(1, 0.02);
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().jointCount(), 1u);
  Destroy(other->gameObject());
  Frames(1, 0.02);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().jointCount(), 0u);
}

TEST_F(BodiesJointsTest, AutoConfigurationHoldsBodiesWhereTheyAre) {
  Rigidbody2D* a = MakeBody("A", {0, 0, 0});
  Rigidbody2D* b = MakeBody("B", {3, 4, 0});
  a->gravityScale = b->gravityScale = 0;
  // The connected anchor on B where A's anchor is now: no distance left.
  auto* pin = a->gameObject()->AddComponent<SpringJoint2D>();
  pin->connectedBody = b;
  Frames(1, 0.02);
  EXPECT_NEAR(pin->connectedAnchor.x, -3, 1e-4);
  EXPECT_NEAR(pin->connectedAnchor.y, -4, 1e-4);
  EXPECT_NEAR(pin->distance, 0, 1e-4);
  Destroy(pin);

  // B's origin as the connected anchor: the distance is measured, and at
  // frequency 0 the joint is a rod of it.
  auto* rod = a->gameObject()->AddComponent<SpringJoint2D>();
  rod->connectedBody = b;
  rod->autoConfigureConnectedAnchor = false;
  rod->frequency = 0;
  Frames(1, 0.02);
  EXPECT_NEAR(rod->distance, 5, 1e-4);
  b->set_velocity({3, 4});
  RunFor(1);
  EXPECT_NEAR(glm::distance(a->position(), b->position()), 5, 0.02);
  EXPECT_GT(a->position().x, 0.5f);  // pulled along
}

}  // namespace
