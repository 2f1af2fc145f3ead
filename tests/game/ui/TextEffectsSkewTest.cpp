// The text that bends along a curve, the character quads it bends and the
// curve it follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "WorldTest.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/TextGeometry.h"
#include "engine/TextLabel.h"
#include "game/ui/AnimatedSkewText.h"

using namespace game;
using engine::AnimationCurve;
using engine::CharacterQuad;
using engine::GameObject;
using engine::TextGeometry;
using engine::TextLabel;
using engine::Vector3;

namespace {

// Checks how a text is bent along a curve by comparing the warped character corners with a plain
// layout of the same text and size. Curve evaluation and the plain layout are tested on their own,
// since the warp tests build on both. Label and Skew prepare an object, the test then sets the
// curve, scale and shear, and the warp is read from geometry() after a frame has run. The tests of
// the animated modes watch the curve's middle key or CurveScale frame by frame instead of the
// corners.
constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& got, const Vector3& want, float tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
  const AnimationCurve linear = AnimationCurve::Linear01();
  // Keys given as time and value alone are flat at each key, which makes the rise an S shape. At t
  // = 0.25, half way through the first segment, it gives 3 * 0.25 - 2 * 0.125 = 0.5.
  const AnimationCurve flatBump({{0, 0}, {0.5f, 1}, {1, 0}});
  // Two keys at time 0 form a segment of no length; evaluating there must give a number and not
  // divide by zero.
  const AnimationCurve shared({{0, 0}, {0, 0}, {1, 0}});
  const struct {
    const AnimationCurve* curve;
    float t, value;
  } cases[] = {
      {&linear, 0, 0},          {&linear, 0.25f, 0.25f}, {&linear, 1, 1},          {&linear, -2, 0},
      {&linear, 3, 1},          {&flatBump, 0.5f, 1},    {&flatBump, 0.25f, 0.5f},  // smoothstep
      {&flatBump, 0.75f, 0.5f}, {&shared, 0, 0},         {&shared, 0.5f, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, kTol) << c.t;
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);

  AnimationCurve looped = AnimationCurve::Linear01();
  looped.postWrapMode = engine::WrapMode::Loop;
  // Past the last key, Loop starts over, so 1.25 reads like 0.25. PingPong runs backwards instead,
  // so 1.25 reads like 2 - 1.25 = 0.75.
  EXPECT_NEAR(looped.Evaluate(1.25f), 0.25f, kTol);
  looped.postWrapMode = engine::WrapMode::PingPong;
  EXPECT_NEAR(looped.Evaluate(1.25f), 0.75f, kTol);
}

class SkewTextTest : public testing_support::WorldTest {
 protected:
  // A label whose characters are 1 wide: size 2 in the measurement rule.
  TextLabel* Label(const std::string& text) {
    auto* label = GameObject::Create("Title")->AddComponent<TextLabel>();
    // With a width of 1 the text width equals the number of characters, which the tests use to
    // work out positions on the curve.
    label->fontSize = 2;
    label->text = text;
    return label;
  }
  // Adds the component to the label's own object and sets the type before a frame runs, so the
  // first update already sees the wanted mode.
  AnimatedSkewText* Skew(TextLabel* label, AnimatedSkewTextTypes type) {
    auto* skew = label->gameObject()->AddComponent<AnimatedSkewText>();
    skew->AnimationType = type;
    return skew;
  }
};

TEST_F(SkewTextTest, QuadsFollowTheMeasurementRule) {
  const auto quads = TextGeometry::Layout("ab c\n<size=20>d</size>e", 10);
  ASSERT_EQ(quads.size(), 5u);  // the space and the break have none
  // First line: 12 high, baseline 9 below the top.
  EXPECT_EQ(quads[0].codepoint, U'a');
  // Corner 0 is the bottom left and corner 2 the top right. At size 10 a character is 5 wide and
  // reaches 8 above and 2 below the baseline at -9, hence -1 and -11.
  ExpectNear(quads[0].vertices[0], {0, -11, 0});
  ExpectNear(quads[0].vertices[2], {5, -1, 0});
  // The space has no quad but still takes up its width: index 2 is the c, which starts at 3 * 5 =
  // 15.
  EXPECT_FLOAT_EQ(quads[2].vertices[0].x, 15);  // after the space
  // Second line: its largest size is 20, so it is 24 high from y = -12.
  EXPECT_FLOAT_EQ(quads[3].baseline, -12 - 18);
  EXPECT_FLOAT_EQ(quads[3].top, -30 + 16);
  // The smaller e shares the baseline of its line at -30 but has its own depth of 2, and it starts
  // at x = 10, after the 10 wide d.
  EXPECT_FLOAT_EQ(quads[4].bottom, -30 - 2);
  EXPECT_FLOAT_EQ(quads[4].vertices[0].x, 10);
  EXPECT_TRUE(TextGeometry::Layout("", 10).empty());
}

