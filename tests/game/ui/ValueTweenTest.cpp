// The game's value tween, its faders and the tween shortcuts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/OrvexTween.h"
#include "game/ui/SingleAlphaScript.h"
#include "game/ui/TweenHelper.h"

using namespace engine;
using game::AlphaScript;
using game::OrvexTween;
using game::OrvexTweenEase;
using game::SingleAlphaScript;
using game::TweenHelper;
using ::testing::ElementsAre;

namespace {

// Leaving out the parent passes null, which makes a root object. The renderer is returned rather
// than the object, so callers reach the rest through gameObject() or transform().
SpriteRenderer* Sprite(const std::string& name, Transform* parent = nullptr,
                       Color color = Color::white()) {
  auto* s = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
  s->set_color(color);
  return s;
}

class ValueTweenTest : public testing_support::WorldTest {
 protected:
  // Frames of an eighth of a second keep the times exact.
  static constexpr double kEighth = 0.125;
  // At a time scale of 1, Eighths(8) is one second. 0.125 is a power of two, so sums of such
  // frames carry no rounding error and the tests can compare many floats for equality.
  void Eighths(int n) { Frames(n, kEighth); }
};

// The start value is given inside the call to Value, one value follows per frame, and the
// completion callback runs in a frame of its own after the end value.
TEST_F(ValueTweenTest, LinearValueGivesFromAtOnceThenEachFrameThenExactlyTo) {
  std::vector<float> values;
  // No frame count is negative, so -1 means that the callback has not run yet.
  int completedOnFrame = -1;
  OrvexTween::Value(
      0, 10, 1, OrvexTweenEase::Linear, [&](float v) { values.push_back(v); },
      [&] { completedOnFrame = static_cast<int>(Time::frameCount()); });
  EXPECT_THAT(values, ElementsAre(0));

  Eighths(8);
  // Each frame adds 10 * 0.125 = 1.25. The nine values are the one given at once plus one for each
  // of the eight frames.
  EXPECT_THAT(values, ElementsAre(0, 1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10));
  // The value 10 arrives in frame 8 and the callback in frame 9, so code that waits for completion
  // acts one frame after the end value shows.
  EXPECT_EQ(completedOnFrame, -1);
  Eighths(1);
  EXPECT_EQ(completedOnFrame, 9);
  Eighths(3);
  // Three frames past completion the count is still nine, so a finished tween no longer calls its
  // setter.
  EXPECT_EQ(values.size(), 9u);

  // The runner sits in the persistent scene, so loading another scene does not take it and its
  // running tweens away.
  OrvexTween* runner = OrvexTween::Instance();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->gameObject()->name(), "OrvexTween");
  EXPECT_EQ(runner->gameObject()->scene(), world().scenes().persistentScene());
}

// With no duration, the setter is called once, inside Value itself. The completion still waits for
// the next frame, so a caller can finish its own set-up before the callback runs.
TEST_F(ValueTweenTest, ZeroTimeGivesToAtOnceAndCompletesNextFrame) {
  std::vector<float> values;
  int completed = 0;
  OrvexTween::Value(
      5, 5, 0, OrvexTweenEase::EaseOut, [&](float v) { values.push_back(v); },
      [&] { ++completed; });
  EXPECT_THAT(values, ElementsAre(5));
  EXPECT_EQ(completed, 0);
  Eighths(1);
  EXPECT_EQ(completed, 1);
  Eighths(3);
  EXPECT_THAT(values, ElementsAre(5));
  EXPECT_EQ(completed, 1);
}

// With a duration of one second, values[0] is the start, values[2] falls at 0.25 s and values[4]
// at 0.5 s. The EaseOut figure fits 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625. The sine figure is (1
// - cos(pi/4)) / 2.
TEST_F(ValueTweenTest, CurvesAtAQuarterAndAtHalfTheTime) {
  struct Case {
    OrvexTweenEase ease;
    float quarter, half;
  };
  const Case cases[] = {
      {OrvexTweenEase::Linear, 0.25f, 0.5f},
      {OrvexTweenEase::EaseOut, 0.15625f, 0.5f},
      {OrvexTweenEase::EaseInOutSine, 0.1464466f, 0.5f},
  };
  for (const Case& c : cases) {
    std::vector<float> values;
    OrvexTween::Value(0, 1, 1, c.ease, [&](float v) { values.push_back(v); });
    Eighths(4);
    // Fatal on purpose, because indexes 2 and 4 are read next.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_NEAR(values[2], c.quarter, 1e-6) << static_cast<int>(c.ease);
    EXPECT_NEAR(values[4], c.half, 1e-6) << static_cast<int>(c.ease);
    // Plays the tween out: four more frames reach the end and a fifth completes it. The setter
    // holds a reference to values, which is gone after this pass of the loop.
    Eighths(6);
  }
}

