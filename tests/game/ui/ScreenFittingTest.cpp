// Screen fitting and layout components on a camera rig and a set screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WorldTest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/ui/AnchoredPosition.h"
#include "game/ui/FixedHeight.h"
#include "game/ui/FixedWidth.h"
#include "game/ui/KeepParticleSystemScale.h"
#include "game/ui/KeepRelativePositionToObject.h"
#include "game/ui/KeepScale.h"
#include "game/ui/MaximumRatio.h"
#include "game/ui/PositionScript.h"
#include "game/ui/ScaleTo16_9.h"
#include "game/ui/SetWorldScale.h"
#include "game/ui/StretchSprite.h"

using namespace engine;
using game::CameraHandler;
using game::CameraHandlerCameraType;

namespace {

// The scales compared here are float quotients, so they are checked within this tolerance. A few
// checks use EXPECT_EQ instead, where the value is one that was set outright, such as a scale put
// back to 1.
constexpr float kTol = 1e-4f;

// A sprite of that size in world units at scale 1.
std::shared_ptr<Sprite> SpriteOfSize(float w, float h) {
  // The sizes below count 100 pixels to a world unit, so a sprite of 1 by 2 units gets a texture
  // of 100 by 200. The casts cut off fractions of a pixel, so a size should be a whole number of
  // hundredths.
  auto tex = std::make_shared<Texture2D>();
  tex->width = static_cast<int>(w * 100);
  tex->height = static_cast<int>(h * 100);
  return std::make_shared<Sprite>(Sprite{"s", tex});
}

// Tests set the screen first, then the rig, then add the component under test, because several
// components fit themselves as they are added. The view they fit is twice the orthographic size
// high, and that height times the screen's width over height wide.
class ScreenFittingTest : public testing_support::WorldTest {
 protected:
  // Writes straight to the world's device, so it has to run before a component that reads the
  // screen while being added. Half the tests leave the screen alone because view height depends on
  // the orthographic size and not on the screen.
  void Screen(int w, int h) {
    world().device().screenWidth = w;
    world().device().screenHeight = h;
  }
  // The rig with its orthographic cameras at that half height.
  Camera* Rig(float orthographicSize = 5) {
    // Both orthographic cameras get the same size, so a component that looks up the top one sees
    // the same view as one that uses the other. The caller receives OrthographicCamera; a test
    // that needs the top camera asks the handler for it.
    CameraHandler* rig = CameraHandler::BuildRig()->GetComponent<CameraHandler>();
    for (auto type : {CameraHandlerCameraType::OrthographicCamera,
                      CameraHandlerCameraType::OrthographicTopCamera})
      rig->GetCamera(type)->orthographicSize = orthographicSize;
    return rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  }
  GameObject* WithSprite(float w, float h, const std::string& name = "Sprite") {
    GameObject* go = GameObject::Create(name);
    // The sprite is set before the caller adds a fitting component, so there is already a size to
    // measure when that component starts.
    go->AddComponent<SpriteRenderer>()->sprite = SpriteOfSize(w, h);
    return go;
  }
};

// Compares the local scale axis by axis. A failure is reported at these lines, so it tells which
// axis differs but not which call of the test it came from.
void ExpectScale(const Transform* t, Vector3 want) {
  EXPECT_NEAR(t->localScale().x, want.x, kTol);
  EXPECT_NEAR(t->localScale().y, want.y, kTol);
  EXPECT_NEAR(t->localScale().z, want.z, kTol);
}

TEST_F(ScreenFittingTest, FixedWidthTakesItsShareOfTheViewWidth) {
  Screen(2000, 1000);
  Rig(2.5f);  // a view 10 units wide
  GameObject* go = WithSprite(2, 1);
  // A z of 3 differs from both the default 1 and the expected factor 2.5, so the check shows that
  // z is left as it was.
  go->transform()->set_localScale({1, 1, 3});
  {
    // The scope lets relativeWidth be set before the component fits itself. By the time it closes
    // the fitting is done, as the check follows with no frame in between.
    BuildScope build;
    go->AddComponent<game::FixedWidth>()->relativeWidth = 0.5f;
  }
  // Half of the 10-unit view is 5 units, and the sprite is 2 wide, so the factor is 5 / 2 = 2.5.
  // Height takes the same factor, which keeps the sprite's proportions.
  ExpectScale(go->transform(), {2.5f, 2.5f, 3});
}

TEST_F(ScreenFittingTest, FixedHeightFitsTheViewAndFollowsANewSprite) {
  // Half height 5 gives a view 10 units high. The first sprite is 2 high and needs 10 / 2 = 5; the
  // later one is 4 high and needs 10 / 4 = 2.5.
  Rig(5);
  GameObject* go = WithSprite(1, 2);
  go->AddComponent<game::FixedHeight>();
  ExpectScale(go->transform(), {5, 5, 1});
  go->GetComponent<SpriteRenderer>()->sprite = SpriteOfSize(1, 4);
  // The new size is picked up by the component's own frame work, not by the assignment, so a frame
  // has to pass before the check.
  Frames(1);
  ExpectScale(go->transform(), {2.5f, 2.5f, 1});
}

// A lookup that finds nothing leaves the scale as it was instead of making
// it endless or zero.
TEST_F(ScreenFittingTest, FixedHeightWithoutSpriteOrBoxKeepsItsScale) {
  Rig(5);
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<game::FixedHeight>();
  // This object does have a sprite, and its height of 2 would give a scale of 5. With UseCollider
  // set the size must come from a box, so a scale of 1 also shows that the sprite is not used as a
  // fallback.
  GameObject* noBox = WithSprite(1, 2, "NoBox");
  {
    BuildScope build;
    noBox->AddComponent<game::FixedHeight>()->UseCollider = true;
  }
  Frames(3);
  ExpectScale(bare->transform(), {1, 1, 1});
  ExpectScale(noBox->transform(), {1, 1, 1});

  // A box lost later is skipped the same way.
  GameObject* boxed = GameObject::Create("Boxed");
  auto* box = boxed->AddComponent<BoxCollider2D>();
  // The box is 2 units high in a 10-unit view, so the object starts at a scale of 5.
  box->size = {1, 2};
  {
    BuildScope build;
    boxed->AddComponent<game::FixedHeight>()->UseCollider = true;
  }
  ExpectScale(boxed->transform(), {5, 5, 1});
  // Once the box is gone there is no height to divide by, and the last good scale of 5 has to
  // stay.
  Destroy(box);
  Frames(2);
  ExpectScale(boxed->transform(), {5, 5, 1});
}

TEST_F(ScreenFittingTest, FixedHeightWithoutACameraLeavesTheScale) {
  // No rig is built here, so there is no view to fit. With Rig(5) this same sprite would be scaled
  // to 5.
  GameObject* go = WithSprite(1, 2);
  go->AddComponent<game::FixedHeight>();
  Frames(2);
  ExpectScale(go->transform(), {1, 1, 1});
}

TEST_F(ScreenFittingTest, FixedHeightBelowItsMinimumRatioLogsAndNeverScales) {
  // 1000 / 2000 gives a ratio of 0.5, below the 0.6 set further down. That same 0.5 appears in the
  // expected log text, so changing the screen means changing the text too.
  Screen(1000, 2000);
  Rig(5);
  GameObject* go = WithSprite(1, 2);
  {
    // Both ratio fields must be in place before the component first fits, otherwise the sprite
    // could already have been scaled to 5 by the time the limit is known.
    BuildScope build;
    auto* f = go->AddComponent<game::FixedHeight>();
    f->RequireMinRatio = true;
    f->MinRatio = 0.6f;
  }
  Frames(2);
  ExpectScale(go->transform(), {1, 1, 1});
  EXPECT_TRUE(Logged(LogLevel::Info, "No fixed height because of min ratio: 0.5"));
}

TEST_F(ScreenFittingTest, FixedHeightWithSlowDisableFreezesAfterTwoSeconds) {
  Rig(5);
  GameObject* go = WithSprite(1, 2);
  {
    BuildScope build;
    go->AddComponent<game::FixedHeight>()->SlowDisable = true;
  }
  // A little over two seconds, so the delay has run out and the component has removed itself, not
  // merely switched itself off: the lookup below gives null.
  RunFor(2.1);
  EXPECT_EQ(go->GetComponent<game::FixedHeight>(), nullptr);
  // A component still at work would bring this 4-unit sprite to 2.5. The scale of 5 from the first
  // sprite shows that nothing follows the sprite any more.
  go->GetComponent<SpriteRenderer>()->sprite = SpriteOfSize(1, 4);
  Frames(2);
  ExpectScale(go->transform(), {5, 5, 1});
}

// A screen in pixels and the scale expected on both x and y.
struct RatioCase {
  int width, height;
  float scale;
};
class ScaleTo16_9Test : public ScreenFittingTest,
                        public ::testing::WithParamInterface<RatioCase> {};

TEST_P(ScaleTo16_9Test, ShrinksOnlyScreensWiderThanSixteenByNine) {
  Screen(GetParam().width, GetParam().height);
  GameObject* go = GameObject::Create("Content");
  // Added without a build scope and checked without a frame, so the scale has to be in place as
  // soon as the component is added.
  go->AddComponent<game::ScaleTo16_9>();
  EXPECT_NEAR(go->transform()->localScale().x, GetParam().scale, kTol);
  EXPECT_NEAR(go->transform()->localScale().y, GetParam().scale, kTol);
}

// Past 16:9 the expected scale is 5/3 divided by the screen's ratio: 2000 by 1000 gives 1.6667 / 2
// = 0.8333, and 1790 by 1000 gives 1.6667 / 1.79 = 0.9311. 1920 by 1080 lies on the limit itself
// and keeps 1. The scale therefore does not start from 1 just past the limit but from about
// 0.9375.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleTo16_9Test,
                         ::testing::Values(RatioCase{2000, 1000, 0.8333333f},
                                           RatioCase{1920, 1080, 1},
                                           RatioCase{1790, 1000, 0.9310987f}));

