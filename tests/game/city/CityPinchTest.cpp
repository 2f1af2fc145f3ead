// The city's pinch: the scale of two fingers' spread, never quite 1 or 2,
// only while both move and nothing else holds the city; and the glide back
// to rest size, which takes the dragged picture home with it.
#include <gtest/gtest.h>

#include <functional>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/city/CityDragController.h"
#include "game/city/CityPinchController.h"
#include "game/city/PinPointScript.h"
#include "game/events/EventPage.h"
#include "game/startup/GameContent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kPopup = "PinchTestPopup";
constexpr Vector2 kCentre{540, 960};

class CityPinchTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    engine::SceneManager::Register(
        kPopup, [](engine::Scene&) { GameObject::Create(kPopup)->AddComponent<Popup>(); });
    picture_ = GameObject::Create("Picture");
    pinch_ = GameObject::Create("Pinch")->AddComponent<CityPinchController>();
    pinch_->PinchObject = picture_;
    Frames(1);
  }

  // Two fingers land `from` pixels apart across the centre, then spread to
  // `to` apart, both moving in each of `steps` frames.
  void Pinch(float from, float to, int steps = 4) {
    engine::InputSystem& in = world_->input();
    in.TouchBegin(0, kCentre - Vector2(from / 2, 0));
    in.TouchBegin(1, kCentre + Vector2(from / 2, 0));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
      in.TouchMove(0, kCentre - Vector2(d / 2, 0));
      in.TouchMove(1, kCentre + Vector2(d / 2, 0));
      Frames(1);
    }
    in.TouchEnd(0, kCentre);
    in.TouchEnd(1, kCentre);
    Frames(2);
  }
  Vector3 Scale() const { return picture_->transform()->localScale(); }

  GameObject* picture_ = nullptr;
  CityPinchController* pinch_ = nullptr;
};

TEST_F(CityPinchTest, TwoFingersScaleThePictureBetweenOneAndTwoButNeverToEither) {
  struct Case {
    const char* name;
    float start, from, to, expected;
  };
  const Case cases[] = {
      {"spread by half", 1, 100, 150, 1.5f},
      {"pinched in", 1.5f, 100, 80, 1.2f},
      // The last frame would give exactly 2 or 1: the one before stays.
      {"spread to exactly 2", 1, 100, 200, 1.75f},
      {"pinched to exactly 1", 1.5f, 150, 100, 1.125f},
      {"past 2 from a zoom", 1.5f, 100, 200, 1.875f},
      {"pinched in at rest size", 1, 100, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture_->transform()->set_localScale({c.start, c.start, 0.5f});
    Pinch(c.from, c.to);
    EXPECT_NEAR(Scale().x, c.expected, 1e-5f);
    EXPECT_NEAR(Scale().y, c.expected, 1e-5f);
    EXPECT_EQ(Scale().z, 0.5f);
  }
}

TEST_F(CityPinchTest, ExactlyTwoOrOneStopsTheChange) {
  // In one move straight to 2: nothing at all.
  picture_->transform()->set_localScale({1, 1, 1});
  Pinch(100, 200, 1);
  EXPECT_EQ(Scale(), Vector3(1, 1, 1));
  picture_->transform()->set_localScale({1.5f, 1.5f, 1});
  Pinch(150, 100, 1);
  EXPECT_EQ(Scale(), Vector3(1.5f, 1.5f, 1));
}

TEST_F(CityPinchTest, OnlyBothFingersMovingScale) {
  engine::InputSystem& in = world_->input();
  in.TouchBegin(0, kCentre - Vector2(50, 0));
  in.TouchBegin(1, kCentre + Vector2(50, 0));
  Frames(1);
  in.TouchMove(1, kCentre + Vector2(100, 0));
  Frames(1);
  EXPECT_EQ(Scale(), Vector3(1, 1, 1)) << "one finger alone scaled";
  // Measured from where both landed.
  in.TouchMove(0, kCentre - Vector2(50, 0) - Vector2(0.001f, 0));
  in.TouchMove(1, kCentre + Vector2(100, 0));
  Frames(1);
  EXPECT_NEAR(Scale().x, 1.5f, 1e-4f);
}

TEST_F(CityPinchTest, ThePageAPlaceAndPopupsHoldThePinch) {
  struct Hold {
    const char* name;
    std::function<void(bool)> set;
  };
  const Hold holds[] = {
      {"the event page", [](bool on) { EventPage::Showing() = on; }},
      {"a place pressed", [](bool on) { PinPointScript::MouseDown() = on; }},
      {"a popup loading", [](bool on) { PopupsManager::Instance()->Loading = on; }},
      {"a popup open",
       [this](bool on) {
         PopupsManager* stack = PopupsManager::Instance();
         if (on) {
           stack->ShowPopup(kPopup, true, false, false, true);
           RunUntil([&] { return !stack->Popups.empty(); }, 1);
         } else {
           stack->CloseAllPopups();
           RunUntil([&] { return stack->Popups.empty(); }, 1);
         }
       }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.name);
    picture_->transform()->set_localScale({1, 1, 1});
    h.set(true);
    Pinch(100, 150);
    // The popup's own glide runs back to rest: give it its time.
    RunFor(CityPinchController::kDefaultZoomSeconds + 0.05);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    h.set(false);
    Pinch(100, 150);
    EXPECT_NEAR(Scale().x, 1.5f, 1e-5f);
  }
}

// Back to rest size and place together, eased out over 0.4 s; at rest size
// nothing moves.
TEST_F(CityPinchTest, DefaultZoomTakesTheDraggedPictureHomeOnlyWhenZoomed) {
  picture_->transform()->set_localPosition({0.1f, 0.2f, 0});
  auto* drag = GameObject::Create("Drag")->AddComponent<CityDragController>();
  drag->DragObject = picture_;
  Frames(1);
  ASSERT_EQ(drag->dragObjectOriginal, Vector3(0.1f, 0.2f, 0));

  picture_->transform()->set_localPosition({1, -1, 0});
  pinch_->DefaultZoom();
  RunFor(CityPinchController::kDefaultZoomSeconds + 0.05);
  EXPECT_EQ(picture_->transform()->localPosition(), Vector3(1, -1, 0));

  picture_->transform()->set_localScale({1.6f, 1.6f, 1});
  pinch_->DefaultZoom();
  RunFor(CityPinchController::kDefaultZoomSeconds / 2);
  const Vector3 midway = picture_->transform()->localPosition();
  EXPECT_NE(midway, Vector3(0.1f, 0.2f, 0));
  EXPECT_NE(midway, Vector3(1, -1, 0));
  EXPECT_GT(Scale().x, 1);
  // A second call while gliding: both glides end at rest.
  pinch_->DefaultZoom();
  RunFor(CityPinchController::kDefaultZoomSeconds + 0.05);
  EXPECT_EQ(picture_->transform()->localPosition(), Vector3(0.1f, 0.2f, 0));
  EXPECT_EQ(Scale(), Vector3(1, 1, 1));
}

}  // namespace
