// Contacts of 3D colliders on Bullet: collision messages with the other
// object, trigger areas (ghost objects) entered and left once each,
// colliders switched off or destroyed mid-contact, and rays through a
// perspective camera's screen points.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Physics3D.h"
#include "engine/Physics3DWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

// Hears the four messages by name, as game code does.
class Recorder : public Behaviour {
 public:
  Recorder() {
    Handle(kOnTriggerEnter, &Recorder::TriggerEnter);
    Handle(kOnTriggerExit, &Recorder::TriggerExit);
    Handle(kOnCollisionEnter, &Recorder::CollisionEnter);
    Handle(kOnCollisionExit, &Recorder::CollisionExit);
  }
  void TriggerEnter(Collider* other) { Add(kOnTriggerEnter, other->gameObject()); }
  void TriggerExit(Collider* other) { Add(kOnTriggerExit, other->gameObject()); }
  void CollisionEnter(const Collision& c) { Add(kOnCollisionEnter, c.gameObject); }
  void CollisionExit(const Collision& c) { Add(kOnCollisionExit, c.gameObject); }
  std::string Story() const {
    std::string out;
    for (const std::string& line : heard) out += (out.empty() ? "" : ", ") + line;
    return out;
  }
  std::vector<std::string> heard;

 private:
  void Add(const char* message, GameObject* other) {
    heard.push_back(std::string(message) + " " + (other ? other->name() : "null"));
  }
};

class Physics3DContactsTest : public testing_support::WorldTest {
 protected:
  GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  GameObject* Ball(const char* name, Vector3 at, float radius = 0.5f) {
    GameObject* o = GameObject::Create(name);
    o->transform()->set_position(at);
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Rigidbody>();
    return o;
  }
};

TEST_F(Physics3DContactsTest, CollisionEnterNamesTheOtherObjectOnBothSides) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("Ball", {0, 1, 0});
  auto* heardByFloor = floor->AddComponent<Recorder>();
  auto* heardByBall = ball->AddComponent<Recorder>();
  Frames(60, kStep);
  EXPECT_EQ(heardByBall->Story(), "OnCollisionEnter Floor");
  EXPECT_EQ(heardByFloor->Story(), "OnCollisionEnter Ball");
  // Lifted off the floor, the contact ends once.
  ball->transform()->set_position({0, 5, 0});
  Frames(2, kStep);
  EXPECT_EQ(heardByBall->Story(), "OnCollisionEnter Floor, OnCollisionExit Floor");
}

TEST_F(Physics3DContactsTest, ChildColliderOfABodyReportsAsItselfAndToTheBody) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->set_position({0, 2, 0});
  cart->AddComponent<Rigidbody>();
  auto* heardByCart = cart->AddComponent<Recorder>();
  GameObject* wheel = GameObject::Create("Wheel", cart->transform());
  wheel->transform()->set_localPosition({0, -1, 0});
  wheel->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* heardByWheel = wheel->AddComponent<Recorder>();
  Frames(80, kStep);
  EXPECT_EQ(heardByWheel->Story(), "OnCollisionEnter Floor");
  EXPECT_EQ(heardByCart->Story(), "OnCollisionEnter Floor");
  // The wheel is part of the cart's shape: the cart rests on it.
  EXPECT_NEAR(cart->transform()->position().y, 1.25f, 0.05f);
}

// Contacts that end and begin in the same step among others that go on:
// each is told once, however the pairs' order shifts from step to step.
TEST_F(Physics3DContactsTest, ContactsBeginAndEndAmongOthersThatGoOn) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 10});
  std::vector<GameObject*> balls;
  std::vector<Recorder*> heard;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Ball" + std::to_string(i);
    balls.push_back(Ball(name.c_str(), {-8.0f + 4.0f * static_cast<float>(i), 1, 0}));
    heard.push_back(balls.back()->AddComponent<Recorder>());
  }
  // The last one waits in the air.
  balls[4]->transform()->set_position({8, 50, 0});
  balls[4]->GetComponent<Rigidbody>()->useGravity = false;
  Frames(60, kStep);
  // One lifted off, the waiting one set down on the floor, in one frame.
  balls[1]->transform()->set_position({-4, 5, 0});
  balls[4]->transform()->set_position({8, 0.5f, 0});
  balls[4]->GetComponent<Rigidbody>()->useGravity = true;
  Frames(2, kStep);
  // Then another put away, while the first is still falling back.
  balls[3]->transform()->set_position({4, 50, 0});
  balls[3]->GetComponent<Rigidbody>()->useGravity = false;
  Frames(80, kStep);
  const char* const want[] = {
      "OnCollisionEnter Floor",
      "OnCollisionEnter Floor, OnCollisionExit Floor, OnCollisionEnter Floor",
      "OnCollisionEnter Floor",
      "OnCollisionEnter Floor, OnCollisionExit Floor",
      "OnCollisionEnter Floor",
  };
  for (size_t i = 0; i < balls.size(); ++i)
    EXPECT_EQ(heard[i]->Story(), want[i]) << balls[i]->name();
}