TEST_F(ScreenFittingTest, ScaleTo16_9PutsItsScaleBackTenTimesThenGoes) {
  Screen(2000, 1000);
  GameObject* go = GameObject::Create("Content");
  go->AddComponent<game::ScaleTo16_9>();
  // Stands for other code overwriting the scale. The component has to put 0.8333 back within the
  // next 60 frames.
  go->transform()->set_localScale({1, 1, 1});
  Frames(60);
  EXPECT_NEAR(go->transform()->localScale().x, 0.8333333f, kTol);
  // After 600 frames in total the component is gone, so the next overwrite stays. The test sees
  // one restoration and the removal; it does not count the restorations in between.
  Frames(540);
  EXPECT_EQ(go->GetComponent<game::ScaleTo16_9>(), nullptr);
  go->transform()->set_localScale({1, 1, 1});
  Frames(120);
  EXPECT_EQ(go->transform()->localScale().x, 1);
}

TEST_F(ScreenFittingTest, MaximumRatioNarrowsToTheSafeAreaBand) {
  Screen(2340, 1080);
  world().device().safeAreaWidth = 2200;
  world().device().safeAreaHeight = 1080;
  // The camera is added before MaximumRatio, which works on the rect of the camera on its own
  // object and is checked right away.
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->gameObject()->AddComponent<game::MaximumRatio>();
  // The band is 2200 / 2340 = 0.9402 of the screen's width, centred, so x is (1 - 0.9402) / 2 =
  // 0.0299. The height stays full because the two heights are equal.
  EXPECT_NEAR(cam->rect.width, 0.9402f, 1e-3f);
  EXPECT_NEAR(cam->rect.x, 0.0299f, 1e-3f);
  EXPECT_EQ(cam->rect.y, 0);
  EXPECT_EQ(cam->rect.height, 1);
}