// Both tweens run side by side, and one loses its target halfway. Its callback must still come, or
// code waiting for the end of the scaling would wait forever.
TEST_F(ValueTweenTest, ScaleSkipsAGoneObjectButStillCompletes) {
  GameObject* kept = GameObject::Create("Kept");
  GameObject* gone = GameObject::Create("Gone");
  int completed = 0;
  OrvexTween::Scale(kept, {1, 1, 1}, {3, 3, 1}, 1, OrvexTweenEase::Linear, [&] { ++completed; });
  OrvexTween::Scale(gone, {1, 1, 1}, {3, 3, 1}, 1, OrvexTweenEase::Linear, [&] { ++completed; });
  Eighths(4);
  // Halfway, x and y are 1 + (3 - 1) * 0.5 = 2, while z goes from 1 to 1 and stays put.
  EXPECT_EQ(kept->transform()->localScale(), Vector3(2, 2, 1));
  Destroy(gone);
  Eighths(6);
  EXPECT_EQ(kept->transform()->localScale(), Vector3(3, 3, 1));
  EXPECT_EQ(completed, 2);
}

// The tween needs four frames: one runs before the load is asked for and four after it. Finding
// Floor proves that the new scene really was built in the meantime.
TEST_F(ValueTweenTest, TweensGoOnAcrossSceneChanges) {
  SceneManager::Register("Next", [](Scene&) { GameObject::Create("Floor"); });
  float last = -1;
  OrvexTween::Value(0, 1, 0.5f, OrvexTweenEase::Linear, [&](float v) { last = v; });
  Eighths(1);
  SceneManager::LoadScene("Next");
  Eighths(4);
  EXPECT_EQ(last, 1);
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
}

// The value tween and both kinds of fader follow scaled time, so a time scale of zero holds them
// at their start values.
TEST_F(ValueTweenTest, NothingMovesWhileTheTimeScaleIsZero) {
  Time::set_timeScale(0);
  std::vector<float> values;
  OrvexTween::Value(0, 1, 0.5f, OrvexTweenEase::Linear, [&](float v) { values.push_back(v); });
  SpriteRenderer* faded = Sprite("Faded");
  auto* fader = faded->gameObject()->AddComponent<AlphaScript>();
  SpriteRenderer* single = Sprite("Single");
  auto* singleFader = single->gameObject()->AddComponent<SingleAlphaScript>();
  // Gives the faders their first frame before Animate is called.
  Frames(1);
  fader->Animate(1, 0, 0.5f);
  singleFader->Animate(1, 0, 0.5f);
  RunFor(2);
  // Only the last value is checked, so the tween may repeat its start value while time stands
  // still.
  EXPECT_EQ(values.back(), 0);
  EXPECT_EQ(faded->alpha(), 1);
  EXPECT_EQ(single->alpha(), 1);

  Time::set_timeScale(1);
  // Half a second takes four frames. The fifth is for the faders, whose renderers show a new alpha
  // one frame late.
  Eighths(5);
  EXPECT_EQ(values.back(), 1);
  EXPECT_EQ(faded->alpha(), 0);
  EXPECT_EQ(single->alpha(), 0);
}

// A fader on a small tree: the root's own sprite, a red child with a child,
// a tagged child with an untagged child, an inactive child, a world-space
// text and a screen-space one.
struct FadedTree {
  // Needs the world, so it runs from the fixture's SetUp.
  void Build() {
    root = Sprite("Root");
    // The fader is added before the rest of the tree exists. The children, the world-space text
    // included, must still be reached without a Refresh.
    fader = root->gameObject()->AddComponent<AlphaScript>();
    Transform* r = root->transform();
    // Coloured, so that a fade which wrote more than the alpha would be noticed.
    red = Sprite("Red", r, Color(1, 0, 0, 1));
    grandchild = Sprite("Grandchild", red->transform());
    // None of the fades here sets 0.6 on the tree, so a sprite or text still at 0.6 was left
    // alone.
    tagged = Sprite("Tagged", r, Color(1, 1, 1, 0.6f));
    // The tag exempts this object alone. Its child UnderTagged still fades.
    tagged->gameObject()->set_tag(AlphaScript::kIgnoreTag);
    underTagged = Sprite("UnderTagged", tagged->transform());
    hidden = Sprite("Hidden", r);
    hidden->gameObject()->SetActive(false);
    worldText = GameObject::Create("WorldText", r)->AddComponent<TextLabel>();
    screenText = GameObject::Create("ScreenText", r)->AddComponent<TextLabel>();
    screenText->worldSpace = false;
    screenText->set_alpha(0.6f);
  }
  // Leaves out tagged and screenText, which a fade must not touch. The tests check those two on
  // their own.
  std::vector<float> FadedAlphas() const {
    return {root->alpha(),        red->alpha(),    grandchild->alpha(),
            underTagged->alpha(), hidden->alpha(), worldText->alpha()};
  }

