// The common 2D joints on Box2D: what each holds, its motor and limits, and
// that each goes with the bodies it joins.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "WorldTest.h"
#include "engine/DistanceJoint2D.h"
#include "engine/FixedJoint2D.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint2D.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SliderJoint2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/TargetJoint2D.h"
#include "engine/WheelJoint2D.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

class PhysicsJointsTest : public testing_support::WorldTest {
 protected:
  Rigidbody2D* Body(const char* name, Vector3 p, Vector2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(p);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o->AddComponent<Rigidbody2D>();
  }
  Physics2DWorld& physics() { return Physics2DWorld::Current(); }
  // Runs fixed steps, calling check after each.
  void Steps(int n, const std::function<void()>& check) {
    for (int i = 0; i < n; ++i) {
      Frames(1, kStep);
      check();
    }
  }
};

struct MadeCase {
  const char* name;
  Joint2D* (*make)(Rigidbody2D* on);
};

template <class J>
Joint2D* Make(Rigidbody2D* on) {
  return on->gameObject()->AddComponent<J>();
}

// Every kind is made once both bodies are there, goes with the connected
// body, and is made again to the world when told to hold on to it.
TEST_F(PhysicsJointsTest, EveryJointIsMadeAndGoesWithItsBodies) {
  const MadeCase cases[] = {
      {"spring", Make<SpringJoint2D>}, {"distance", Make<DistanceJoint2D>},
      {"hinge", Make<HingeJoint2D>},   {"fixed", Make<FixedJoint2D>},
      {"slider", Make<SliderJoint2D>}, {"wheel", Make<WheelJoint2D>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* a = Body("A", {0, 0, 0});
    Rigidbody2D* b = Body("B", {2, 0, 0});
    Joint2D* joint = c.make(a);
    joint->connectedBody = b;
    Frames(1, kStep);
    ASSERT_EQ(physics().jointCount(), 1u);
    EXPECT_TRUE(joint->joint()->GetBodyA() == b->body() || joint->joint()->GetBodyB() == b->body());
    Destroy(b->gameObject());
    Frames(1, kStep);
    EXPECT_EQ(physics().jointCount(), 0u);
    // The connected body gone, the joint holds on to the world.
    Frames(1, kStep);
    EXPECT_EQ(physics().jointCount(), 1u);
    Destroy(a->gameObject());
    Frames(1, kStep);
    EXPECT_EQ(physics().jointCount(), 0u);
    EXPECT_EQ(physics().bodyCount(), 0u);
  }
  // The target joint holds to the world only.
  Rigidbody2D* a = Body("A", {0, 0, 0});
  a->gameObject()->AddComponent<TargetJoint2D>();
  Frames(1, kStep);
  EXPECT_EQ(physics().jointCount(), 1u);
}

TEST_F(PhysicsJointsTest, AHingeHoldsItsAnchorAndTurnsWithinItsLimitsOrByItsMotor) {
  // A bar hinged at its left end to the world point (0, 0).
  auto makeBar = [&] {
    Rigidbody2D* bar = Body("Bar", {1, 0, 0}, {2, 0.2f});
    bar->angularDrag = 0;
    auto* hinge = bar->gameObject()->AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};
    return hinge;
  };
  HingeJoint2D* free = makeBar();
  Rigidbody2D* bar = free->attachedRigidbody();
  float lowest = 0;
  Steps(100, [&] {
    Vector2 end = bar->position() + Vector2(-std::cos(bar->rotation() * 0.0174533f),
                                            -std::sin(bar->rotation() * 0.0174533f));
    EXPECT_LT(glm::length(end), 0.01f);
    lowest = std::min(lowest, free->jointAngle());
  });
  EXPECT_NEAR(free->connectedAnchor.x, 0, 1e-5);
  EXPECT_LT(lowest, -170);  // swung right through, down past the bottom
  Destroy(bar->gameObject());

  // Limited to ±30 degrees it stops at -30.
  HingeJoint2D* limited = makeBar();
  limited->useLimits = true;
  limited->limits = {-30, 30};
  float least = 0;
  Steps(100, [&] { least = std::min(least, limited->jointAngle()); });
  EXPECT_GT(least, -31.5f);
  EXPECT_NEAR(limited->jointAngle(), -30, 1.5);
  EXPECT_NEAR(limited->attachedRigidbody()->rotation(), -30, 1.5);
  Destroy(limited->gameObject());

  // Weightless, its motor turns it at 90 degrees a second, anticlockwise.
  HingeJoint2D* driven = makeBar();
  driven->attachedRigidbody()->gravityScale = 0;
  driven->useMotor = true;
  driven->motor = {90, 1000};
  RunFor(1, kStep);
  EXPECT_NEAR(driven->jointSpeed(), 90, 0.5);
  EXPECT_NEAR(driven->attachedRigidbody()->angularVelocity(), 90, 0.5);
  EXPECT_NEAR(driven->jointAngle(), 90, 3);
}

// A rod keeps its length both ways; a rope only stops it going further.
TEST_F(PhysicsJointsTest, ADistanceJointIsARodOrARope) {
  for (bool rope : {false, true}) {
    SCOPED_TRACE(rope ? "rope" : "rod");
    RestartWorld();
    Rigidbody2D* ball = Body("Ball", {0, -2, 0});
    auto* joint = ball->gameObject()->AddComponent<DistanceJoint2D>();
    joint->connectedAnchor = {0, 0};
    joint->autoConfigureConnectedAnchor = false;
    joint->maxDistanceOnly = rope;
    Frames(1, kStep);
    EXPECT_NEAR(joint->distance, 2, 1e-4);
    ball->set_velocity({1, 6});
    float nearest = 2, furthest = 0;
    Steps(100, [&] {
      float d = glm::length(ball->position());
      nearest = std::min(nearest, d);
      furthest = std::max(furthest, d);
    });
    EXPECT_LT(furthest, 2.03f);
    if (rope)
      EXPECT_LT(nearest, 1);
    else
      EXPECT_GT(nearest, 1.97f);
  }
}