TEST_F(ScreenFittingTest, MaximumRatioLeavesAPortraitScreenWithAShorterSafeArea) {
  Screen(1080, 2340);
  // Here the safe area is as wide as the screen but shorter, so its ratio of 0.491 is larger than
  // the screen's 0.462. Dividing the two as in the landscape case would give a width of 1.06, more
  // than the whole screen, so the rect has to stay full.
  world().device().safeAreaWidth = 1080;
  world().device().safeAreaHeight = 2200;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->gameObject()->AddComponent<game::MaximumRatio>();
  EXPECT_EQ(cam->rect.x, 0);
  EXPECT_EQ(cam->rect.width, 1);
}

// One stretch mode, the sprite it is tried on and the local scale that should result.
struct StretchCase {
  game::StretchSprite::Stretch stretch;
  bool fitEverything;
  float spriteW, spriteH;  // under a 6-unit square view: needs 6 / size
  Vector3 scale;
};
class StretchSpriteTest : public ScreenFittingTest,
                          public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchSpriteTest, StretchesToTheView) {
  Screen(1000, 1000);
  Camera* cam = Rig(3);
  GameObject* go = WithSprite(GetParam().spriteW, GetParam().spriteH);
  {
    BuildScope build;
    auto* s = go->AddComponent<game::StretchSprite>();
    // The camera has to be set within the scope: a StretchSprite that starts without one disables
    // itself, as a later test shows.
    s->cam = cam;
    s->stretch = GetParam().stretch;
    s->fitEverything = GetParam().fitEverything;
  }
  Frames(1);
  ExpectScale(go->transform(), GetParam().scale);
}