// A heap whose pairs come and go among many that go on, while Bullet's
// manifolds shift places from step to step: each pair is told of in turn
// (an enter, then its exit), and once all are apart every enter has had
// its exit.
TEST_F(Physics3DContactsTest, AHeapTellsEachPairInTurnWhilePairsComeAndGo) {
  class Turns : public Behaviour {
   public:
    Turns() {
      Handle(kOnCollisionEnter, &Turns::Enter);
      Handle(kOnCollisionExit, &Turns::Exit);
    }
    void Enter(const Collision& c) {
      ++enters;
      if (touching[c.gameObject]++ != 0) ++outOfTurn;
    }
    void Exit(const Collision& c) {
      if (--touching[c.gameObject] != 0) ++outOfTurn;
    }
    std::map<GameObject*, int> touching;
    int enters = 0;
    int outOfTurn = 0;
  };
  std::vector<Turns*> heard{Box("Floor", {0, -0.5f, 0}, {40, 1, 40})->AddComponent<Turns>()};
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 48; ++i) {
    const Vector3 at{-1.2f + 0.8f * static_cast<float>(i % 4),
                     1 + 0.8f * static_cast<float>(i / 16),
                     -1.2f + 0.8f * static_cast<float>((i / 4) % 4)};
    GameObject* o = i % 2 ? Box("Cube", at, {0.6f, 0.6f, 0.6f}) : Ball("Ball", at, 0.35f);
    if (i % 2) o->AddComponent<Rigidbody>();
    bodies.push_back(o);
    heard.push_back(o->AddComponent<Turns>());
  }
  // One lifted out of the heap every few frames falls back onto it later.
  for (int frame = 0; frame < 240; ++frame) {
    if (frame >= 30 && frame % 4 == 0) {
      GameObject* o = bodies[static_cast<size_t>(frame * 7) % bodies.size()];
      o->transform()->set_position({0, 6, 0});
      o->GetComponent<Rigidbody>()->set_velocity({0, 0, 0});
    }
    Frames(1, kStep);
  }
  // All apart, in the air.
  for (size_t i = 0; i < bodies.size(); ++i) {
    bodies[i]->transform()->set_position({5.0f * static_cast<float>(i), 30, 0});
    auto* body = bodies[i]->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->set_velocity({0, 0, 0});
  }
  Frames(2, kStep);
  int enters = 0;
  for (const Turns* t : heard) {
    enters += t->enters;
    EXPECT_EQ(t->outOfTurn, 0);
    for (const auto& [other, count] : t->touching) EXPECT_EQ(count, 0) << other->name();
  }
  EXPECT_GT(enters, 400);  // enough pairs came and went to shift the manifolds
}

struct TriggerCase {
  const char* name;
  bool areaOnBody;       // the trigger rides on a falling body, through a resting one
  bool areaMovedByCode;  // the trigger has no body and code sweeps it past a body
};

