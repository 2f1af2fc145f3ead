// What a 2D body does with forces, impulses, torque, gravity scale, sleep
// and moves, and colliders as fixtures: static ones without a body, child
// colliders of a body, and their materials.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

class PhysicsBodiesTest : public testing_support::WorldTest {
 protected:
  GameObject* Box(const char* name, Vector3 p, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(p);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
  }
  // A 1 by 1 box body floating free.
  Rigidbody2D* Floating(Vector3 p = {0, 0, 0}) {
    Rigidbody2D* body = Box("Body", p, {1, 1})->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->angularDrag = 0;
    return body;
  }
};

struct PushCase {
  const char* name;
  float mass;
  float turn;  // degrees
  void (*push)(Rigidbody2D*);
  Vector2 velocity;       // after the push, before any step
  Vector2 velocityAfter;  // after one step
  bool spins;             // counter-clockwise after the step
};

// Impulses act at once with the body's own mass, even on the frame the body
// was made; forces act through one step; both only on a dynamic body.
TEST_F(PhysicsBodiesTest, ForcesAndImpulsesMoveByTheBodysMass) {
  const PushCase cases[] = {
      {"impulse",
       2,
       0,
       [](Rigidbody2D* b) {
         b->AddForce({4, 0}, ForceMode2D::Impulse);
       },
       {2, 0},
       {2, 0},
       false},
      {"force",
       2,
       0,
       [](Rigidbody2D* b) {
         b->AddForce({10, 0});
       },
       {0, 0},
       {0.1f, 0},
       false},
      {"relative impulse on a body turned upright",
       1,
       90,
       [](Rigidbody2D* b) {
         b->AddRelativeForce({3, 0}, ForceMode2D::Impulse);
       },
       {0, 3},
       {0, 3},
       false},
      {"impulse below the centre",
       1,
       0,
       [](Rigidbody2D* b) {
         b->AddForceAtPosition({1, 0}, {0, -0.5f}, ForceMode2D::Impulse);
       },
       {1, 0},
       {1, 0},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* body = Floating();
    body->mass = c.mass;
    body->set_rotation(c.turn);
    c.push(body);
    EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4);
    EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-4);
    Frames(1, kStep);
    EXPECT_NEAR(body->velocity().x, c.velocityAfter.x, 1e-4);
    EXPECT_NEAR(body->velocity().y, c.velocityAfter.y, 1e-4);
    EXPECT_EQ(body->angularVelocity() > 1, c.spins) << body->angularVelocity();
    // A kinematic body takes none of it.
    body->set_velocity({0, 0});
    body->bodyType = RigidbodyType2D::Kinematic;
    Frames(1, kStep);
    c.push(body);
    Frames(1, kStep);
    EXPECT_EQ(body->velocity(), Vector2(0, 0));
    Destroy(body->gameObject());
    Frames(1, kStep);
  }
}

TEST_F(PhysicsBodiesTest, TorqueTurnsByTheInertiaOfTheColliders) {
  Rigidbody2D* body = Floating();
  body->mass = 3;
  Frames(1, kStep);
  // A 1 by 1 box of mass 3 about its centre: 3 (1 + 1) / 12.
  EXPECT_NEAR(body->inertia(), 0.5, 1e-4);
  body->AddTorque(1, ForceMode2D::Impulse);
  EXPECT_NEAR(body->angularVelocity(), 2 * 57.29578, 1e-2);
  body->set_angularVelocity(0);
  body->AddTorque(10);
  Frames(1, kStep);
  EXPECT_NEAR(body->angularVelocity(), 10 / 0.5 * kStep * 57.29578, 1e-2);
  // A heavier body's colliders keep their shape: the inertia grows with it.
  body->mass = 6;
  Frames(1, kStep);
  EXPECT_NEAR(body->inertia(), 1, 1e-4);
  // Or the colliders' area and density set the mass.
  body->useAutoMass = true;
  body->GetComponent<Collider2D>()->density = 2;
  Frames(1, kStep);
  EXPECT_NEAR(body->body()->GetMass(), 2, 1e-4);
}

// The world's gravity times the body's scale.
TEST_F(PhysicsBodiesTest, GravityScaleSetsHowFastABodyFalls) {
  struct Fall {
    float scale;
    float gravity;
  };
  const Fall cases[] = {{0, -9.81f}, {1, -9.81f}, {2.5f, -9.81f}, {-1, -9.81f}, {1, -20}, {2, 4}};
  for (const Fall& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " of " << c.gravity);
    Physics2D::set_gravity({0, c.gravity});
    Rigidbody2D* body = Box("Body", {0, 0, 0}, {1, 1})->AddComponent<Rigidbody2D>();
    body->gravityScale = c.scale;
    Frames(25, kStep);  // 0.5 s
    // Box2D steps the velocity first, then the position with it.
    const float g = c.gravity * c.scale;
    EXPECT_NEAR(body->velocity().y, g * 0.5, 1e-3);
    EXPECT_NEAR(body->position().y, g * kStep * kStep * 25 * 26 / 2, 1e-3);
    Destroy(body->gameObject());
    Frames(1, kStep);
  }
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, 4));
}

