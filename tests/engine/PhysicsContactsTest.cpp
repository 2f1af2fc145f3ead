// Contacts of 2D bodies on Box2D: the collision and trigger messages, what
// they carry and who hears them, colliders changing or going mid-contact,
// and the conveyor belt.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SurfaceEffector2D.h"

using namespace engine;

namespace {

// Hears the six messages the way game code does, by name with typed handlers.
class Recorder : public Behaviour {
 public:
  struct Heard {
    std::string message;
    std::string other;
    Collision2D collision;
  };
  Recorder() {
    Handle(kOnTriggerEnter2D, &Recorder::TriggerEnter);
    Handle(kOnTriggerStay2D, &Recorder::TriggerStay);
    Handle(kOnTriggerExit2D, &Recorder::TriggerExit);
    Handle(kOnCollisionEnter2D, &Recorder::CollisionEnter);
    Handle(kOnCollisionStay2D, &Recorder::CollisionStay);
    Handle(kOnCollisionExit2D, &Recorder::CollisionExit);
  }
  void TriggerEnter(Collider2D* other) { Trigger(kOnTriggerEnter2D, other); }
  void TriggerStay(Collider2D* other) { Trigger(kOnTriggerStay2D, other); }
  void TriggerExit(Collider2D* other) { Trigger(kOnTriggerExit2D, other); }
  void CollisionEnter(const Collision2D& c) { Collision(kOnCollisionEnter2D, c); }
  void CollisionStay(const Collision2D& c) { Collision(kOnCollisionStay2D, c); }
  void CollisionExit(const Collision2D& c) { Collision(kOnCollisionExit2D, c); }

  int Count(const std::string& message) const {
    int n = 0;
    for (const Heard& h : heard) n += h.message == message;
    return n;
  }
  const Heard* First(const std::string& message) const {
    for (const Heard& h : heard)
      if (h.message == message) return &h;
    return nullptr;
  }
  // The messages in order, a stay once for a run of stays.
  std::string Story() const {
    std::string out;
    std::string last;
    for (const Heard& h : heard) {
      std::string line = h.message + " " + h.other;
      if (line == last) continue;
      out += (out.empty() ? "" : ", ") + line;
      last = line;
    }
    return out;
  }
  std::vector<Heard> heard;

