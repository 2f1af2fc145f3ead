// Taps become "Clicked" on the object hit; drags and blocked input do not.
#include <gtest/gtest.h>

#include <string>

#include "WorldTest.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/MoveCityFirstTime.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SetSortingOrder.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Feeds pointer presses and releases into the world and counts which objects answer with
// "Clicked", then checks sorting orders and the camera rig in two further fixtures. Counter is the
// probe: Place puts one on an object with a collider, Press turns world points into screen points
// and spreads the gesture over frames, and Clicks reads the tally. Input takes effect when frames
// run, so an expectation has to come after Frames. Several tests also switch static flags that do
// not belong to an object they created, so these are set and cleared by hand.
class Counter : public engine::Behaviour {
 public:
  int clicks = 0;
  // The message name has to match the one sent on a tap. With another name clicks would stay 0,
  // and the tests that expect 0 would pass without proving anything.
  void Awake() override { Handle("Clicked", &Counter::Clicked); }
  void Clicked() { ++clicks; }
};

// rig and cam are plain pointers into the current world. A test that restarts the world has to
// fetch both again before it calls Press, which converts points through cam.
class TapDispatchTest : public testing_support::WorldTest {
 protected:
  // The base class sets up the world first, since the rig is created inside it. The closing frame
  // runs the new rig once before a test adds objects or input.
  void SetUp() override {
    WorldTest::SetUp();
    rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    cam =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    Frames(1);
  }

  // The collider is 1 by 1, so objects placed 2 apart, as in the blocked input test, do not
  // overlap and a tap can reach one without touching the next.
  GameObject* Place(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
    o->transform()->set_position(at);
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    o->AddComponent<Counter>();
    return o;
  }

  // Press at one world point, release at another, in separate frames.
  void Press(Vector3 down, Vector3 up) {
    // Both points are converted before the press, so a camera that moved during the frame in
    // between would not shift the release point.
    Vector3 a = cam->WorldToScreenPoint(down);
    Vector3 b = cam->WorldToScreenPoint(up);
    world().input().PointerDown({a.x, a.y});
    // This frame lets the press be processed on its own before the release arrives.
    Frames(1);
    world().input().PointerUp({b.x, b.y});
    Frames(2);
  }
  void TapAt(Vector3 p) { Press(p, p); }
  int Clicks(GameObject* o) { return o->GetComponent<Counter>()->clicks; }

  GameObject* rig;
  engine::Camera* cam;
};

// dx is the sideways distance in world units between press and release; clicks is how many clicks
// that single gesture should add.
struct MoveCase {
  float dx;
  int clicks;
};

// The limit between tap and drag lies between 0.39 and 0.41 world units. Pressing at -0.2 keeps
// the 0.41 release at 0.21, still over the 1 wide box, so that case fails to click because of the
// distance and not because the pointer left the object.
TEST_F(TapDispatchTest, ShortMoveIsATapAndALongerOneADrag) {
  GameObject* place = Place("Place", {0, 0, 0});
  const MoveCase cases[] = {{0.0f, 1}, {0.2f, 1}, {0.39f, 1}, {0.41f, 0}, {1.0f, 0}};
  for (const auto& c : cases) {
    // The same object serves all rows and its tally keeps growing, so each row compares the
    // difference.
    int before = Clicks(place);
    Press({-0.2f, 0, 0}, {-0.2f + c.dx, 0, 0});
    EXPECT_EQ(Clicks(place) - before, c.clicks) << "moved " << c.dx;
  }
}

TEST_F(TapDispatchTest, PressAndReleaseInOneFrameCountAsATap) {
  GameObject* place = Place("Place", {0, 0, 0});
  Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
  world().input().PointerDown({s.x, s.y});
  Frames(1);
  world().input().PointerUp({s.x, s.y});
  // One frame after the release is enough for the click to arrive; Press runs two.
  Frames(1);
  EXPECT_EQ(Clicks(place), 1);
}

