// The scene kit's pieces: where a child stands, when what is added to a
// hidden child wakes, and a button's box taking the tap dispatcher's
// "Clicked".
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/ui/RaycastHandler.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Counts its own wake-ups and the clicks delivered to it. The click handler is registered inside
// Awake, so a Counter on an object that has not yet been active has no handler and cannot count a
// click.
class Counter : public engine::Behaviour {
 public:
  int awakes = 0;
  int clicks = 0;
  void Awake() override {
    ++awakes;
    Handle(messages::kClicked, &Counter::Clicked);
  }
  void Clicked() { ++clicks; }
};

class SceneKitTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    cam =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    root = GameObject::Create("Root");
    // With the root off the origin, a local place and a world place differ, so a child placed
    // without regard to its parent would fail the position checks.
    root->transform()->set_position({1, 1, 0});
    Frames(1);
  }

  void TapAt(Vector3 p) {
    // The pointer works in screen coordinates, so the world point goes through the rig's camera
    // first. Press and release fall on the same spot, and the frames afterwards let the tap reach
    // its target.
    Vector3 s = cam->WorldToScreenPoint(p);
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }

  GameObject* rig = nullptr;
  engine::Camera* cam = nullptr;
  GameObject* root = nullptr;
};

TEST_F(SceneKitTest, ChildStandsAtItsLocalPlaceUnderEitherFormOfParent) {
  GameObject* byTransform = scene::Child("A", root->transform(), {0.5f, -1, 0});
  GameObject* byObject = scene::Child("B", root, {0, 2, -1});
  for (GameObject* o : {byTransform, byObject}) {
    EXPECT_EQ(o->transform()->parent(), root->transform()) << o->name();
    EXPECT_TRUE(o->activeSelf()) << o->name();
  }
  // The root's place plus the local one: (1, 1, 0) + (0.5, -1, 0) = (1.5, 0, 0), and (1, 1, 0) +
  // (0, 2, -1) = (1, 3, -1).
  EXPECT_EQ(byTransform->transform()->position(), (Vector3{1.5f, 0, 0}));
  EXPECT_EQ(byObject->transform()->position(), (Vector3{1, 3, -1}));
}

TEST_F(SceneKitTest, WhatIsAddedToAHiddenChildWakesWhenItIsShown) {
  GameObject* hidden = scene::Child("Hidden", root->transform(), {}, false);
  auto* counter = hidden->AddComponent<Counter>();
  EXPECT_FALSE(hidden->activeSelf());
  // Adding a component to an inactive object does not run its Awake. SetActive does so at once,
  // with no frame in between.
  EXPECT_EQ(counter->awakes, 0);
  hidden->SetActive(true);
  EXPECT_EQ(counter->awakes, 1);
}

TEST_F(SceneKitTest, ButtonTakesATapOnItsBoxOnlyWhileShown) {
  // Under the root at (1, 1, 0) the centres land at (0, 1, 0) and (2, 1, 0). A box of height 1
  // reaches up to y = 1.5, so the tap at 1.6 misses by 0.1.
  GameObject* shown = scene::Button("Shown", root->transform(), {-1, 0, 0}, {1, 1});
  GameObject* hidden = scene::Button("Hidden", root->transform(), {1, 0, 0}, {1, 1}, false);
  auto* shownClicks = shown->AddComponent<Counter>();
  auto* hiddenClicks = hidden->AddComponent<Counter>();
  EXPECT_EQ(shown->GetComponent<engine::BoxCollider2D>()->size, (engine::Vector2{1, 1}));

  TapAt({0, 1, 0});     // the shown button's centre
  TapAt({0, 1.6f, 0});  // just above its box
  TapAt({2, 1, 0});     // the hidden one's centre
  EXPECT_EQ(shownClicks->clicks, 1);
  EXPECT_EQ(hiddenClicks->clicks, 0);
  hidden->SetActive(true);
  TapAt({2, 1, 0});
  // One, not two: the tap made while the button was hidden is not delivered later.
  EXPECT_EQ(hiddenClicks->clicks, 1);
}

}  // namespace