TEST_F(PhysicsBodiesTest, ARestingBodySleepsUntilSomethingWakesIt) {
  Box("Floor", {0, 0, 0}, {10, 1});
  Rigidbody2D* body = Box("Crate", {0, 1.5f, 0}, {1, 1})->AddComponent<Rigidbody2D>();
  ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 5));
  EXPECT_EQ(body->velocity(), Vector2(0, 0));
  float y = body->position().y;
  EXPECT_NEAR(y, 1, 0.02);

  // A force wakes it.
  body->AddForce({0, 5}, ForceMode2D::Impulse);
  EXPECT_TRUE(body->IsAwake());
  ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 10));

  // Put to sleep in mid-air, it hangs there until woken.
  body->set_position({0, 4});
  Frames(1, kStep);
  body->Sleep();
  y = body->position().y;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(body->position().y, y);
  EXPECT_FLOAT_EQ(body->transform()->position().y, y);
  body->WakeUp();
  RunFor(0.3);
  EXPECT_LT(body->position().y, y - 0.3f);
}

TEST_F(PhysicsBodiesTest, AKinematicMoveSweepsThroughAndPushesWhatIsInItsWay) {
  Rigidbody2D* pusher = Floating({0, 0, 0});
  pusher->bodyType = RigidbodyType2D::Kinematic;
  pusher->set_velocity({0, 0.5f});
  Rigidbody2D* crate = Floating({1.6f, 0, 0});
  Frames(1, kStep);
  float y = pusher->position().y;

  pusher->MovePosition({1, y});
  Frames(1, kStep);
  EXPECT_NEAR(pusher->position().x, 1, 1e-4);
  // Its own velocity comes back after the move.
  EXPECT_NEAR(pusher->velocity().x, 0, 1e-5);
  EXPECT_NEAR(pusher->velocity().y, 0.5, 1e-5);
  // The crate was in the way: pushed right, at the move's speed or so.
  Frames(10, kStep);
  EXPECT_GT(crate->position().x, 2.1f);
  EXPECT_GT(crate->velocity().x, 1);

  pusher->MoveRotation(45);
  Frames(1, kStep);
  EXPECT_NEAR(pusher->rotation(), 45, 1e-3);
  EXPECT_NEAR(pusher->transform()->eulerAngles().z, 45, 1e-3);
}

// Colliders without a body are static fixtures that follow their
// transforms, as do those of a static body; what rests on one that moves
// wakes and falls; a collider that goes takes its fixture along.
TEST_F(PhysicsBodiesTest, StaticCollidersStopBodiesWhereTheirTransformsAre) {
  for (bool withBody : {false, true}) {
    SCOPED_TRACE(withBody ? "static body" : "collider alone");
    RestartWorld();
    GameObject* shelf = Box("Shelf", {0, 0, 0}, {4, 1});
    if (withBody) shelf->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* crate = Box("Crate", {0, 2, 0}, {1, 1})->AddComponent<Rigidbody2D>();
    RunFor(1);
    EXPECT_NEAR(crate->position().y, 1, 0.02);

    // Code moves the shelf from under the sleeping crate, which falls onto
    // it again at its new height.
    ASSERT_TRUE(RunUntil([&] { return crate->IsSleeping(); }, 3));
    shelf->transform()->set_position({0, -3, 0});
    RunFor(1.5);
    EXPECT_NEAR(crate->position().y, -2, 0.02);
    // Scaled and turned, the shelf is a slope the resting crate slides down.
    ASSERT_TRUE(RunUntil([&] { return crate->IsSleeping(); }, 3));
    shelf->transform()->set_localScale({3, 1, 1});
    shelf->transform()->set_localEulerAngles({0, 0, 30});
    RunFor(1);
    EXPECT_LT(crate->position().x, -0.3f);

    // Gone: the crate falls through.
    shelf->GetComponent<Collider2D>()->set_enabled(false);
    RunFor(0.5);
    EXPECT_LT(crate->position().y, -4);
    EXPECT_EQ(Physics2DWorld::Current().fixtureCount(), 1u);
  }
}

