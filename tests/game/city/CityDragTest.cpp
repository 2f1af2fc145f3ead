// Looking around the city: the picture follows one finger or two within
// its edges, switching between them without a jump; presses outside the
// drag area, a barred drag, places, walkers, the event page and popups stop
// it; the pinch's zoom widens the range; and the built city wires it all.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "GameTest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityCamera.h"
#include "game/city/CityDragController.h"
#include "game/city/CityPinchController.h"
#include "game/city/CityPlaces.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/events/EventPage.h"
#include "game/startup/GameContent.h"
#include "game/ui/CityHUD.h"
#include "game/ui/MoveCityFirstTime.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kPopup = "DragTestPopup";
// The default screen (1080 x 1920) through an orthographic size of 5 shows
// half a width of 2.8125 and half a height of 5.
constexpr float kHalfWidth = 2.8125f;
constexpr float kHalfHeight = 5;
constexpr Vector2 kLargePicture{8.4f, 12.8f};

class CityDragTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    engine::SceneManager::Register(
        kPopup, [](engine::Scene&) { GameObject::Create(kPopup)->AddComponent<Popup>(); });
    CameraHandler::BuildRig();
  }

  // The picture at the origin and the controller with a drag area of
  // `area` around it.
  void Build(Vector2 picture, Vector2 area = {20, 20}, Vector3 pictureAt = {0, 0, 0}) {
    picture_ = GameObject::Create("Picture");
    picture_->transform()->set_localPosition(pictureAt);
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = static_cast<int>(std::lround(picture.x * 100));
    texture->height = static_cast<int>(std::lround(picture.y * 100));
    picture_->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"City", texture});
    // A place on the picture has a sprite of its own; the picture's bounds
    // the drag.
    GameObject* place = GameObject::Create("Place", picture_->transform());
    place->AddComponent<engine::SpriteRenderer>();

    GameObject* o = GameObject::Create("Drag");
    o->AddComponent<engine::BoxCollider2D>()->size = area;
    drag_ = o->AddComponent<CityDragController>();
    drag_->DragObject = picture_;
    Frames(1);
  }

  static Vector2 Screen(Vector2 world) {
    Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Press(Vector2 world) {
    pointer_ = world;
    world_->input().PointerDown(Screen(world));
    Frames(1);
  }
  // Moves the pointer by `by` in `steps` frames.
  void MoveBy(Vector2 by, int steps = 3) {
    for (int i = 0; i < steps; ++i) {
      pointer_ += by / static_cast<float>(steps);
      world_->input().PointerMove(Screen(pointer_));
      Frames(1);
    }
  }
  void Release() {
    world_->input().PointerUp(Screen(pointer_));
    Frames(1);
  }
  Vector3 At() const { return picture_->transform()->position(); }

  GameObject* picture_ = nullptr;
  CityDragController* drag_ = nullptr;
  Vector2 pointer_{0, 0};
};

struct LimitCase {
  const char* name;
  Vector2 picture;
  Vector3 start;
  Vector2 dragBy;
  Vector2 expected;
};

// Overhang of the large picture: 4.2 - 2.8125 across, 6.4 - 5 up and down.
const LimitCase kLimitCases[] = {
    {"follows the finger", kLargePicture, {0, 0, 0}, {0.5f, 0.3f}, {0.5f, 0.3f}},
    {"stops at the edges", kLargePicture, {0, 0, 0}, {3, -3}, {4.2f - kHalfWidth, -1.4f}},
    {"stops at the other edges", kLargePicture, {0, 0, 0}, {-3, 3}, {kHalfWidth - 4.2f, 1.4f}},
    // 10.1 high overhangs by 0.05: y is held at 0, from wherever it was.
    {"a barely taller picture holds y at 0", {8.4f, 10.1f}, {0, 0.3f, 0}, {0.5f, 0.8f}, {0.5f, 0}},
    // 5.7 wide overhangs by 0.0375.
    {"a picture as wide as the view holds x at 0", {5.7f, 12.8f}, {0, 0, 0}, {1, 0.5f}, {0, 0.5f}},
    // 10.4 overhangs by 0.2, which is more than the 0.1 that counts as none.
    {"a small overhang still moves", {8.4f, 10.4f}, {0, 0, 0}, {0, 1}, {0, 0.2f}},
};