TEST_F(SkewTextTest, FlatCurveLiftsEveryCharacterByItsScale) {
  TextLabel* label = Label("abc");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::Static);
  // With all three keys at 1 the curve has no slope, so characters are not turned; the lift is 1 *
  // 2 = 2 for all corners.
  skew->VertexCurve = AnimationCurve({{0, 1}, {0.5f, 1}, {1, 1}});
  skew->CurveScale = 2;
  skew->ShearAmount = 0;
  Frames(1);
  const auto plain = TextGeometry::Layout("abc", 2);
  const auto& bent = skew->geometry()->characters();
  ASSERT_EQ(bent.size(), 3u);
  for (size_t i = 0; i < bent.size(); ++i)
    for (int v = 0; v < 4; ++v)
      ExpectNear(bent[i].vertices[v], plain[i].vertices[v] + Vector3(0, 2, 0));
}

TEST_F(SkewTextTest, ShearMovesTopsRightAndBottomsLeft) {
  TextLabel* label = Label("ab");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::Static);
  skew->VertexCurve = AnimationCurve({{0, 0}, {0.5f, 0}, {1, 0}});
  skew->ShearAmount = 50;  // k = 0.5
  Frames(1);
  const auto plain = TextGeometry::Layout("ab", 2);
  const CharacterQuad& q = skew->geometry()->characters().at(1);
  // Shear grows with the distance from the baseline, which stays in place. At size 2 the top is
  // 1.6 above it and moves 0.8 right, while the bottom is 0.4 below it and moves 0.2 left.
  const float up = 0.5f * (q.top - q.baseline);
  const float down = 0.5f * (q.baseline - q.bottom);
  ExpectNear(q.vertices[0], plain[1].vertices[0] - Vector3(down, 0, 0));
  ExpectNear(q.vertices[1], plain[1].vertices[1] + Vector3(up, 0, 0));
  ExpectNear(q.vertices[2], plain[1].vertices[2] + Vector3(up, 0, 0));
  ExpectNear(q.vertices[3], plain[1].vertices[3] - Vector3(down, 0, 0));
}

TEST_F(SkewTextTest, RisingCurveTurnsCharactersAlongItsSlope) {
  TextLabel* label = Label("abcd");  // 4 wide
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::Static);
  skew->VertexCurve = AnimationCurve::Linear01();
  skew->CurveScale = 4;  // height rises as fast as x: 45 degrees
  skew->ShearAmount = 0;
  Frames(1);
  const auto plain = TextGeometry::Layout("abcd", 2);
  const CharacterQuad& q = skew->geometry()->characters().at(1);
  // The bottom edge from left to right; its angle is the turn of the whole character.
  const Vector3 bottom = q.vertices[3] - q.vertices[0];
  EXPECT_NEAR(std::atan2(bottom.y, bottom.x), std::acos(-1.0f) / 4, 1e-3f);
  // The baseline's middle rises to the curve's height there: x = 1.5 of 4.
  const Vector3 mid((plain[1].vertices[0].x + plain[1].vertices[2].x) / 2, q.baseline, 0);
  const float c = std::cos(std::acos(-1.0f) / 4);
  const Vector3 corner = plain[1].vertices[0] - mid;  // turned by 45 degrees
  // Corner 0 is (-0.5, -0.4) from the middle, and turning it by 45 degrees gives about (-0.07,
  // -0.64). The character spans x = 1 to 2, so its middle is lifted by 1.5 / 4 * 4 = 1.5.
  const Vector3 turned(c * corner.x - c * corner.y, c * corner.x + c * corner.y, 0);
  ExpectNear(q.vertices[0], mid + Vector3(0, 1.5f, 0) + turned, 1e-3f);
}