TEST_F(PhysicsBodiesTest, ChildCollidersShapeTheirParentsBody) {
  Box("Floor", {0, 0, 0}, {20, 1});
  // An L of two boxes on one body, the second a scaled, turned child.
  GameObject* root = Box("L", {0, 3, 0}, {1, 1});
  root->transform()->set_localScale({2, 2, 1});
  Rigidbody2D* body = root->AddComponent<Rigidbody2D>();
  GameObject* leg = Box("Leg", {0, 0, 0}, {1, 2});
  leg->transform()->SetParent(root->transform(), false);
  leg->transform()->set_localPosition({0, -1, 0});
  leg->transform()->set_localEulerAngles({0, 0, 90});
  RunFor(2);
  // The leg is 2 wide by 1 tall in the root's units, 4 by 2 in the
  // world's, its centre 2 below the root's: the root rests 3 above the
  // floor's top.
  EXPECT_NEAR(body->position().y, 0.5 + 3, 0.03);
  EXPECT_NEAR(body->rotation(), 0, 0.5);
  EXPECT_EQ(body->body()->GetFixtureList()->GetNext()->GetNext(), nullptr);
  // Point queries still see the leg where it is drawn.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.2f}), leg->GetComponent<Collider2D>());

  // Taken off the body, the leg stays behind as a static collider.
  leg->transform()->SetParent(nullptr);
  root->transform()->set_position({5, 3, 0});
  RunFor(2);
  EXPECT_NEAR(body->position().y, 0.5 + 1, 0.03);
  EXPECT_EQ(leg->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

// A ball dropped from 2 m rebounds by its bounciness; a slope holds or
// lets go of a crate by its friction.
TEST_F(PhysicsBodiesTest, MaterialsSetBounceAndGrip) {
  struct Bounce {
    float bounciness;
    float low, high;  // peak of the rebound
  };
  for (const Bounce& c :
       {Bounce{0, 0.99f, 1.01f}, Bounce{0.5f, 1.3f, 1.7f}, Bounce{1, 2.7f, 3.1f}}) {
    SCOPED_TRACE(c.bounciness);
    RestartWorld();
    Box("Floor", {0, 0, 0}, {10, 1});
    GameObject* o = GameObject::Create("Ball");
    o->transform()->set_position({0, 3, 0});
    auto* round = o->AddComponent<CircleCollider2D>();
    round->radius = 0.5f;
    Rigidbody2D* ball = o->AddComponent<Rigidbody2D>();
    ball->sharedMaterial = PhysicsMaterial2D{0.4f, c.bounciness};
    ASSERT_TRUE(RunUntil([&] { return ball->velocity().y > 0.1f; }, 2) || c.bounciness == 0);
    float peak = 0;
    for (int i = 0; i < 80; ++i) {
      Frames(1, kStep);
      peak = std::max(peak, ball->position().y);
    }
    EXPECT_GE(peak, c.low);
    EXPECT_LE(peak, c.high);
  }
  for (float friction : {0.0f, 1.0f}) {
    SCOPED_TRACE(friction);
    RestartWorld();
    GameObject* slope = Box("Slope", {0, 0, 0}, {20, 1});
    slope->transform()->set_localEulerAngles({0, 0, -20});
    // Resting on the slope's face, one unit out from its middle.
    const Vector2 out(std::sin(0.349066f), std::cos(0.349066f));
    GameObject* crate = Box("Crate", {out.x, out.y, 0}, {1, 1});
    crate->transform()->set_localEulerAngles({0, 0, -20});
    crate->GetComponent<Collider2D>()->sharedMaterial = PhysicsMaterial2D{friction, 0};
    slope->GetComponent<Collider2D>()->sharedMaterial = PhysicsMaterial2D{friction, 0};
    Rigidbody2D* body = crate->AddComponent<Rigidbody2D>();
    RunFor(1);
    if (friction > 0)
      EXPECT_NEAR(body->position().x, out.x, 0.05);
    else
      EXPECT_GT(body->position().x, out.x + 1);
  }
}

struct OutlineCase {
  Vector2 p;
  bool inside;
};

// A polygon answers queries by its outline, dents and all, and is its
// hull as a fixture: a ramp that a ball rolls down.
TEST_F(PhysicsBodiesTest, APolygonIsItsOutlineToQueriesAndItsHullToBodies) {
  GameObject* o = GameObject::Create("Notch");
  o->transform()->set_position({10, 0, 0});
  auto* notch = o->AddComponent<PolygonCollider2D>();
  // A square of 2 with a notch cut into its top, wound clockwise.
  notch->points = {{-1, -1}, {-1, 1}, {-0.2f, 1}, {0, 0}, {0.2f, 1}, {1, 1}, {1, -1}};
  const OutlineCase cases[] = {
      {{10, 0.9f}, false}, {{9.5f, 0.9f}, true}, {{10, -0.5f}, true}, {{11.1f, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(notch->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  RaycastHit2D hit = Physics2D::Raycast({10, 3}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0, 1e-4);  // down into the notch
  EXPECT_NEAR(hit.distance, 3, 1e-4);

  GameObject* ramp = GameObject::Create("Ramp");
  ramp->AddComponent<PolygonCollider2D>()->points = {{-4, 0}, {4, 0}, {-4, 3}};
  Box("Floor", {0, -0.5f, 0}, {40, 1});
  GameObject* b = GameObject::Create("Ball");
  b->transform()->set_position({-3, 3.5f, 0});
  b->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Rigidbody2D* ball = b->AddComponent<Rigidbody2D>();
  RunFor(3.5);
  EXPECT_GT(ball->position().x, 4);     // rolled down and off the end
  EXPECT_LT(ball->position().y, 0.6f);  // on the floor, or hopping along it
  // The notch is filled in for bodies: a ball rests on its hull's top.
  ball->set_position({10, 2});
  ball->set_velocity({0, 0});
  RunFor(1);
  EXPECT_NEAR(ball->position().y, 1.25, 0.03);
}

}  // namespace
