// The slider: the knob's place on the track gives a whole number between the
// bounds, with its text, fill and tint.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// A track 4 wide (local x -2..2) with a knob, a value text and a fill.
class SliderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* rig = CameraHandler::BuildRig();
    top = rig->GetComponent<CameraHandler>()->GetCamera(
        CameraHandlerCameraType::OrthographicTopCamera);
    // The scope covers the whole build because the knob and the slider refer to each other.
    // Neither may start before both links, the track and the texts are set.
    engine::BuildScope scope(world());
    GameObject* root = GameObject::Create("Slider");
    // The offset keeps world and local x one unit apart, so code that mixes the two up gives wrong
    // numbers in the dragging test.
    root->transform()->set_position({1, -1, 0});
    slider = root->AddComponent<SliderScript>();
    GameObject* track = GameObject::Create("Track", root->transform());
    auto* trackSprite = track->AddComponent<engine::SpriteRenderer>();
    // A sliced sprite has its width in size, which is where the track's 4 units, and so the ends
    // at -2 and 2, come from.
    trackSprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    trackSprite->size = {4, 0.3f};
    slider->BackgroundSprite = trackSprite;
    GameObject* knob = GameObject::Create("Knob", root->transform());
    knob->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    auto* button = knob->AddComponent<SliderButtonScript>();
    button->Slider = slider;
    slider->SliderButton = button;
    GameObject* text = GameObject::Create("Value", root->transform());
    slider->ValueText = text->AddComponent<engine::TextLabel>();
    // A marker text: it is still there at the end if the slider wrote no value.
    slider->ValueText->text = "untouched";
    GameObject* fill = GameObject::Create("Fill", root->transform());
    fill->AddComponent<engine::SpriteRenderer>();
    slider->ValueSprite = fill;
  }
  // The ASSERT inside ends only this helper. If it fails, the calling test is marked as failed but
  // carries on.
  void WaitForEdges() {
    RunFor(1);
    ASSERT_TRUE(slider->edgesSet);
  }
  float KnobX() const { return slider->SliderButton->transform()->localPosition().x; }
  Vector3 FillScale() const { return slider->ValueSprite->transform()->localScale(); }

  engine::Camera* top = nullptr;
  SliderScript* slider = nullptr;
};

TEST_F(SliderTest, TheEndsAreMeasuredFromTheTrackAfterAMoment) {
  // Half a second is too early for the ends to be known; the further second in WaitForEdges is
  // enough.
  RunFor(0.5);
  EXPECT_FALSE(slider->edgesSet);
  WaitForEdges();
  EXPECT_FLOAT_EQ(slider->LeftMost, -2);
  EXPECT_FLOAT_EQ(slider->RightMost, 2);
}

// The fraction may go past 1, to place the knob beyond the track.
struct ValueCase {
  const char* name;
  float fraction;  // of the track
  int64_t value;
};

TEST_F(SliderTest, TheKnobGivesAWholeNumberWithHalvesToEven) {
  const ValueCase cases[] = {
      {"a quarter: 0.5 goes to 0", 0.25f, 0},
      {"the middle", 0.5f, 1},
      {"three quarters: 1.5 goes to 2", 0.75f, 2},
      {"the left end", 0, 0},
      {"the right end", 1, 2},
      {"past the right end", 1.5f, 2},
  };
  slider->MaxValue = 2;
  WaitForEdges();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Turns the fraction into a local x: 0.25 gives -1, and 1.5 gives 4, two units past the right
    // end.
    slider->NewPosition(-2 + 4 * c.fraction);
    EXPECT_EQ(slider->GetValue(), c.value);
    EXPECT_EQ(slider->ValueText->text, std::to_string(c.value));
    // The fill follows the fraction without a limit: at 1.5 the value stops at 2, yet the fill's x
    // scale is 1.5.
    EXPECT_FLOAT_EQ(FillScale().x, c.fraction);
  }
}

TEST_F(SliderTest, DraggingTheKnobFollowsThePointerWithinTheTrack) {
  // Eight steps over 4 units make two steps per unit, so the expected values can be read off the
  // knob's place.
  slider->MaxValue = 8;
  WaitForEdges();
  // Takes a world x on the slider's own height. World x is local x plus 1.
  auto screen = [&](float x) {
    Vector3 s = top->WorldToScreenPoint({x, -1, 0});
    return glm::vec2(s.x, s.y);
  };
  world().input().PointerDown(screen(1));  // the knob, at local 0
  Frames(1);
  // World 2 is local 1, three quarters along the track: 0.75 × 8 = 6. World 9 would be local 8, so
  // the knob stops at the end, 2.
  world().input().PointerMove(screen(2));
  Frames(1);
  EXPECT_FLOAT_EQ(KnobX(), 1);
  EXPECT_EQ(slider->GetValue(), 6);
  world().input().PointerMove(screen(9));
  Frames(1);
  EXPECT_FLOAT_EQ(KnobX(), 2);
  EXPECT_EQ(slider->GetValue(), 8);
  world().input().PointerUp(screen(9));
  Frames(1);
  // The pointer has been released, so this move must leave the knob at the end.
  world().input().PointerMove(screen(0));
  Frames(1);
  EXPECT_FLOAT_EQ(KnobX(), 2);

  // A press beside the knob moves nothing.
  world().input().PointerDown(screen(0));
  Frames(1);
  world().input().PointerMove(screen(-1));
  Frames(1);
  EXPECT_FLOAT_EQ(KnobX(), 2);
}

