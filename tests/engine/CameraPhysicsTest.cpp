// Screen, viewport and world conversions, and the 2D queries taps use.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

using namespace engine;

namespace {

// Each test starts with a 1000 by 2000 screen and a camera at z = −10, so screen point (500, 1000)
// looks at the world origin and the plane z = 0 lies 10 units in front.
class CameraPhysicsTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, as the lines after it already use the world.
    WorldTest::SetUp();
    world().device().screenWidth = 1000;
    world().device().screenHeight = 2000;
    GameObject* o = GameObject::Create("Main Camera");
    o->set_tag("MainCamera");
    o->transform()->set_position({0, 0, -10});
    cam = o->AddComponent<Camera>();
  }
  Camera* cam;
};

// screen.z is the distance in front of the camera, not a pixel: with the camera at −10, a z of 5
// gives world z −5.
struct ScreenCase {
  Vector3 screen;
  Vector3 world;
};

TEST_F(CameraPhysicsTest, OrthographicScreenToWorldAndBack) {
  ASSERT_EQ(Camera::main(), cam);
  cam->orthographicSize = 5;  // 10 units tall, 5 wide on a 1:2 screen
  // The last case worked out: 750 of 1000 is a quarter of the width right of centre, 0.25 · 5 =
  // 1.25, and 1500 of 2000 gives 0.25 · 10 = 2.5.
  const ScreenCase cases[] = {
      {{500, 1000, 10}, {0, 0, 0}},
      {{0, 0, 10}, {-2.5f, -5, 0}},
      {{1000, 2000, 10}, {2.5f, 5, 0}},
      {{750, 1500, 5}, {1.25f, 2.5f, -5}},
  };
  for (const auto& c : cases) {
    Vector3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    // The way back is checked in pixels, 200 to the unit here, hence the wider tolerance.
    Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
  EXPECT_NEAR(cam->ScreenToViewportPoint({250, 500, 0}).x, 0.25f, 1e-6);
}

TEST_F(CameraPhysicsTest, PerspectiveRayPassesThroughTheScreenPoint) {
  cam->orthographic = false;
  cam->fieldOfView = 90;  // half height equals distance
  Ray r = cam->ScreenPointToRay({1000, 2000, 0});
  // At 10 units in front (z = 0) the top right corner is (5, 10).
  float t = (0 - r.origin.z) / r.direction.z;
  // t scales the ray to reach z = 0, so the result doesn't depend on where along the ray its
  // origin lies.
  Vector3 p = r.GetPoint(t);
  EXPECT_NEAR(p.x, 5, 1e-3);
  EXPECT_NEAR(p.y, 10, 1e-3);
}

// The three colliders lie 15, 11 and 10 units from the camera. The ignored one is nearest and
// would win if the default layers let it in.
TEST_F(CameraPhysicsTest, TapRayFindsTheFrontColliderOnItsLayers) {
  GameObject* back = GameObject::Create("Back");
  back->transform()->set_position({0, 0, 5});
  back->AddComponent<BoxCollider2D>()->size = {4, 4};
  GameObject* front = GameObject::Create("Front");
  front->transform()->set_position({0, 0, 1});
  front->AddComponent<CircleCollider2D>()->radius = 1;
  GameObject* ignored = GameObject::Create("Ignored");
  ignored->set_layer(kIgnoreRaycastLayer);
  ignored->AddComponent<BoxCollider2D>()->size = {10, 10};

  Ray center = cam->ScreenPointToRay({500, 1000, 0});
  EXPECT_EQ(Physics2D::GetRayIntersection(center).collider->gameObject(), front);
  // Outside the circle, inside the box.
  Vector3 screen = cam->WorldToScreenPoint({1.5f, 1.5f, 0});
  // (1.5, 1.5) is about 2.12 from the centre, beyond the circle's radius of 1 but within the box's
  // half size of 2.
  EXPECT_EQ(Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen)).collider->gameObject(),
            back);
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(center).size(), 2u);

  front->SetActive(false);
  EXPECT_EQ(Physics2D::GetRayIntersection(center).collider->gameObject(), back);
  back->GetComponent<BoxCollider2D>()->set_enabled(false);
  // The ignored box still lies on this ray, so an empty hit shows that its layer is left out even
  // with nothing else there.
  EXPECT_FALSE(Physics2D::GetRayIntersection(center));
  // The mask ~0 has every layer bit set, which brings the ignored box back in.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0)->gameObject(), ignored);
}