 private:
  void Trigger(const char* message, Collider2D* other) {
    heard.push_back({message, other ? other->gameObject()->name() : "null", {}});
  }
  void Collision(const char* message, const Collision2D& c) {
    heard.push_back({message, c.gameObject ? c.gameObject->name() : "null", c});
  }
};

class PhysicsContactsTest : public testing_support::WorldTest {
 protected:
  GameObject* Box(const char* name, Vector3 p, Vector2 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(p);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  Rigidbody2D* Ball(const char* name, Vector3 p, float radius = 0.5f) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(p);
    o->AddComponent<CircleCollider2D>()->radius = radius;
    return o->AddComponent<Rigidbody2D>();
  }
  Recorder* Ear(GameObject* o) { return o->AddComponent<Recorder>(); }
};

TEST_F(PhysicsContactsTest, ALandingBallAndItsFloorHearEnterStaysAndExit) {
  GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1});  // static: no body
  Rigidbody2D* ball = Ball("Ball", {1, 3, 0});
  Recorder* ballEar = Ear(ball->gameObject());
  Recorder* floorEar = Ear(floor);

  ASSERT_TRUE(RunUntil([&] { return ballEar->Count(kOnCollisionEnter2D) > 0; }, 3));
  ASSERT_EQ(floorEar->Count(kOnCollisionEnter2D), 1);
  // Each side sees the other, pushed its own way, at the floor's top face.
  const Collision2D& byBall = ballEar->First(kOnCollisionEnter2D)->collision;
  const Collision2D& byFloor = floorEar->First(kOnCollisionEnter2D)->collision;
  EXPECT_EQ(byBall.gameObject, floor);
  EXPECT_EQ(byBall.collider, floor->GetComponent<Collider2D>());
  EXPECT_EQ(byBall.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(byBall.rigidbody, nullptr);
  EXPECT_EQ(byBall.otherRigidbody, ball);
  EXPECT_EQ(byFloor.gameObject, ball->gameObject());
  EXPECT_EQ(byFloor.rigidbody, ball);
  ASSERT_EQ(byBall.contactCount(), 1);
  ASSERT_EQ(byFloor.contactCount(), 1);
  EXPECT_NEAR(byBall.GetContact(0).point.x, 1, 0.02);
  EXPECT_NEAR(byBall.GetContact(0).point.y, 0.5, 0.05);
  EXPECT_NEAR(byBall.GetContact(0).normal.y, 1, 1e-4);
  EXPECT_NEAR(byFloor.GetContact(0).normal.y, -1, 1e-4);
  // Fallen 2 m: it came in at about 6.3 m/s, the floor's speed less its own.
  EXPECT_NEAR(byBall.relativeVelocity.y, 6.3, 0.4);
  EXPECT_NEAR(byFloor.relativeVelocity.y, -byBall.relativeVelocity.y, 1e-4);

  RunFor(0.5);
  EXPECT_GT(ballEar->Count(kOnCollisionStay2D), 10);
  EXPECT_EQ(ballEar->Count(kOnCollisionStay2D), floorEar->Count(kOnCollisionStay2D));
  // At rest the solver holds the ball up with its weight each step.
  const Collision2D& resting = ballEar->heard.back().collision;
  ASSERT_EQ(resting.contactCount(), 1);
  EXPECT_NEAR(resting.GetContact(0).normalImpulse, 9.81 * 0.02, 0.02);

  ball->set_position({1, 5});
  Frames(2, 0.02);
  EXPECT_EQ(ballEar->Story(),
            "OnCollisionEnter2D Floor, OnCollisionStay2D Floor, "
            "OnCollisionExit2D Floor");
  EXPECT_EQ(floorEar->Story(),
            "OnCollisionEnter2D Ball, OnCollisionStay2D Ball, "
            "OnCollisionExit2D Ball");
  EXPECT_EQ(ballEar->heard.back().collision.contactCount(), 0);
  EXPECT_EQ(ballEar->Count(kOnTriggerEnter2D), 0);
}

struct TriggerCase {
  const char* name;
  bool zoneIsTrigger;
  bool ballIsTrigger;
  bool ballKinematic;  // moved by its velocity, untouched by gravity
  bool zoneKinematic;  // the zone on a kinematic body of its own
  bool heard;
};

// A trigger on either side, or both, lets the ball through and tells both,
// whether the ball falls or is moved kinematically past a static or
// kinematic zone; solid kinematic and static colliders pass in silence.
TEST_F(PhysicsContactsTest, ABodyPassesThroughATriggerAndBothHearIt) {
  const TriggerCase cases[] = {
      {"trigger zone", true, false, false, false, true},
      {"trigger ball", false, true, false, false, true},
      {"both triggers", true, true, false, false, true},
      {"kinematic ball, static trigger zone", true, false, true, false, true},
      {"kinematic trigger ball, static zone", false, true, true, false, true},
      {"kinematic ball, kinematic trigger zone", true, false, true, true, true},
      {"kinematic ball, solid static zone", false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 1}, c.zoneIsTrigger);
    if (c.zoneKinematic) zone->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Rigidbody2D* ball = Ball("Ball", {0, 2, 0});
    ball->GetComponent<Collider2D>()->isTrigger = c.ballIsTrigger;
    if (c.ballKinematic) {
      ball->bodyType = RigidbodyType2D::Kinematic;
      ball->set_velocity({0, -5});
    }
    Recorder* zoneEar = Ear(zone);
    Recorder* ballEar = Ear(ball->gameObject());
    RunFor(1.5);
    EXPECT_LT(ball->position().y, -3);
    if (c.heard) {
      EXPECT_EQ(zoneEar->Story(),
                "OnTriggerEnter2D Ball, OnTriggerStay2D Ball, OnTriggerExit2D Ball");
      EXPECT_EQ(ballEar->Story(),
                "OnTriggerEnter2D Zone, OnTriggerStay2D Zone, OnTriggerExit2D Zone");
    } else {
      EXPECT_EQ(zoneEar->Story(), "");
      EXPECT_EQ(ballEar->Story(), "");
    }
    EXPECT_EQ(zoneEar->Count(kOnCollisionEnter2D), 0);
  }
}