class TriggerTest : public Physics3DContactsTest,
                    public testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, EnteredAndLeftOnceEach) {
  const TriggerCase c = GetParam();
  GameObject* area;
  GameObject* visitor;
  if (c.areaOnBody) {
    area = Box("Area", {0, 6, 0}, {1, 1, 1}, true);
    area->AddComponent<Rigidbody>();
    visitor = Box("Visitor", {0, 0, 0}, {1, 1, 1});
    visitor->AddComponent<Rigidbody>()->isKinematic = true;
  } else if (c.areaMovedByCode) {
    area = Box("Area", {-5, 0, 0}, {1, 1, 1}, true);
    visitor = Ball("Visitor", {0, 0, 0});
    visitor->GetComponent<Rigidbody>()->useGravity = false;
  } else {
    area = Box("Area", {0, 0, 0}, {2, 1, 2}, true);
    visitor = Ball("Visitor", {0, 6, 0});
  }
  auto* heardByArea = area->AddComponent<Recorder>();
  auto* heardByVisitor = visitor->AddComponent<Recorder>();
  for (int i = 0; i < 120; ++i) {
    if (c.areaMovedByCode) area->transform()->Translate({0.1f, 0, 0});
    Frames(1, kStep);
  }
  EXPECT_EQ(heardByArea->Story(), "OnTriggerEnter Visitor, OnTriggerExit Visitor") << c.name;
  EXPECT_EQ(heardByVisitor->Story(), "OnTriggerEnter Area, OnTriggerExit Area") << c.name;
  // A trigger pushes nothing.
  if (!c.areaOnBody && !c.areaMovedByCode) {
    EXPECT_LT(visitor->transform()->position().y, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, TriggerTest,
                         testing::Values(TriggerCase{"body falls through", false, false},
                                         TriggerCase{"area rides a body", true, false},
                                         TriggerCase{"area moved by code", false, true}));

TEST_F(Physics3DContactsTest, TriggerSwitchedOffMidOverlapEndsItWithOneExit) {
  GameObject* area = Box("Area", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->useGravity = false;
  auto* heardByBall = ball->AddComponent<Recorder>();
  Frames(3, kStep);
  area->GetComponent<BoxCollider>()->set_enabled(false);
  Frames(3, kStep);
  EXPECT_EQ(heardByBall->Story(), "OnTriggerEnter Area, OnTriggerExit Area");
  // On again while the ball is inside: it enters again, once.
  area->GetComponent<BoxCollider>()->set_enabled(true);
  Frames(3, kStep);
  EXPECT_EQ(heardByBall->Story(), "OnTriggerEnter Area, OnTriggerExit Area, OnTriggerEnter Area");
}

TEST_F(Physics3DContactsTest, DestroyedMidContactSendsNothingAndLeavesTheWorld) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* area = Box("Area", {0, 0.5f, 0}, {4, 1, 4}, true);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  auto* heardByFloor = floor->AddComponent<Recorder>();
  auto* heardByArea = area->AddComponent<Recorder>();
  Frames(10, kStep);
  ASSERT_EQ(heardByFloor->Story(), "OnCollisionEnter Ball");
  ASSERT_EQ(heardByArea->Story(), "OnTriggerEnter Ball");
  Destroy(ball);
  Frames(5, kStep);
  EXPECT_EQ(heardByFloor->Story(), "OnCollisionEnter Ball");
  EXPECT_EQ(heardByArea->Story(), "OnTriggerEnter Ball");
  EXPECT_EQ(Physics3DWorld::Current().objectCount(), 2);
  Destroy(floor);
  Destroy(area);
  Frames(1, kStep);
  EXPECT_EQ(Physics3DWorld::Current().objectCount(), 0);
}

TEST_F(Physics3DContactsTest, ReceiverDestroyingWhatItHitsMidMessagesIsSafe) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  class Breaker : public Behaviour {
   public:
    Breaker() { Handle(kOnCollisionEnter, &Breaker::Hit); }
    void Hit(const Collision& c) { DestroyImmediate(c.gameObject); }
  };
  for (int i = 0; i < 5; ++i) Ball("Ball", {static_cast<float>(i) * 1.5f - 3, 1, 0});
  // Both floors hear of each ball in one step; the first takes it away.
  Box("Floor2", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<Breaker>();
  auto* heard = Box("Floor3", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<Recorder>();
  Frames(60, kStep);
  EXPECT_EQ(Physics3DWorld::Current().bodyCount(), 0u);
  EXPECT_EQ(Physics3DWorld::Current().objectCount(), 3);
  EXPECT_LE(heard->heard.size(), 5u);
}

struct RayCase {
  const char* name;
  Vector3 aimAt;      // a world point whose screen point the ray goes through
  const char* first;  // the collider's object hit first, "" for none
  bool hitTriggers = true;
};

class CameraRayTest : public Physics3DContactsTest, public testing::WithParamInterface<RayCase> {};

TEST_P(CameraRayTest, ScreenPointRayHitsTheFirstColliderOnIt) {
  const RayCase c = GetParam();
  GameObject* eye = GameObject::Create("Camera");
  eye->transform()->set_position({0, 1, -10});
  auto* cam = eye->AddComponent<Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 60;
  Ball("Ball", {0, 0, 0});
  Box("Keeper", {3, 0, 5}, {1, 2, 1});
  Box("Goal", {0, 0, 10}, {12, 6, 1}, true);  // a trigger behind both
  GameObject* hidden = Box("Hidden", {-3, 0, 0}, {1, 1, 1});
  hidden->set_layer(kIgnoreRaycastLayer);
  Frames(1, kStep);
  Physics::set_queriesHitTriggers(c.hitTriggers);
  const Vector3 screen = cam->WorldToScreenPoint(c.aimAt);
  RaycastHit hit;
  const Ray ray = cam->ScreenPointToRay(screen);
  const bool found = Physics::Raycast(ray, hit);
  const std::string name = found ? hit.collider->gameObject()->name() : "";
  EXPECT_EQ(name, c.first) << c.name;
  if (found) {
    // The hit lies on the ray, at its distance from the ray's origin.
    EXPECT_NEAR(glm::length(hit.point - ray.GetPoint(hit.distance)), 0, 1e-3f);
    EXPECT_GT(hit.distance, 0);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, CameraRayTest,
    testing::Values(RayCase{"ball", {0, 0, 0}, "Ball"},
                    RayCase{"ball's rim", {0.45f, 0, -0.1f}, "Ball"},
                    RayCase{"keeper", {3, 0.5f, 5}, "Keeper"},
                    RayCase{"past both, into the goal", {-2, 2, 10}, "Goal"},
                    RayCase{"goal ignored", {-2, 2, 10}, "", false},
                    RayCase{"ignored layer, then the goal", {-3, 0, 0}, "Goal"},
                    RayCase{"sky", {0, 30, 10}, ""}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::to_string(info.index); });

TEST_F(Physics3DContactsTest, RayHitsWhatWasPlacedThisFrameBeforeAnyStep) {
  GameObject* eye = GameObject::Create("Camera");
  auto* cam = eye->AddComponent<Camera>();
  cam->orthographic = false;
  GameObject* ball = Ball("Ball", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(cam->WorldToScreenPoint({0, 0, 5})), hit));
  EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
  ball->transform()->set_position({0, 3, 5});
  EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay(cam->WorldToScreenPoint({0, 0, 5})), hit));
}

}  // namespace