TEST_F(CityDragTest, ThePictureFollowsTheFingerWithinItsEdges) {
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.name);
    Build(c.picture, {20, 20}, c.start);
    Press({0.2f, -0.1f});
    EXPECT_TRUE(drag_->mouseDown);
    MoveBy(c.dragBy);
    EXPECT_NEAR(At().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(At().y, c.expected.y, 1e-4f);
    EXPECT_EQ(At().z, c.start.z);
    // No inertia: the picture stays where the finger left it.
    Release();
    const Vector3 left = At();
    MoveBy({1, 1});
    EXPECT_EQ(At(), left);
    engine::Destroy(picture_);
    engine::Destroy(drag_->gameObject());
    Frames(1);
  }
}

TEST_F(CityDragTest, OnlyAPressInsideTheDragAreaStartsADrag) {
  Build(kLargePicture, {2, 2});
  Press({1.5f, 1.5f});
  MoveBy({-1, -1});
  EXPECT_FALSE(drag_->mouseDown);
  EXPECT_EQ(At(), Vector3(0, 0, 0));
  Release();

  Press({0.5f, 0.5f});
  MoveBy({-1, -1});
  EXPECT_NEAR(At().x, -1, 1e-4f);
  EXPECT_NEAR(At().y, -1, 1e-4f);
}

TEST_F(CityDragTest, ABarredDragStartsNoNewDragButLetsOneUnderWayGoOn) {
  Build(kLargePicture);
  Press({0, 0});
  drag_->canDrag = false;
  MoveBy({0.6f, 0});
  EXPECT_NEAR(At().x, 0.6f, 1e-4f) << "the drag under way stopped";
  Release();

  Press({0, 0});
  MoveBy({-0.6f, 0});
  EXPECT_FALSE(drag_->mouseDown);
  EXPECT_NEAR(At().x, 0.6f, 1e-4f);
}

struct Interruption {
  const char* name;
  std::function<void(bool)> set;
};

TEST_F(CityDragTest, PlacesWalkersTheEventPageAndPopupsEndADrag) {
  const Interruption cases[] = {
      {"a place pressed", [](bool on) { PinPointScript::MouseDown() = on; }},
      {"a walker pressed", [](bool on) { WalkingPersonScript::MouseDown() = on; }},
      {"the event page", [](bool on) { EventPage::Showing() = on; }},
      {"a popup",
       [](bool on) {
         PopupsManager* stack = PopupsManager::Instance();
         if (on)
           stack->ShowPopup(kPopup, true, false, false, true);
         else
           stack->CloseAllPopups();
       }},
  };
  Build(kLargePicture);
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.name);
    picture_->transform()->set_position({0, 0, 0});
    Press({0, 0});
    MoveBy({0.3f, 0});
    c.set(true);
    Frames(10);
    MoveBy({0.5f, 0});
    EXPECT_FALSE(drag_->mouseDown);
    EXPECT_NEAR(At().x, 0.3f, 1e-4f);
    // Lifting the block does not bring the drag back; a new press does.
    c.set(false);
    Frames(10);
    MoveBy({0.5f, 0});
    EXPECT_NEAR(At().x, 0.3f, 1e-4f);
    Release();
    Press(pointer_);
    MoveBy({-0.2f, 0});
    EXPECT_NEAR(At().x, 0.1f, 1e-4f);
    Release();
  }
}

struct LiftCase {
  const char* name;
  int lifted;  // the finger that leaves; the other drags on
};

const LiftCase kLiftCases[] = {
    {"the second finger lifts", 1},
    // The one left becomes the first touch while the mouse stays where the
    // lifted finger was.
    {"the first finger lifts", 0},
};