TEST_F(PhysicsContactsTest, AChildColliderIsPartOfItsParentsBodyAndBothObjectsHear) {
  GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1});
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->set_position({0, 3, 0});
  Rigidbody2D* body = cart->AddComponent<Rigidbody2D>();
  GameObject* wheel = GameObject::Create("Wheel", cart->transform());
  wheel->transform()->set_localPosition({0, -1, 0});
  wheel->AddComponent<CircleCollider2D>()->radius = 0.5f;
  Recorder* cartEar = Ear(cart);
  Recorder* wheelEar = Ear(wheel);
  RunFor(2);
  // The cart rests on its wheel: 1 above the wheel's centre, which rests
  // its radius above the floor's top.
  EXPECT_NEAR(body->position().y, 0.5 + 0.5 + 1, 0.03);
  EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), body);
  EXPECT_EQ(cartEar->Count(kOnCollisionEnter2D), 1);
  EXPECT_EQ(wheelEar->Count(kOnCollisionEnter2D), 1);
  EXPECT_EQ(cartEar->First(kOnCollisionEnter2D)->collision.gameObject, floor);
  EXPECT_EQ(cartEar->First(kOnCollisionEnter2D)->collision.otherCollider,
            wheel->GetComponent<Collider2D>());
}

// Who hears the stays is kept from step to step: a listener that comes
// while the contact lasts, on either side, on the collider's object or on
// its body's, hears the next ones. Each case is a cart resting on its own
// floor, the late listener its only one.
TEST_F(PhysicsContactsTest, AListenerAddedMidContactHearsTheStays) {
  enum Where { kFloor, kCart, kWheel };
  const Where cases[] = {kFloor, kCart, kWheel};
  std::vector<GameObject*> listeners;
  for (Where where : cases) {
    const float x = 20.0f * static_cast<float>(where);
    GameObject* floor = Box("Floor", {x, 0, 0}, {10, 1});
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->set_position({x, 2, 0});
    cart->AddComponent<Rigidbody2D>();
    GameObject* wheel = GameObject::Create("Wheel", cart->transform());
    wheel->transform()->set_localPosition({0, -1, 0});
    wheel->AddComponent<CircleCollider2D>()->radius = 0.5f;
    listeners.push_back(where == kFloor ? floor : where == kCart ? cart : wheel);
  }
  RunFor(1);  // resting, nobody listening
  std::vector<Recorder*> ears;
  for (GameObject* o : listeners) ears.push_back(Ear(o));
  RunFor(0.2);
  for (size_t i = 0; i < ears.size(); ++i) {
    SCOPED_TRACE(listeners[i]->name());
    EXPECT_GT(ears[i]->Count(kOnCollisionStay2D), 5);
    EXPECT_EQ(ears[i]->Count(kOnCollisionEnter2D), 0);
  }
}

// A collider that becomes a fixture beside a listener that was there all
// along (no handler came) hears its stays too.
TEST_F(PhysicsContactsTest, AColliderSwitchedOnBesideItsListenerHearsTheStays) {
  Box("Floor", {0, 0, 0}, {20, 1});
  Rigidbody2D* late = Ball("Late", {0, 1, 0});
  late->gravityScale = 0;
  auto* collider = late->GetComponent<CircleCollider2D>();
  collider->set_enabled(false);
  Recorder* ear = Ear(late->gameObject());
  RunFor(0.5);  // nobody in a contact listens
  collider->set_enabled(true);
  late->gravityScale = 1;
  late->WakeUp();
  RunFor(0.3);
  EXPECT_EQ(ear->Count(kOnCollisionEnter2D), 1);
  EXPECT_GT(ear->Count(kOnCollisionStay2D), 5);
}