using Stretch = game::StretchSprite::Stretch;
// The view is 6 by 6, so a 5 by 4 sprite needs 1.2 across and 1.5 up. BOTH without fitEverything
// raises x to 1.5 there, while the 4 by 5 sprite keeps its own 1.5 and 1.2, so y is not raised to
// match x. With fitEverything both axes take their own factor, and WIDTH or HEIGHT leaves the
// other axis at 1.
INSTANTIATE_TEST_SUITE_P(Modes, StretchSpriteTest,
                         ::testing::Values(StretchCase{Stretch::BOTH, false, 5, 4, {1.5f, 1.5f, 1}},
                                           StretchCase{Stretch::BOTH, false, 4, 5, {1.5f, 1.2f, 1}},
                                           StretchCase{Stretch::BOTH, true, 5, 4, {1.2f, 1.5f, 1}},
                                           StretchCase{Stretch::WIDTH, true, 5, 4, {1.2f, 1, 1}},
                                           StretchCase{Stretch::HEIGHT, true, 5, 4, {1, 1.5f, 1}}));

TEST_F(ScreenFittingTest, StretchSpriteResizesEverySecondWhileEnabled) {
  Screen(1000, 1000);
  Camera* cam = Rig(3);
  GameObject* go = WithSprite(6, 6);
  game::StretchSprite* s = nullptr;
  {
    BuildScope build;
    s = go->AddComponent<game::StretchSprite>();
    s->cam = cam;
  }
  Frames(1);
  ExpectScale(go->transform(), {1, 1, 1});
  // The view grows from 6 to 12 units, so the 6-unit sprite needs a scale of 2. The wait of 1.05
  // seconds is just long enough for the next resize.
  cam->orthographicSize = 6;
  RunFor(1.05);
  ExpectScale(go->transform(), {2, 2, 1});
  s->set_enabled(false);
  // With half height 3 again a resize would bring the scale back to 1. Two seconds would have held
  // at least one, so a scale of 2 shows that disabling stops them.
  cam->orthographicSize = 3;
  RunFor(2);
  ExpectScale(go->transform(), {2, 2, 1});
}

TEST_F(ScreenFittingTest, StretchSpriteAndAnchoredPositionWithoutCameraDisableThemselves) {
  GameObject* go = WithSprite(1, 1);
  // A scale of 2 differs from the default, so a component that reset it to 1 would be noticed too.
  go->transform()->set_localScale({2, 2, 2});
  auto* s = go->AddComponent<game::StretchSprite>();
  auto* a = go->AddComponent<game::AnchoredPosition>();
  Frames(2);
  // Both components are switched off but stay on the object, so the pointers can still be read
  // here.
  EXPECT_FALSE(s->enabled());
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(Logged(LogLevel::Error, game::StretchSprite::kNoCameraMessage));
  EXPECT_TRUE(Logged(LogLevel::Error, game::AnchoredPosition::kNoCameraMessage));
  ExpectScale(go->transform(), {2, 2, 2});
}

TEST_F(ScreenFittingTest, StretchSpriteWithoutASpriteLeavesTheScale) {
  Camera* cam = Rig(3);
  GameObject* go = GameObject::Create("NoSprite");
  go->transform()->set_localScale({2, 2, 2});
  {
    BuildScope build;
    // The camera is given, so the component gets past its camera check and the absent sprite is
    // what stops it.
    go->AddComponent<game::StretchSprite>()->cam = cam;
  }
  Frames(3);
  ExpectScale(go->transform(), {2, 2, 2});
}

// Which edge is aligned and where the centre should land. The sprite is 2 units wide, so a half
// width is 1 unit.
struct PlaceCase {
  bool alignRight;
  float dx;  // the object's centre from the corner, in half widths
};
class PositionScriptTest : public ScreenFittingTest,
                           public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PositionScriptTest, PutsAnEdgeOnTheViewportPoint) {
  Screen(1000, 1000);
  Rig(5);
  GameObject* go = WithSprite(2, 2);
  {
    BuildScope build;
    auto* p = go->AddComponent<game::PositionScript>();
    // Viewport point (1, 1) is the top right corner, at world (5, 5) for a square view of half
    // height 5. Aligning the left edge puts the centre at x = 6, aligning the right edge puts it
    // at x = 4, and y is 4 both times.
    p->leftPos = 1;
    p->topPos = 1;
    p->alignRight = GetParam().alignRight;
  }
  Frames(1);
  const Vector3 at = go->transform()->position();
  EXPECT_NEAR(at.x, 5 + GetParam().dx, kTol);
  EXPECT_NEAR(at.y, 5 - 1, kTol);  // top edge on the corner
  EXPECT_NEAR(at.z, 0, kTol);
}

INSTANTIATE_TEST_SUITE_P(Edges, PositionScriptTest,
                         ::testing::Values(PlaceCase{false, 1}, PlaceCase{true, -1}));