// Both boxes cover the origin, so the sorting order decides: 200 on the button beats 10 on the
// city. The popup has a Counter but no collider, and its 0 shows that a click is not handed up to
// the parent.
TEST_F(TapDispatchTest, OnlyTheFrontObjectIsTappedNotItsParentsOrWhatIsBehind) {
  GameObject* city = Place("CityPlace", {0, 0, 0});
  city->AddComponent<engine::SpriteRenderer>()->sortingOrder = 10;
  GameObject* popup = GameObject::Create("Popup");
  popup->AddComponent<Counter>();
  GameObject* button = Place("Button", {0, 0, 0}, popup);
  button->AddComponent<engine::SpriteRenderer>()->sortingOrder = 200;
  TapAt({0, 0, 0});
  EXPECT_EQ(Clicks(button), 1);
  EXPECT_EQ(Clicks(city), 0);
  EXPECT_EQ(popup->GetComponent<Counter>()->clicks, 0);
  TapAt({3, 3, 0});  // nothing there
  // Still 1: a tap on empty space must not repeat the click on the object hit before.
  EXPECT_EQ(Clicks(button), 1);
}

// One way of blocking input per row. placeDelivered tells whether an ordinary object gets its
// click; the speech and highlighted objects are expected to get theirs in every row. The log is
// checked just for rows whose logLine has at least one character.
struct BlockCase {
  const char* name;
  bool tutorialBlocks;
  bool loadingCover;
  bool coverHiding;
  bool loggingActivity;
  bool placeDelivered;
  const char* logLine;
};

TEST_F(TapDispatchTest, BlockedInputReachesOnlyTheGuideAndTheHighlighted) {
  const BlockCase cases[] = {
      {"free", false, false, false, false, true, ""},
      {"tutorial", true, false, false, false, false, "Is blocked 1"},
      {"loading cover", false, true, false, false, false, "Is blocked 2"},
      {"cover lifting", false, true, true, false, true, ""},
      {"activity report", false, false, false, true, false, "Is blocked 3"},
  };
  for (const auto& c : cases) {
    // Each row starts in a restarted world, so the rig, the camera and the objects are built anew
    // and the click counts start from 0.
    RestartWorld();
    rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    cam =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    GameObject* place = Place("Place", {0, 0, 0});
    GameObject* speech = Place("Speech", {2, 0, 0});
    speech->AddComponent<CharacterSpeech>();
    GameObject* highlighted = Place("Highlighted", {-2, 0, 0});
    auto* highlight = highlighted->AddComponent<TutorialHighlight>();
    GameObject* tutorialObj = GameObject::Create("Tutorial");
    auto* tutorial = tutorialObj->AddComponent<TutorialScript>();
    // The blocking highlight sits on the tutorial object, which has no collider and cannot be
    // tapped itself. The tappable highlight is a second one, so its click has to get through while
    // another entry of the list blocks.
    auto* blocker = tutorialObj->AddComponent<TutorialHighlight>();
    blocker->BlockEverything = c.tutorialBlocks;
    tutorial->TutorialHighlights = {blocker, highlight};
    if (c.loadingCover) GameObject::Create("Cover")->AddComponent<SceneLoadingScript>();
    // Both flags are written in every row, false values too, so that a row does not inherit what
    // the previous one set. With the cover present but IsHiding true, the ordinary object gets its
    // click again.
    SceneLoadingScript::IsHiding() = c.coverHiding;
    TrekvaleManager::LoggingActivity() = c.loggingActivity;
    Frames(1);

    TapAt({0, 0, 0});
    TapAt({2, 0, 0});
    TapAt({-2, 0, 0});
    EXPECT_EQ(Clicks(place), c.placeDelivered ? 1 : 0) << c.name;
    EXPECT_EQ(Clicks(speech), 1) << c.name;
    EXPECT_EQ(Clicks(highlighted), 1) << c.name;
    if (*c.logLine) {
      EXPECT_TRUE(Logged(engine::LogLevel::Info, c.logLine)) << c.name;
    }
  }
}