// A collider switched on while its body sleeps wakes the body: a resting
// body would otherwise never meet what the new collider overlaps.
TEST_F(PhysicsContactsTest, AColliderSwitchedOnOnASleepingBodyMeetsWhatItOverlaps) {
  Box("Floor", {0, 0, 0}, {20, 1});
  Rigidbody2D* sleeper = Ball("Sleeper", {0, 0.9f, 0});
  sleeper->gravityScale = 0;
  auto* collider = sleeper->GetComponent<CircleCollider2D>();
  collider->set_enabled(false);
  Recorder* ear = Ear(sleeper->gameObject());
  RunFor(1.5);  // still long enough to fall asleep
  ASSERT_TRUE(sleeper->IsSleeping());
  collider->set_enabled(true);
  RunFor(0.3);
  EXPECT_EQ(ear->Count(kOnCollisionEnter2D), 1);
}

TEST_F(PhysicsContactsTest, CollidersWithoutABodyTellNothingToEachOther) {
  Ball("Elsewhere", {50, 50, 0})->gravityScale = 0;  // the world steps
  GameObject* a = Box("A", {0, 0, 0}, {2, 2});
  GameObject* b = Box("B", {0.5f, 0, 0}, {2, 2}, true);
  Recorder* ea = Ear(a);
  Recorder* eb = Ear(b);
  RunFor(0.2);
  EXPECT_TRUE(ea->heard.empty());
  EXPECT_TRUE(eb->heard.empty());
  EXPECT_EQ(Physics2DWorld::Current().fixtureCount(), 3u);
}

struct ExcludeCase {
  const char* name;
  int floorExcludes, ballExcludes, bodyExcludes;
  bool lands;
};

// A layer excluded by either collider, or by the ball's body, lets the ball
// fall through the floor in silence; other layers do not.
TEST_F(PhysicsContactsTest, ExcludedLayersNeitherTouchNorTell) {
  constexpr int kFloorLayer = 8, kBallLayer = 9;
  const ExcludeCase cases[] = {
      {"nothing excluded", 0, 0, 0, true},
      {"another layer excluded", 1 << 10, 1 << 10, 1 << 10, true},
      {"the floor excludes the ball's layer", 1 << kBallLayer, 0, 0, false},
      {"the ball excludes the floor's layer", 0, 1 << kFloorLayer, 0, false},
      {"the ball's body excludes everything", 0, 0, ~0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1});
    floor->set_layer(kFloorLayer);
    floor->GetComponent<Collider2D>()->excludeLayers = c.floorExcludes;
    Rigidbody2D* ball = Ball("Ball", {0, 1.5f, 0});
    ball->gameObject()->set_layer(kBallLayer);
    ball->GetComponent<Collider2D>()->excludeLayers = c.ballExcludes;
    ball->excludeLayers = c.bodyExcludes;
    Recorder* ear = Ear(floor);
    RunFor(1);
    EXPECT_EQ(ball->position().y > 0.9f, c.lands) << ball->position().y;
    EXPECT_EQ(ear->Count(kOnCollisionEnter2D), c.lands ? 1 : 0);
  }
}