TEST_F(PhysicsJointsTest, AFixedJointHoldsBodiesAsTheyWere) {
  Rigidbody2D* a = Body("A", {0, 0, 0});
  Rigidbody2D* b = Body("B", {2, 1, 0});
  b->set_rotation(30);
  auto* weld = a->gameObject()->AddComponent<FixedJoint2D>();
  weld->connectedBody = b;
  a->gravityScale = b->gravityScale = 0;
  Frames(1, kStep);
  a->AddForce({5, 3}, ForceMode2D::Impulse);
  a->AddTorque(1, ForceMode2D::Impulse);
  Steps(100, [&] {
    Vector2 d = b->position() - a->position();
    float turn = a->rotation() * 0.0174533f;
    // B stays at (2, 1) in A's own frame, turned 30 degrees from A.
    Vector2 inA(std::cos(turn) * d.x + std::sin(turn) * d.y,
                -std::sin(turn) * d.x + std::cos(turn) * d.y);
    EXPECT_NEAR(inA.x, 2, 0.02);
    EXPECT_NEAR(inA.y, 1, 0.02);
    EXPECT_NEAR(b->rotation() - a->rotation(), 30, 0.5);
  });
  EXPECT_GT(a->position().x, 1);  // the pair moved off together
}

TEST_F(PhysicsJointsTest, ASliderKeepsToItsLineWithinItsLimitsOrByItsMotor) {
  // Along the world's x axis: it does not fall, and slides when pushed.
  Rigidbody2D* cart = Body("Cart", {0, 0, 0});
  auto* rail = cart->gameObject()->AddComponent<SliderJoint2D>();
  Frames(1, kStep);
  cart->set_velocity({2, 0});
  RunFor(1, kStep);
  EXPECT_NEAR(cart->position().y, 0, 1e-3);
  EXPECT_NEAR(rail->jointTranslation(), 2, 0.05);
  EXPECT_NEAR(cart->rotation(), 0, 1e-3);
  Destroy(cart->gameObject());

  // Upright, it falls along the line down to its lower limit.
  Rigidbody2D* lift = Body("Lift", {0, 0, 0});
  auto* shaft = lift->gameObject()->AddComponent<SliderJoint2D>();
  shaft->angle = 90;
  shaft->useLimits = true;
  shaft->limits = {-1.5f, 0};
  RunFor(2, kStep);
  EXPECT_NEAR(lift->position().y, -1.5, 0.02);
  EXPECT_NEAR(lift->position().x, 0, 1e-3);
  EXPECT_NEAR(shaft->jointTranslation(), -1.5, 0.02);

  // A motor drives it up at its speed.
  shaft->useMotor = true;
  shaft->motor = {0.5f, 1000};
  shaft->useLimits = false;
  RunFor(1, kStep);
  EXPECT_NEAR(shaft->jointSpeed(), 0.5, 0.01);
  EXPECT_NEAR(lift->velocity().y, 0.5, 0.01);
}

TEST_F(PhysicsJointsTest, AWheelHangsOnItsSpringAndItsMotorTurnsIt) {
  Rigidbody2D* chassis = Body("Chassis", {0, 0, 0}, {4, 1});
  chassis->bodyType = RigidbodyType2D::Static;
  GameObject* w = GameObject::Create("Wheel");
  w->transform()->set_position({1.5f, -1, 0});
  w->AddComponent<CircleCollider2D>()->radius = 0.4f;
  Rigidbody2D* wheel = w->AddComponent<Rigidbody2D>();
  auto* axle = chassis->gameObject()->AddComponent<WheelJoint2D>();
  axle->connectedBody = wheel;
  axle->anchor = {1.5f, -1};
  RunFor(3, kStep);
  // At 2 per second the spring gives g / (2 pi 2)^2 under the wheel's weight.
  EXPECT_NEAR(wheel->position().y, -1 - 9.81 / std::pow(2 * 3.14159265, 2) / 4, 0.004);
  EXPECT_NEAR(wheel->position().x, 1.5, 1e-3);

  axle->useMotor = true;
  axle->motor = {-180, 100};
  RunFor(1, kStep);
  EXPECT_NEAR(wheel->angularVelocity(), -180, 1);
  EXPECT_NEAR(axle->jointSpeed(), -180, 1);
}

TEST_F(PhysicsJointsTest, ATargetJointPullsItsBodyToTheTargetWithinItsForce) {
  Rigidbody2D* body = Body("Held", {0, 0, 0});
  auto* grip = body->gameObject()->AddComponent<TargetJoint2D>();
  grip->autoConfigureTarget = false;
  grip->target = {3, 2};
  RunFor(2, kStep);
  // Its weight stretches the spring by g / (2 pi 5)^2, about 1 cm.
  EXPECT_NEAR(body->position().x, 3, 0.02);
  EXPECT_NEAR(body->position().y, 2 - 0.01, 0.01);
  grip->target = {-2, 1};
  RunFor(2, kStep);
  EXPECT_NEAR(body->position().x, -2, 0.02);
  EXPECT_NEAR(body->position().y, 1, 0.02);
  // Too weak to bear the body's weight, it lets it sink.
  grip->maxForce = 5;
  RunFor(1, kStep);
  EXPECT_LT(body->position().y, 0);
}

}  // namespace