TEST_F(TapDispatchTest, OverlayTapWhileBlockedPassesOnAndHidesTheHighlights) {
  GameObject* target = GameObject::Create("Target");
  // Listens for "TutorialClicked", not "Clicked", so a forwarded tap cannot be mistaken for a
  // direct one. The target has no collider, which leaves the overlay as the way in.
  struct Forwarded : engine::Behaviour {
    int got = 0;
    void Awake() override { Handle("TutorialClicked", &Forwarded::Got); }
    void Got() { ++got; }
  };
  auto* forwarded = target->AddComponent<Forwarded>();
  auto* highlight = target->AddComponent<TutorialHighlight>();
  highlight->BlockEverything = true;
  GameObject* overlayVisual = GameObject::Create("OverlayVisual");
  highlight->Overlay = overlayVisual;
  // The object that takes the tap and the visual that gets hidden are separate: the first counts
  // the click, the second is checked for being inactive.
  GameObject* overlay = Place("Overlay", {0, 0, 0});
  overlay->AddComponent<TutorialHighlightOverlay>()->FollowObject = target;
  GameObject::Create("Tutorial")->AddComponent<TutorialScript>()->TutorialHighlights = {highlight};
  Frames(1);
  TapAt({0, 0, 0});
  EXPECT_EQ(Clicks(overlay), 1);
  EXPECT_EQ(forwarded->got, 1);
  EXPECT_FALSE(overlayVisual->activeSelf());
}

TEST_F(TapDispatchTest, NothingIsTappedWhileTheFirstVisitMoveRuns) {
  GameObject* place = Place("Place", {0, 0, 0});
  MoveCityFirstTime::IsMoving() = true;
  TapAt({0, 0, 0});
  // The flag is static and would outlast the objects of this test, so it is cleared once the tap
  // is done.
  MoveCityFirstTime::IsMoving() = false;
  EXPECT_EQ(Clicks(place), 0);
}

class SortingOrderTest : public testing_support::WorldTest {};

TEST_F(SortingOrderTest, RaisesNeverLowersAndSpreadsDownOneLevelPerFrame) {
  GameObject* root = GameObject::Create("Root");
  auto* rootSprite = root->AddComponent<engine::SpriteRenderer>();
  rootSprite->sortingOrder = 250;
  GameObject* child = GameObject::Create("Child", root->transform());
  auto* childSprite = child->AddComponent<engine::SpriteRenderer>();
  GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
  auto* grandSprite = grandchild->AddComponent<engine::SpriteRenderer>();
  GameObject* ignored = GameObject::Create("Ignored", root->transform());
  auto* ignoredSprite = ignored->AddComponent<engine::SpriteRenderer>();
  ignoredSprite->sortingOrder = 5;
  auto* s = root->AddComponent<SetSortingOrder>();
  s->sortingOrder = 200;
  // The ignored sprite has order 5, below 200, so without this list it would be raised like its
  // sibling.
  s->IgnoreList = {ignored};
  // After frame 1 the root still has 250, since 200 would lower it. Frame 2 raises the child to
  // 200 while the grandchild is at 0, and frame 3 reaches the grandchild.
  Frames(1);
  EXPECT_EQ(rootSprite->sortingOrder, 250);
  Frames(1);
  EXPECT_EQ(childSprite->sortingOrder, 200);
  EXPECT_EQ(grandSprite->sortingOrder, 0);
  Frames(1);
  EXPECT_EQ(grandSprite->sortingOrder, 200);
  EXPECT_EQ(ignoredSprite->sortingOrder, 5);
}