// A collider that excludes every layer and weighs nothing (on its own
// static body, or on a body that cannot turn and has a mass of its own) is
// no fixture; one that still shapes its body's mass stays one, and one that
// excludes less again becomes one and touches.
TEST_F(PhysicsContactsTest, CollidersThatTouchNothingAndWeighNothingAreNoFixtures) {
  Box("Floor", {0, 0, 0}, {10, 1});
  GameObject* ghost = Box("Ghost", {3, 3, 0}, {1, 1});
  ghost->GetComponent<Collider2D>()->excludeLayers = ~0;
  GameObject* sled = Box("Sled", {0, 2, 0}, {2, 1});
  auto* sledBody = sled->AddComponent<Rigidbody2D>();
  sledBody->constraints = RigidbodyConstraints2D::FreezeRotation;
  GameObject* runner = Box("Runner", {0, 2, 0}, {2, 1});
  runner->transform()->SetParent(sled->transform());
  runner->transform()->set_localPosition({0, -0.8f, 0});
  auto* runnerBox = runner->GetComponent<Collider2D>();
  runnerBox->excludeLayers = ~0;
  Rigidbody2D* wheel = Ball("Wheel", {-3, 2, 0});
  wheel->gravityScale = 0;
  GameObject* weight = Box("Weight", {-2, 2, 0}, {1, 1});
  weight->transform()->SetParent(wheel->transform());
  weight->GetComponent<Collider2D>()->excludeLayers = ~0;
  RunFor(1);
  EXPECT_EQ(ghost->GetComponent<Collider2D>()->fixture(), nullptr);
  EXPECT_EQ(runnerBox->fixture(), nullptr);
  EXPECT_NE(sled->GetComponent<Collider2D>()->fixture(), nullptr);
  EXPECT_NE(weight->GetComponent<Collider2D>()->fixture(), nullptr);
  EXPECT_GT(wheel->centerOfMass().x, 0.1f);  // the weight off to its right
  // The sled rests on the floor; its runner passes through it.
  EXPECT_NEAR(sledBody->position().y, 1, 0.05);
  EXPECT_EQ(runnerBox->attachedRigidbody(), sledBody);

  // The runner touches the floor again: the sled is lifted onto it.
  runnerBox->excludeLayers = 0;
  sledBody->WakeUp();  // at rest, it would not be looked at
  RunFor(1);
  EXPECT_NE(runnerBox->fixture(), nullptr);
  EXPECT_NEAR(sledBody->position().y, 1.8, 0.05);
}

// A collider switched off, turned solid or destroyed mid-contact: the
// other side hears the exit when the collider is still there to name, and
// nothing about one that is gone.
TEST_F(PhysicsContactsTest, CollidersChangingMidContactEndTheirContacts) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4}, true);
  Recorder* zoneEar = Ear(zone);
  Rigidbody2D* ball = Ball("Ball", {0, 0, 0});
  ball->gravityScale = 0;
  Recorder* ballEar = Ear(ball->gameObject());
  Frames(2, 0.02);
  ASSERT_EQ(zoneEar->Count(kOnTriggerEnter2D), 1);

  // Switched off: an exit; on again: an enter.
  ball->GetComponent<Collider2D>()->set_enabled(false);
  Frames(1, 0.02);
  EXPECT_EQ(zoneEar->Count(kOnTriggerExit2D), 1);
  EXPECT_EQ(ballEar->Count(kOnTriggerExit2D), 1);
  ball->GetComponent<Collider2D>()->set_enabled(true);
  Frames(1, 0.02);
  EXPECT_EQ(zoneEar->Count(kOnTriggerEnter2D), 2);

  // The zone turns solid under a ball resting on it: the trigger contact
  // ends and a collision begins.
  ball->set_position({0, 2.3f});
  ball->gravityScale = 1;
  Frames(1, 0.02);
  zone->GetComponent<Collider2D>()->isTrigger = false;
  zoneEar->heard.clear();
  RunFor(1);
  EXPECT_EQ(zoneEar->Story().rfind("OnTriggerExit2D Ball, OnCollisionEnter2D Ball", 0), 0u)
      << zoneEar->Story();
  EXPECT_NEAR(ball->position().y, 2.5, 0.05);

  // Destroyed: the ball falls and nobody hears of a collider that is gone.
  zoneEar->heard.clear();
  Destroy(ball->gameObject());
  Frames(2, 0.02);
  EXPECT_EQ(zoneEar->Count(kOnCollisionExit2D), 0);
  EXPECT_EQ(Physics2DWorld::Current().bodyCount(), 0u);
  EXPECT_EQ(Physics2DWorld::Current().fixtureCount(), 1u);
}

class KillZone : public Behaviour {
 public:
  KillZone() { Handle(kOnTriggerEnter2D, &KillZone::OnTriggerEnter2D); }
  void OnTriggerEnter2D(Collider2D* other) {
    ++kills;
    Destroy(other->gameObject());
  }
  int kills = 0;
};