// Two fingers pan by their midpoint. A device moves the mouse with the
// first finger, so the fingers here carry the pointer along.
TEST_F(CityDragTest, SwitchingBetweenOneAndTwoFingersDoesNotJump) {
  for (const LiftCase& c : kLiftCases) {
    SCOPED_TRACE(c.name);
    Build(kLargePicture);
    engine::InputSystem& in = world_->input();
    Vector2 fingers[2] = {{0, 0}, {1.2f, 0.8f}};
    in.TouchBegin(0, Screen(fingers[0]));
    in.PointerDown(Screen(fingers[0]));
    Frames(1);
    fingers[0] += Vector2(0.2f, 0);
    in.TouchMove(0, Screen(fingers[0]));
    in.PointerMove(Screen(fingers[0]));
    Frames(1);
    EXPECT_NEAR(At().x, 0.2f, 1e-4f);

    // The second finger lands away from the first: the midpoint moves, the
    // picture does not.
    in.TouchBegin(1, Screen(fingers[1]));
    Frames(2);
    EXPECT_NEAR(At().x, 0.2f, 1e-4f);
    EXPECT_NEAR(At().y, 0, 1e-4f);

    // Both move by the same: the picture goes with them.
    for (int f = 0; f < 2; ++f) {
      fingers[f] += Vector2(-0.4f, 0.3f);
      in.TouchMove(f, Screen(fingers[f]));
    }
    in.PointerMove(Screen(fingers[0]));
    Frames(1);
    EXPECT_NEAR(At().x, -0.2f, 1e-4f);
    EXPECT_NEAR(At().y, 0.3f, 1e-4f);

    // One finger lifts: still no jump, and the one left drags on.
    const int left = 1 - c.lifted;
    in.TouchEnd(c.lifted, Screen(fingers[c.lifted]));
    Frames(2);
    EXPECT_NEAR(At().x, -0.2f, 1e-4f);
    EXPECT_NEAR(At().y, 0.3f, 1e-4f);
    fingers[left] += Vector2(0.5f, 0);
    in.TouchMove(left, Screen(fingers[left]));
    if (left == 0) in.PointerMove(Screen(fingers[0]));
    Frames(1);
    EXPECT_NEAR(At().x, 0.3f, 1e-4f);
    EXPECT_NEAR(At().y, 0.3f, 1e-4f);

    in.TouchEnd(left, Screen(fingers[left]));
    in.PointerUp(Screen(fingers[0]));
    Frames(1);
    engine::Destroy(picture_);
    engine::Destroy(drag_->gameObject());
    Frames(1);
  }
}

// The range follows the picture's bounds, which grow with the zoom; a zoom
// back leaves the picture where it was until the next drag.
TEST_F(CityDragTest, AZoomWidensTheRangeAndTheNextDragClampsAgain) {
  Build(kLargePicture);
  picture_->transform()->set_localScale({1.5f, 1.5f, 1});
  Press({0, 0});
  MoveBy({3, -3});
  EXPECT_NEAR(At().x, 3, 1e-4f);
  EXPECT_NEAR(At().y, -3, 1e-4f);
  Release();

  picture_->transform()->set_localScale({1, 1, 1});
  Frames(2);
  EXPECT_NEAR(At().x, 3, 1e-4f);
  Press({0, 0});
  MoveBy({0.01f, 0}, 1);
  EXPECT_NEAR(At().x, 4.2f - kHalfWidth, 1e-4f);
  EXPECT_NEAR(At().y, -1.4f, 1e-4f);
}

// A popup during a drag ends it; a zoomed picture glides home in 0.4 s, one
// at rest size stays where it was dragged.
TEST_F(CityDragTest, APopupSendsAZoomedPictureHomeInTheGlideTime) {
  struct Case {
    const char* name;
    float zoom;
    bool home;
  };
  for (const Case& c : {Case{"zoomed", 1.4f, true}, Case{"at rest size", 1, false}}) {
    SCOPED_TRACE(c.name);
    Build(kLargePicture, {20, 20}, {0, 0, 0});
    auto* pinch = drag_->gameObject()->AddComponent<CityPinchController>();
    pinch->PinchObject = picture_;
    picture_->transform()->set_localScale({c.zoom, c.zoom, 1});
    Press({0, 0});
    MoveBy({1, 1});
    const Vector3 dragged = At();

    PopupsManager* stack = PopupsManager::Instance();
    stack->ShowPopup(kPopup, true, false, false, true);
    ASSERT_TRUE(RunUntil([&] { return !stack->Popups.empty(); }, 0.1));
    Frames(1);
    EXPECT_FALSE(drag_->mouseDown);
    RunFor(CityPinchController::kDefaultZoomSeconds / 2);
    // Eased out: most of the way, not yet there.
    if (c.home) {
      EXPECT_NE(At(), Vector3(0, 0, 0));
      EXPECT_LT(glm::length(At()), glm::length(dragged) / 2);
    }
    RunFor(CityPinchController::kDefaultZoomSeconds / 2 + 0.05);
    EXPECT_EQ(At(), c.home ? Vector3(0, 0, 0) : dragged);
    EXPECT_EQ(picture_->transform()->localScale(), Vector3(1, 1, 1));

    Release();
    PopupsManager::Instance()->CloseAllPopups();
    Frames(30);
    engine::Destroy(picture_);
    engine::Destroy(drag_->gameObject());
    Frames(1);
  }
}