  // These pointers have no initialisers, so nothing may read them before Build has run.
  SpriteRenderer *root, *red, *grandchild, *tagged, *underTagged, *hidden;
  TextLabel *worldText, *screenText;
  AlphaScript* fader;
};

class FaderTest : public ValueTweenTest, public FadedTree {
 protected:
  void SetUp() override {
    // Must come before Build, which creates its objects in the world.
    ValueTweenTest::SetUp();
    Build();
  }
};

// A fade of 0.25 s takes two frames, but the renderers trail the fader by one. They show 1, then
// 0.5, then 0 after the third frame.
TEST_F(FaderTest, FadeReachesTheSubtreeButNotTaggedObjects) {
  Frames(1);
  fader->Animate(1, 0, 0.25f);
  Eighths(1);
  EXPECT_THAT(FadedAlphas(), ElementsAre(1, 1, 1, 1, 1, 1));  // applied a frame later
  Eighths(1);
  EXPECT_THAT(FadedAlphas(), ElementsAre(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
  Eighths(1);
  EXPECT_THAT(FadedAlphas(), ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(red->color(), Color(1, 0, 0, 0));
  EXPECT_EQ(tagged->alpha(), 0.6f);
  EXPECT_EQ(screenText->alpha(), 0.6f);
}

// The 0.2 set by hand is overwritten even though the fader's alpha was never changed, because the
// first frame paints the whole subtree, inactive objects included.
TEST_F(FaderTest, NewFaderShowsFullAlphaOnItsFirstFrame) {
  red->set_alpha(0.2f);
  hidden->set_alpha(0.2f);
  Frames(1);
  EXPECT_THAT(FadedAlphas(), ElementsAre(1, 1, 1, 1, 1, 1));
}

// An inactive object can't play a fade, so Animate jumps to the end value and the duration is
// ignored. This must hold whether or not the fader has had its first frame.
TEST_F(ValueTweenTest, FadeAskedWhileInactiveShowsTheEndAtOnce) {
  for (bool ranBefore : {false, true}) {
    RestartWorld();
    FadedTree tree;
    tree.Build();
    if (ranBefore) Frames(1);
    tree.root->gameObject()->SetActive(false);
    tree.fader->Animate(1, 0, 0.2f);
    // Checked with no frame in between: the end value is set inside Animate. The renderers get it
    // in the frame after reactivation.
    EXPECT_EQ(tree.fader->alpha, 0);
    tree.root->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_THAT(tree.FadedAlphas(), ElementsAre(0, 0, 0, 0, 0, 0)) << ranBefore;
  }
}

// The fader paints when its alpha has changed or a Refresh was asked for, not every frame. Other
// code can therefore set a sprite's alpha while the fader rests.
TEST_F(FaderTest, DirectColourChangeStaysUntilAlphaChangesOrRefresh) {
  Frames(1);
  red->set_alpha(0.3f);
  Frames(3);
  EXPECT_EQ(red->alpha(), 0.3f);
  fader->Refresh();
  Frames(1);
  EXPECT_EQ(red->alpha(), 1);

  red->set_alpha(0.3f);
  Frames(1);
  EXPECT_EQ(red->alpha(), 0.3f);
  fader->alpha = 0.5f;
  Frames(1);
  EXPECT_EQ(red->alpha(), 0.5f);
}

// Sprites that join the tree are picked up by the running fade, while a text is not painted until
// Refresh is called.
TEST_F(FaderTest, SpritesAddedDuringAFadeFollowItTextsWaitForRefresh) {
  Frames(1);
  fader->Animate(1, 0, 0.5f);
  Eighths(1);
  SpriteRenderer* late = Sprite("Late", root->transform());
  auto* lateText = GameObject::Create("LateText", root->transform())->AddComponent<TextLabel>();
  Eighths(2);
  // Three frames have run and the painting trails by one, so the sprite shows the fade after two
  // of its four steps: 1 - 2/4 = 0.5.
  EXPECT_EQ(late->alpha(), 0.5f);
  EXPECT_EQ(lateText->alpha(), 1);
  fader->Refresh();
  // Saved before the next frame moves the fade on, as that frame paints the alpha held now, 0.25.
  const float current = fader->alpha;
  Eighths(1);
  EXPECT_EQ(lateText->alpha(), current);
}

// The product is 0.5 * 0.8 = 0.4. Both creation orders are tried because the result must not
// depend on which fader was added first.
TEST_F(ValueTweenTest, InheritingFaderShowsItsAlphaTimesItsParentsWhateverTheOrder) {
  for (bool childFirst : {true, false}) {
    RestartWorld();
    SpriteRenderer* outer = Sprite("Outer");
    SpriteRenderer* inner = Sprite("Inner", outer->transform());
    AlphaScript *parent = nullptr, *child = nullptr;
    if (childFirst) child = inner->gameObject()->AddComponent<AlphaScript>();
    parent = outer->gameObject()->AddComponent<AlphaScript>();
    if (!childFirst) child = inner->gameObject()->AddComponent<AlphaScript>();
    child->inheritParent = true;
    parent->alpha = 0.5f;
    child->alpha = 0.8f;
    Frames(2);
    EXPECT_FLOAT_EQ(outer->alpha(), 0.5f) << childFirst;
    EXPECT_FLOAT_EQ(inner->alpha(), 0.4f) << childFirst;
    parent->alpha = 0;
    Frames(1);
    EXPECT_EQ(inner->alpha(), 0) << childFirst;
    // Back at 1, the child shows its own alpha again.
    parent->alpha = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(inner->alpha(), 0.8f) << childFirst;
    // The product goes to the sprite only. If it were written back to the child's alpha, a parent
    // at 0 would wipe out the 0.8 for good.
    EXPECT_FLOAT_EQ(child->alpha, 0.8f) << childFirst;
    // A refresh of the parent repaints the shared subtree; the child follows.
    parent->Refresh();
    // Two frames, so that the child can paint its product again after the parent has painted over
    // it.
    Frames(2);
    EXPECT_FLOAT_EQ(inner->alpha(), 0.8f) << childFirst;
  }
}

// Here the start value is painted inside Animate, and later values trail by one frame, as with the
// subtree fader.
TEST_F(ValueTweenTest, SingleFaderFadesItsSpriteOnlyWhenActive) {
  SpriteRenderer* s = Sprite("Single");
  auto* fader = s->gameObject()->AddComponent<SingleAlphaScript>();
  Frames(1);
  fader->Animate(0, 1, 0.25f);
  EXPECT_EQ(s->alpha(), 0);  // the start shows at once
  Eighths(2);
  EXPECT_EQ(s->alpha(), 0.5f);
  Eighths(1);
  EXPECT_EQ(s->alpha(), 1);

  s->set_alpha(0.3f);
  Frames(2);
  EXPECT_EQ(s->alpha(), 0.3f);
  fader->Refresh();
  Frames(1);
  EXPECT_EQ(s->alpha(), 1);

  // Unlike AlphaScript, which jumps to the end, this fader ignores an Animate call while its
  // object is inactive. Its alpha stays 1 after reactivation, and no error is logged.
  s->gameObject()->SetActive(false);
  fader->Animate(1, 0, 0.25f);
  s->gameObject()->SetActive(true);
  Eighths(4);
  EXPECT_EQ(fader->alpha, 1);
  EXPECT_EQ(s->alpha(), 1);
  EXPECT_EQ(world().log().Count(LogLevel::Error), 0u);
}

TEST_F(ValueTweenTest, ShortcutsStartTheirTweenWithEaseAndDelay) {
  SpriteRenderer* panel = Sprite("Panel");
  SpriteRenderer* a = Sprite("A", panel->transform());
  auto* label = GameObject::Create("Label", panel->transform())->AddComponent<TextLabel>();
  GameObject::Create("Empty", panel->transform());
  // One tween is started for each renderer below the panel, here A and Label. Empty has nothing to
  // fade, and the panel's own sprite is left out, so it stays at 1.
  std::vector<Tweener> fades = TweenHelper::Alpha(panel->gameObject(), 0, 0.5f);
  EXPECT_EQ(fades.size(), 2u);

  GameObject* box = GameObject::Create("Box");
  TweenHelper::MoveX(box, 4, 1, Ease::OutQuad, 0.5f);
  Eighths(8);  // half a second into the move
  // One second minus the delay of 0.5 s leaves the move at half its time. OutQuad gives 1 - 0.5 *
  // 0.5 = 0.75 there, and 0.75 * 4 = 3.
  EXPECT_FLOAT_EQ(box->transform()->position().x, 3);
  EXPECT_EQ(a->alpha(), 0);
  EXPECT_EQ(label->alpha(), 0);
  EXPECT_EQ(panel->alpha(), 1);

  // With nothing to tween, a shortcut logs a warning and returns an inactive tweener, so the
  // caller still gets a value it can query.
  EXPECT_FALSE(TweenHelper::Color(box, Color::black(), 1).IsActive());
  EXPECT_TRUE(Logged(LogLevel::Warning, "no renderer"));
  EXPECT_FALSE(TweenHelper::Scale(nullptr, {2, 2, 2}, 1).IsActive());
  EXPECT_TRUE(Logged(LogLevel::Warning, "no object"));
}

}  // namespace