struct PointCase {
  Vector2 p;
  bool box;
  bool circle;
};

TEST_F(CameraPhysicsTest, PointQueriesFollowPlacementScaleAndRotation) {
  GameObject* b = GameObject::Create("Box");
  b->transform()->set_position({10, 0, 0});
  // The scale acts along the box's own x axis before the turn: 2 · 2 = 4 units, which the 90
  // degrees then stand upright.
  b->transform()->set_localScale({2, 1, 1});
  b->transform()->set_localEulerAngles({0, 0, 90});
  auto* box = b->AddComponent<BoxCollider2D>();
  box->size = {2, 1};  // 4 by 1 scaled, turned upright: 1 wide, 4 tall
  GameObject* c = GameObject::Create("Circle");
  auto* circle = c->AddComponent<CircleCollider2D>();
  // The radius stays at its default. Measured from the shifted centre (0, 1), the two circle
  // points are 0.4 and 0.6 away, one inside and one outside.
  circle->offset = {0, 1};
  const PointCase cases[] = {
      {{10, 1.9f}, true, false}, {{11.9f, 0}, false, false}, {{10.4f, 0}, true, false},
      {{0, 1.4f}, false, true},  {{0, 0.4f}, false, false},
  };
  for (const auto& pc : cases) {
    EXPECT_EQ(box->OverlapPoint(pc.p), pc.box) << pc.p.x << "," << pc.p.y;
    EXPECT_EQ(circle->OverlapPoint(pc.p), pc.circle) << pc.p.x << "," << pc.p.y;
  }
}

TEST_F(CameraPhysicsTest, RaycastHitsTheNearestColliderWithItsNormal) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->set_position({5, 0, 0});
  // The near face is at x = 5 − 1 = 4, which gives the distance below and explains why a ray of
  // length 3 falls short.
  wall->AddComponent<BoxCollider2D>()->size = {2, 10};
  GameObject* far = GameObject::Create("Far");
  far->transform()->set_position({20, 0, 0});
  far->AddComponent<CircleCollider2D>();
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), wall);
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3));
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

class FreshWorldTest : public testing_support::WorldTest {};

// What one world sets, or how many objects it made, never reaches the next.
TEST_F(FreshWorldTest, QuerySettingsAndObjectIdsStartOverInEachWorld) {
  // The id of the first object made in each round; both must come out equal.
  int firstIds[2] = {0, 0};
  for (int round = 0; round < 2; ++round) {
    if (round > 0) RestartWorld();
    EXPECT_TRUE(Physics2D::queriesHitTriggers()) << "round " << round;
    GameObject* zone = GameObject::Create("Zone");
    firstIds[round] = zone->GetInstanceID();
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), trigger) << "round " << round;
    // Switched off after the hit, so the next round can tell a fresh setting from one carried
    // over.
    Physics2D::set_queriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "round " << round;
    // These extra objects move the id count on, so a count that survived the restart would give
    // the second zone another id.
    for (int i = 0; i < 5; ++i) GameObject::Create("More")->AddComponent<CircleCollider2D>();
  }
  EXPECT_GT(firstIds[0], 0);
  EXPECT_EQ(firstIds[1], firstIds[0]);
}

TEST_F(CameraPhysicsTest, InjectedPressIsSeenDownForOneFrameThenUp) {
  // Everything is queued before a single frame runs. Press and release still show up in separate
  // frames, so a quick tap isn't lost.
  auto& in = world().input();
  in.PressBack();
  in.PointerDown({100, 200});
  in.PointerUp({100, 200});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 200);
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // One touch event is played per frame: begin, move, end, and on the fourth frame the touch is
  // gone.
  in.TouchBegin(0, {10, 10});
  in.TouchMove(0, {30, 10});
  in.TouchEnd(0, {30, 10});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