TEST_F(SortingOrderTest, IncreasingGivesEachLevelOneMore) {
  GameObject* a = GameObject::Create("A");
  auto* sa = a->AddComponent<engine::SpriteRenderer>();
  GameObject* b = GameObject::Create("B", a->transform());
  auto* sb = b->AddComponent<engine::SpriteRenderer>();
  GameObject* c = GameObject::Create("C", b->transform());
  auto* sc = c->AddComponent<engine::SpriteRenderer>();
  // The component sits on the top object alone; its children get 10 + 1 = 11 and 10 + 2 = 12 from
  // their depth. Four frames leave time for the value to travel down the three levels.
  a->AddComponent<SetSortingOrderIncreasing>()->sortingOrder = 10;
  Frames(4);
  EXPECT_EQ(sa->sortingOrder, 10);
  EXPECT_EQ(sb->sortingOrder, 11);
  EXPECT_EQ(sc->sortingOrder, 12);
}

class CameraRigTest : public testing_support::WorldTest {};

TEST_F(CameraRigTest, ANewScenesRigReplacesTheOldOne) {
  engine::SceneManager::Register("One", [](engine::Scene&) { CameraHandler::BuildRig(); });
  engine::SceneManager::Register("Two", [](engine::Scene&) { CameraHandler::BuildRig(); });
  engine::SceneManager::LoadScene("One");
  Frames(1);
  GameObject* first = GameObject::Find("Cameras");
  ASSERT_NE(first, nullptr);
  engine::SceneManager::LoadScene("Two");
  // Both scenes build a rig. The frames give the old one time to go, so the search below must find
  // exactly one.
  Frames(2);
  auto rigs = engine::FindObjectsOfType<CameraHandler>();
  ASSERT_EQ(rigs.size(), 1u);
  // Just the address of first is compared; the object behind it has been replaced and must not be
  // read.
  EXPECT_NE(rigs[0]->gameObject(), first);
  EXPECT_EQ(rigs[0]->gameObject()->name(), "Cameras");

  GameObject* root = GameObject::Create("Root");
  GameObject* deep = GameObject::Create("Deep", root->transform());
  // The lookup gives the same handler for a top-level object and for a nested one.
  EXPECT_EQ(CameraHandler::Instance(root), rigs[0]);
  EXPECT_EQ(CameraHandler::Instance(deep), rigs[0]);
}

TEST_F(CameraRigTest, ZoomClampsToTheCityAndResetReturnsHome) {
  GameObject* rigObj = CameraHandler::BuildRig();
  auto* rig = rigObj->GetComponent<CameraHandler>();
  engine::Camera* ortho = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  // The zoom target has z = 0, but the camera has to keep its own depth, so z is remembered for
  // the check below.
  float z = ortho->transform()->position().z;
  // The point (5, -4) lies outside what size 3 allows, so the camera should stop at (2.65, -2.8).
  // It is still moving after 1 s and has arrived after 2.5 s.
  rig->ZoomToPoint(CameraHandlerCameraType::OrthographicCamera, {5, -4, 0}, 3, true);
  RunFor(1.0);
  EXPECT_GT(ortho->transform()->position().x, 0.1f);  // on its way
  RunFor(1.5);
  EXPECT_FLOAT_EQ(ortho->transform()->position().x, 2.65f);
  EXPECT_FLOAT_EQ(ortho->transform()->position().y, -2.8f);
  EXPECT_FLOAT_EQ(ortho->transform()->position().z, z);
  EXPECT_FLOAT_EQ(ortho->orthographicSize, 3);

  engine::Camera* persp = rig->GetCamera(CameraHandlerCameraType::PerspectiveCamera);
  persp->transform()->set_position({1, 2, -10});
  persp->orthographicSize = 7;
  // Both resets start before time runs, so they play side by side. The perspective camera goes
  // back to x = y = 0 but keeps its orthographicSize of 7, while the other camera returns to size
  // 5.
  rig->ResetZoom(CameraHandlerCameraType::PerspectiveCamera);
  rig->ResetZoom(CameraHandlerCameraType::OrthographicCamera);
  RunFor(2.5);
  EXPECT_NEAR(persp->transform()->position().x, 0, 1e-4);
  EXPECT_NEAR(persp->transform()->position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(persp->orthographicSize, 7);
  EXPECT_NEAR(ortho->orthographicSize, 5, 1e-4);
}

}  // namespace