TEST_F(ScreenFittingTest, PositionScriptFollowsTheCameraOnlyWhileSetInUpdate) {
  Screen(1000, 1000);
  Rig(5);
  CameraHandler* rig = CameraHandler::Instance(nullptr);
  // This component follows the top camera, not the one Rig returns, so the test has to move this
  // one.
  Camera* top = rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera);
  GameObject* go = GameObject::Create("Pinned");
  game::PositionScript* p = nullptr;
  {
    BuildScope build;
    p = go->AddComponent<game::PositionScript>();
    p->SetInUpdate = true;
    p->alignCenterX = true;
  }
  Frames(1);
  // The object has no sprite and no left position is set, so it sits on the view's left edge at x
  // = -5. Moving the camera by 3 carries that edge to -2.
  EXPECT_NEAR(go->transform()->position().x, -5, kTol);
  top->transform()->set_position({3, 0, -10});
  Frames(1);
  EXPECT_NEAR(go->transform()->position().x, -2, kTol);
  p->SetInUpdate = false;
  // The left edge is back at -5 now, but with SetInUpdate off the object stays at -2.
  top->transform()->set_position({0, 0, -10});
  Frames(1);
  EXPECT_NEAR(go->transform()->position().x, -2, kTol);
}

TEST_F(ScreenFittingTest, AnchoredPositionClampsATopRightObject) {
  Screen(2000, 1000);
  Camera* cam = Rig(5);
  GameObject* go = GameObject::Create("Corner");
  {
    BuildScope build;
    auto* a = go->AddComponent<game::AnchoredPosition>();
    a->anchor = game::AnchoredPosition::Anchor::TopRight;
    a->cam = cam;
    a->clamp = true;
    // The view is 20 by 10 units, so the top right corner is (10, 5). Clamping to this range pulls
    // x from 10 down to 1, while y keeps its 5.
    a->xClamp = {-1, 1};
  }
  Frames(1);
  EXPECT_NEAR(go->transform()->localPosition().x, 1, kTol);
  EXPECT_NEAR(go->transform()->localPosition().y, 5, kTol);
}

TEST_F(ScreenFittingTest, KeepScaleHoldsItsSizeAndSkipsAZeroParentScale) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  parent->transform()->set_localScale({2, 4, 1});
  {
    BuildScope build;
    auto* k = child->AddComponent<game::KeepScale>();
    k->UseParent = true;
    k->sizeToKeepX = k->sizeToKeepY = k->sizeToKeepZ = 1;
  }
  Frames(1);
  // The child's local scale is the size to keep divided by the parent's scale: 1 / 2, 1 / 4 and 1
  // / 1.
  ExpectScale(child->transform(), {0.5f, 0.25f, 1});
  // A zero here would mean dividing by zero, so the child keeps the scale it got on the frame
  // before.
  parent->transform()->set_localScale({0, 4, 1});
  Frames(1);
  ExpectScale(child->transform(), {0.5f, 0.25f, 1});
}

TEST_F(ScreenFittingTest, ZeroScalesAndMissingObjectsAreSkipped) {
  GameObject* parent = GameObject::Create("Flat");
  // Under a parent with x = 0 no local scale can give the child a world width, so the wanted 2
  // cannot be reached and its local scale must stay at 1.
  parent->transform()->set_localScale({0, 1, 1});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->AddComponent<game::SetWorldScale>()->ScaleToSet = 2;

  GameObject* follower = GameObject::Create("Follower");
  GameObject* other = GameObject::Create("Other");
  {
    BuildScope build;
    follower->AddComponent<game::KeepRelativePositionToObject>()->OtherObject = other;
  }
  // One frame passes with the other object still alive, so the follower has begun to track it
  // before it goes. The two frames after that must neither crash nor move the follower.
  Frames(1);
  Destroy(other);
  Frames(2);
  ExpectScale(child->transform(), {1, 1, 1});
  EXPECT_EQ(follower->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(ScreenFittingTest, KeepParticleSystemScaleGrowsSizeAndLifetimeWithTheObject) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Effect", parent->transform());
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.startSize = 2;
  ps->main.startLifetime = 3;
  // Added while the world scale is still 1, so size 2 and lifetime 3 are the values at that scale.
  // Doubling the parent then gives 4 and 6. The effect's own local scale does not change, so the
  // component must look at the scale it inherits.
  go->AddComponent<game::KeepParticleSystemScale>();
  parent->transform()->set_localScale({2, 2, 2});
  Frames(1);
  EXPECT_NEAR(ps->main.startSize, 4, kTol);
  EXPECT_NEAR(ps->main.startLifetime, 6, kTol);
}

}  // namespace