TEST_F(SkewTextTest, WarpRunsAgainOnlyWhenSomethingChanged) {
  TextLabel* label = Label("ab");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::Static);
  skew->VertexCurve = AnimationCurve({{0, 1}, {0.5f, 1}, {1, 1}});
  skew->ShearAmount = 0;
  Frames(1);
  // Bottom 0.4 below a baseline 1.8 under the top, lifted by 1.
  ASSERT_NEAR(skew->geometry()->characters().at(0).vertices[0].y, -1.2f, 1e-4f);

  // Vertices changed by hand stay while nothing the warp looks at changes.
  skew->geometry()->characters()[0].vertices[0].y = 100;
  Frames(3);
  EXPECT_EQ(skew->geometry()->characters()[0].vertices[0].y, 100);

  // The changes add up from row to row: the shear row already runs with the longer text and a
  // scale of 3. Each one alone has to trigger a new warp, including a key edited in place inside
  // the curve.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"text", [&] { label->text = "abc"; }},
      {"scale", [&] { skew->CurveScale = 3; }},
      {"shear", [&] { skew->ShearAmount = 10; }},
      {"middle key", [&] { skew->VertexCurve.keys[1].value = 2; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // The mark is set again before each change; if it is gone one frame later, the warp has
    // rewritten the corners.
    skew->geometry()->characters()[0].vertices[0].y = 100;
    c.change();
    Frames(1);
    EXPECT_NE(skew->geometry()->characters()[0].vertices[0].y, 100);
  }
}

TEST_F(SkewTextTest, JumpingTextRunsABumpAlongTheTextOnce) {
  TextLabel* label = Label("abcdef");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::JumpingText);
  skew->Once = true;
  float highest = 0;
  float lastTime = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    // Stops the test here if the curve has lost a key, since the lines below index the middle one.
    ASSERT_EQ(skew->VertexCurve.keys.size(), 3u);
    highest = std::max(highest, skew->VertexCurve.keys[1].value);
    EXPECT_GE(skew->VertexCurve.keys[1].time, lastTime);  // left to right
    lastTime = skew->VertexCurve.keys[1].time;
  }
  EXPECT_NEAR(highest, skew->MaxY, 0.01f);
  // The single run ends with the middle key at the right edge and at height 0, so no bump is left
  // standing.
  EXPECT_FLOAT_EQ(lastTime, 1);
  EXPECT_FLOAT_EQ(skew->VertexCurve.keys[1].value, 0);
  EXPECT_EQ(skew->VertexCurve.postWrapMode, engine::WrapMode::Clamp);
}

TEST_F(SkewTextTest, JumpingTextRepeatsUnlessOnce) {
  TextLabel* label = Label("abc");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::JumpingText);
  int bumps = 0;
  float last = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    const float t = skew->VertexCurve.keys[1].time;
    // The comparison adds 1 when the key jumps back, so this counts restarts: two of them mean
    // that a third bump has begun.
    bumps += t < last;  // a new bump starts again from the left
    last = t;
  }
  EXPECT_GE(bumps, 2);
}

TEST_F(SkewTextTest, ScaleCurvePulsesToAQuarterMoreAndBack) {
  TextLabel* label = Label("abc");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::ScaleCurve);
  skew->Once = true;
  // Target and current scale start out equal, so the expected peak is 2 * 1.25 = 2.5 and the pulse
  // ends where it began.
  skew->CurveScaleTarget = 2;
  skew->CurveScale = 2;
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, skew->CurveScale);
  }
  EXPECT_NEAR(highest, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(skew->CurveScale, 2);
  // Time goes on after the pulse to check that the scale still rests at 2.
  RunFor(2);
  EXPECT_FLOAT_EQ(skew->CurveScale, 2);
}

TEST_F(SkewTextTest, EnabledAgainWithRestartStartsOver) {
  TextLabel* label = Label("abc");
  AnimatedSkewText* skew = Skew(label, AnimatedSkewTextTypes::ScaleCurve);
  skew->Once = true;
  // Long enough for the first pulse to finish, so a later rise above 1 could come just from a
  // restart.
  RunFor(1.5);
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, skew->CurveScale);
  }
  EXPECT_FLOAT_EQ(highest, 1);  // no restart asked for

  skew->ShouldRestart = true;
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  // Enabling the object uses up the request at once, before a frame has run. The pulse that
  // follows peaks at 1 * 1.25.
  EXPECT_FALSE(skew->ShouldRestart);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, skew->CurveScale);
  }
  EXPECT_NEAR(highest, 1.25f, 1e-3f);
}

}  // namespace