TEST_F(CityDragTest, AnimateToCenterBringsAPictureAtRestSizeHome) {
  Build(kLargePicture, {20, 20}, {0.2f, -0.1f, 0});
  picture_->transform()->set_localPosition({1, 1, 0});
  drag_->AnimateToCenter();
  RunFor(CityPinchController::kDefaultZoomSeconds + 0.05);
  EXPECT_EQ(picture_->transform()->localPosition(), Vector3(0.2f, -0.1f, 0));
}

// The built city drags and pinches its places' root, whose own picture
// bounds the drag, and its drag area lets taps through to the places.
class CityLookTest : public testing_support::GameTest {};

TEST_F(CityLookTest, TheCityDragsAndPinchesItsPicture) {
  MoveCityFirstTime::IsMoving() = true;
  MoveCityFirstTime::ShouldMove() = true;
  CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId);
  Frames(2);
  EXPECT_FALSE(MoveCityFirstTime::IsMoving()) << "taps stay blocked";
  EXPECT_FALSE(MoveCityFirstTime::ShouldMove());

  CityDragController* drag = CityDragController::Instance();
  CityPinchController* pinch = CityPinchController::Instance();
  ASSERT_NE(drag, nullptr);
  ASSERT_NE(pinch, nullptr);
  GameObject* picture = GameObject::Find(CityPlaces::kDragObject);
  EXPECT_EQ(drag->DragObject.get(), picture);
  EXPECT_EQ(pinch->PinchObject.get(), picture);
  ASSERT_TRUE(drag->spriteObject);
  EXPECT_EQ(drag->spriteObject->gameObject(), picture);
  const Vector3 size = drag->spriteObject->boundsSize();
  EXPECT_GT(size.x * 0.5f, kHalfWidth + CityDragController::kMinOverhang);
  EXPECT_GT(size.y * 0.5f, kHalfHeight + CityDragController::kMinOverhang);

  // The drag area lies behind everything on the picture: a tap on a place
  // hits the place, one on the bare city the area.
  auto* area = drag->gameObject()->GetComponent<engine::Collider2D>();
  ASSERT_NE(area, nullptr);
  PinPointScript* newspaper = nullptr;
  for (PinPointScript* p : engine::FindObjectsOfType<PinPointScript>())
    if (p->PinpointType == PinPointTypes::NEWSPAPER) newspaper = p;
  ASSERT_NE(newspaper, nullptr);
  const Vector3 place = newspaper->transform()->position();
  EXPECT_EQ(engine::Physics2D::OverlapPoint({place.x, place.y}),
            newspaper->GetComponent<engine::Collider2D>());
  // Between the lowest row of places and the menu.
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, -2.8f}), area);
}

// The HUD's redraw finds the city's gauge and swings it to the energy's
// share of the maximum.
TEST_F(CityLookTest, TheHudRedrawSwingsTheCitysGauge) {
  CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId);
  Frames(2);
  auto* gauge = CityHUD::Instance()->gameObject()->GetComponentInChildren<EnergyProgressCircle>();
  ASSERT_NE(gauge, nullptr);
  ASSERT_TRUE(gauge->SunEffect && gauge->RainEffect && gauge->SnowEffect);
  CurrencyManager::RenderCurrency(Json{{"energy", 35}, {"max_energy", 100}});
  RunFor(1);
  EXPECT_NEAR(EnergyProgressCircle::Rotation(), -155 + 0.35f * 145, 1e-3f);
  EXPECT_NEAR(gauge->transform()->localEulerAngles().z, 360 - 155 + 0.35f * 145, 1e-3f);
}

}  // namespace