class Thrower : public Behaviour {
 public:
  Thrower() { Handle(kOnTriggerEnter2D, &Thrower::OnTriggerEnter2D); }
  void OnTriggerEnter2D(Collider2D*) { throw std::runtime_error("boom"); }
};

// A handler may destroy what it touched, or throw; the others still hear.
TEST_F(PhysicsContactsTest, HandlersThatDestroyOrThrowLeaveTheRestStanding) {
  GameObject* pit = Box("Pit", {0, 0, 0}, {10, 1}, true);
  pit->AddComponent<Thrower>();
  auto* zone = pit->AddComponent<KillZone>();
  for (int i = 0; i < 3; ++i) Ball("Ball", {-3.0f + 3.0f * static_cast<float>(i), 1.5f, 0});
  RunFor(1);
  EXPECT_EQ(zone->kills, 3);
  EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
  EXPECT_EQ(Physics2DWorld::Current().bodyCount(), 0u);
  EXPECT_EQ(Physics2DWorld::Current().fixtureCount(), 1u);
}

struct BeltCase {
  const char* name;
  bool beltFirst;
  float speed;
};

TEST_F(PhysicsContactsTest, ABeltCarriesWhatLiesOnItAtItsSpeed) {
  const BeltCase cases[] = {
      {"belt made first, to the right", true, 2},
      {"box made first, to the right", false, 2},
      {"belt made first, to the left", true, -1.5f},
      {"box made first, to the left", false, -1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    auto makeBelt = [&] {
      GameObject* belt = Box("Belt", {0, 0, 0}, {40, 1});
      belt->GetComponent<Collider2D>()->usedByEffector = true;
      belt->AddComponent<SurfaceEffector2D>()->speed = c.speed;
    };
    auto makeBox = [&] {
      GameObject* o = Box("Parcel", {0, 1, 0}, {1, 1});
      return o->AddComponent<Rigidbody2D>();
    };
    Rigidbody2D* parcel = nullptr;
    if (c.beltFirst) {
      makeBelt();
      parcel = makeBox();
    } else {
      parcel = makeBox();
      makeBelt();
    }
    RunFor(2);
    EXPECT_NEAR(parcel->velocity().x, c.speed, 0.05);
    EXPECT_NEAR(parcel->position().y, 1, 0.05);
  }
  // Without the effector it is a plain floor.
  RestartWorld();
  GameObject* belt = Box("Belt", {0, 0, 0}, {40, 1});
  belt->GetComponent<Collider2D>()->usedByEffector = true;
  belt->AddComponent<SurfaceEffector2D>()->speed = 3;
  belt->GetComponent<SurfaceEffector2D>()->set_enabled(false);
  Rigidbody2D* parcel = Box("Parcel", {0, 1, 0}, {1, 1})->AddComponent<Rigidbody2D>();
  RunFor(1);
  EXPECT_NEAR(parcel->velocity().x, 0, 1e-3);
}

// A lever turns a belt about, or switches it on, while parcels lie on it.
TEST_F(PhysicsContactsTest, ABeltChangedWhileParcelsLieOnItCarriesThemAtItsNewSpeed) {
  GameObject* belt = Box("Belt", {0, 0, 0}, {40, 1});
  belt->GetComponent<Collider2D>()->usedByEffector = true;
  auto* effector = belt->AddComponent<SurfaceEffector2D>();
  effector->speed = 2;
  effector->set_enabled(false);
  Rigidbody2D* parcel = Box("Parcel", {0, 1, 0}, {1, 1})->AddComponent<Rigidbody2D>();
  RunFor(1);
  ASSERT_NEAR(parcel->velocity().x, 0, 1e-3);
  const struct {
    const char* what;
    bool enabled;
    float speed;
    float expected;
  } steps[] = {{"switched on", true, 2, 2},
               {"turned about", true, -1.5f, -1.5f},
               {"switched off", false, -1.5f, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    effector->set_enabled(step.enabled);
    effector->speed = step.speed;
    RunFor(2);
    EXPECT_NEAR(parcel->velocity().x, step.expected, 0.05);
    EXPECT_NEAR(parcel->position().y, 1, 0.05);
  }
}

}  // namespace