TEST_F(SliderTest, SetValueWaitsForTheEndsAndLandsExactlyOnTheRightEnd) {
  slider->MinValue = 3;
  slider->MaxValue = 17;
  // Ends where LeftMost + 1 × (RightMost − LeftMost) misses RightMost in
  // floats.
  slider->LeftMost = -1.3f;
  slider->RightMost = 2.9f;
  // Started before the ends are measured, so the coroutine has to wait first. The ends set by hand
  // outlast the measuring, since the later target still counts from them: -1.3 + 0.25 × 4.2 =
  // -0.25.
  slider->StartCoroutine(slider->SetValue(1, 0.2f));
  RunFor(0.3);
  EXPECT_FLOAT_EQ(KnobX(), 0);  // the ends are not known yet
  RunFor(1);
  // Compared exactly on purpose: EXPECT_FLOAT_EQ would let through the small rounding miss this
  // test is about.
  EXPECT_EQ(KnobX(), slider->RightMost);
  EXPECT_EQ(slider->GetValue(), 17);

  // On the way it passes through the values between.
  slider->StartCoroutine(slider->SetValue(0.25f, 0.2f));
  Frames(1);
  // 14 / 4 is an integer division, so the bound is 3 + 3 = 6, the value the knob is heading for.
  // One frame in, it must lie strictly between that and 17.
  EXPECT_GT(slider->GetValue(), 3 + 14 / 4);
  EXPECT_LT(slider->GetValue(), 17);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(KnobX(), -0.25f);
  EXPECT_EQ(slider->GetValue(), 6);  // 3 + 3.5, to even
}

TEST_F(SliderTest, EqualEndsGiveTheMinimumAndNoNaN) {
  slider->MinValue = 4;
  slider->MaxValue = 9;
  // Before the ends are known both are 0.
  for (float x : {0.0f, 1.0f, -3.0f}) {
    // The track's length is 0 here, so dividing by it would give NaN for x = 0 and infinity for
    // the others. The fraction has to be taken as 0 instead, which gives the minimum and an empty
    // fill.
    slider->NewPosition(x);
    EXPECT_EQ(slider->GetValue(), 4) << x;
    EXPECT_EQ(slider->ValueText->text, "4");
    EXPECT_FALSE(std::isnan(FillScale().x));
    EXPECT_EQ(FillScale().x, 0);
  }
}

TEST_F(SliderTest, NoPositiveMaximumLeavesTextAndFillAlone) {
  WaitForEdges();
  for (int64_t max : {0, -1}) {
    SCOPED_TRACE(max);
    // A minimum below both maxima keeps the range from being empty, so the right end can still
    // give the maximum as a value.
    slider->MinValue = -5;
    slider->SetMaxValue(max);
    slider->NewPosition(2);
    EXPECT_EQ(slider->GetValue(), max);
    EXPECT_EQ(slider->ValueText->text, "untouched");
    EXPECT_EQ(FillScale(), Vector3(1, 1, 1));
  }
}

TEST_F(SliderTest, SetMaxValueRecomputesFromTheKnobAndASlicedFillTakesASize) {
  auto* fill = slider->ValueSprite->GetComponent<engine::SpriteRenderer>();
  fill->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  slider->LerpSpriteColor = true;
  slider->FromColor = {1, 0, 0, 1};
  slider->ToColor = {0, 0, 1, 1};
  GameObject* mid = GameObject::Create("Mid", slider->transform());
  slider->MidSprite = mid->AddComponent<engine::SpriteRenderer>();
  slider->MidSprite->set_color({1, 1, 1, 0.5f});
  WaitForEdges();
  // Moves the knob without telling the slider. SetMaxValue must read its place anew: x = 1 is (1 +
  // 2) / 4 = 0.75 of the track.
  slider->SliderButton->transform()->set_localPosition({1, 0, 0});
  slider->SetMaxValue(100);
  EXPECT_EQ(slider->GetValue(), 75);
  // A sliced fill gets its width through size, 0.75 × 4 = 3, and its scale stays at 1. A fill in
  // another draw mode is scaled instead.
  EXPECT_EQ(fill->size, glm::vec2(3, 0.24f));
  EXPECT_EQ(FillScale(), Vector3(1, 1, 1));
  // Three quarters of the way from red to blue. The alpha of 0.5 is the sprite's own; the two end
  // colours both have 1.
  EXPECT_EQ(slider->MidSprite->color(), engine::Color(0.25f, 0, 0.75f, 0.5f));
  // Setting the flag alone recolours nothing that is checked here; SetMinValue then recomputes.
  // The value is 50 + 0.75 × 50 = 87.5, and the tint now runs from the other end, at 0.25.
  slider->FlipLerpSpriteColor = true;
  slider->SetMinValue(50);
  EXPECT_EQ(slider->GetValue(), 88);  // 87.5 to even
  EXPECT_EQ(slider->MidSprite->color(), engine::Color(0.75f, 0, 0.25f, 0.5f));
}

}  // namespace
