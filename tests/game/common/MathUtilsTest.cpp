#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "WorldTest.h"
#include "game/common/MathUtils.h"

namespace {

using game::MathUtils;
using Mid = game::MathUtils::RoundMidBehavior;
using engine::Vector2;
using engine::Vector3;

TEST(MathUtilsTest, ModTakesTheSignOfTheDivisor) {
  struct Case {
    int a, b, result;
  };
  const Case cases[] = {
      {-1, 3, 2},
      {1, -3, -2},
      {5, 0, 5},
      {7, 3, 1},
      {-7, -3, -1},
      {-6, 3, 0},
      {INT_MIN, -1, 0},
      {INT_MIN, INT_MAX, INT_MAX - 1},
      {INT_MAX, INT_MIN, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MathUtils::Mod(c.a, c.b), c.result) << c.a << " mod " << c.b;
}

TEST(MathUtilsTest, IsEvenLooksAtTheLowestBit) {
  EXPECT_TRUE(MathUtils::IsEven(0));
  EXPECT_TRUE(MathUtils::IsEven(-2));
  EXPECT_FALSE(MathUtils::IsEven(-3));
  EXPECT_TRUE(MathUtils::IsEven(INT_MIN));
  EXPECT_FALSE(MathUtils::IsEven(INT_MAX));
}

TEST(MathUtilsTest, RoundIntByMidBehaviour) {
  struct Case {
    double value;
    Mid mid;
    int result;
  };
  const Case cases[] = {
      {2.5, Mid::EvenBased, 2},
      {3.5, Mid::EvenBased, 4},
      {-2.5, Mid::EvenBased, -2},
      {2.6, Mid::EvenBased, 3},
      {2.5, Mid::AlwaysFloor, 2},
      {2.51, Mid::AlwaysFloor, 3},
      {2.5, Mid::AlwaysCeil, 3},
      {2.49, Mid::AlwaysCeil, 2},
      {-2.5, Mid::AlwaysCeil, -3},
      {-2.5, Mid::AlwaysFloor, -3},
      // Negative fractions have a negative remainder: both round down.
      {-2.2, Mid::AlwaysCeil, -3},
      {-2.7, Mid::AlwaysFloor, -3},
      {3.0, Mid::AlwaysFloor, 3},
      {-3.0, Mid::AlwaysCeil, -3},
      {2.5, static_cast<Mid>(7), 2},  // anything else is even-based
      {1e12, Mid::EvenBased, INT_MAX},
      {std::nan(""), Mid::AlwaysCeil, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MathUtils::RoundInt(c.value, c.mid), c.result)
        << c.value << " with " << static_cast<int>(c.mid);
}

TEST(MathUtilsTest, RoundToDigitsHalvesToEven) {
  struct Case {
    float value;
    int digits;
    float result;
  };
  const Case cases[] = {
      {2.5f, 0, 2.0f},      {3.5f, 0, 4.0f},           {0.125f, 2, 0.12f},     {0.375f, 2, 0.38f},
      {-0.125f, 2, -0.12f}, {1234.5678f, 2, 1234.57f}, {1250.0f, -2, 1200.0f},  // 12.5 hundreds
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathUtils::Round(c.value, c.digits), c.result) << c.value;
}

TEST(MathUtilsTest, AngleIsCounterClockwiseFromUpInZeroTo360) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 0},   {{0, 0, 0}, {-1, 0, 0}, 90}, {{0, 0, 0}, {0, -1, 0}, 180},
      {{0, 0, 0}, {1, 0, 0}, 270}, {{0, 0, 0}, {-1, 1, 0}, 45}, {{0, 0, 0}, {1, 1, 0}, 315},
      {{2, 3, 0}, {1, 4, 0}, 45},  {{5, 5, 0}, {5, 5, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MathUtils::Calculate360Angle(c.from, c.to), c.degrees, 1e-4)
        << c.to.x - c.from.x << "," << c.to.y - c.from.y;
  // Just clockwise of up is a hair under 360, which in single precision is 360 itself.
  float angle = MathUtils::Calculate360Angle({0, 0, 0}, {1e-9f, 1, 0});
  EXPECT_GE(angle, 0.0f);
  EXPECT_LT(angle, 360.0f);
}

TEST(MathUtilsTest, RangesAreNotClampedUnlessAsked) {
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedValue(5, 0, 10), 0.5f);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedValue(15, 0, 10), 1.5f);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedValue(0, 10, 20), -1.0f);
  struct Case {
    float x;
    bool clamped;
    float result;
  };
  const Case cases[] = {
      {5, false, 150}, {15, false, 250}, {-5, false, 50},
      {5, true, 150},  {15, true, 200},  {-5, true, 100},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathUtils::RangeTransformation(c.x, 0, 10, 100, 200, c.clamped), c.result)
        << c.x << (c.clamped ? " clamped" : "");
  EXPECT_FLOAT_EQ(MathUtils::RangeTransformation(5, 0, 10, 100, 200), 150);
  // Below c becomes c, then above d becomes d: a falling range always ends at d.
  EXPECT_FLOAT_EQ(MathUtils::RangeTransformation(5, 0, 10, 200, 100, true), 100);
}

TEST(MathUtilsTest, DiscPointsMapOntoTheSquare) {
  // Square points sent to the disc by the inverse mapping come back.
  const Vector2 squarePoints[] = {{0, 0},     {1, 0},         {0, -1},     {1, 0.5f},
                                  {-1, 0.5f}, {0.5f, -0.25f}, {0.3f, 0.9f}};
  for (Vector2 s : squarePoints) {
    float u = s.x * std::sqrt(1 - s.y * s.y / 2);
    float v = s.y * std::sqrt(1 - s.x * s.x / 2);
    float x = 99, y = 99;
    MathUtils::ConvertCoordinatesCircleToSquare(u, v, x, y);
    EXPECT_NEAR(x, s.x, 2e-3) << s.x << "," << s.y;
    EXPECT_NEAR(y, s.y, 2e-3) << s.x << "," << s.y;
  }
}

TEST(MathUtilsTest, AspectSizeFitsOrCoversTheBox) {
  struct Case {
    float width, height, maxWidth, maxHeight;
    bool forceContain;
    Vector2 size;
  };
  const Case cases[] = {
      {200, 100, 100, 100, false, {100, 50}}, {200, 100, 100, 100, true, {200, 100}},
      {100, 200, 100, 100, false, {50, 100}}, {100, 200, 100, 100, true, {100, 200}},
      {200, 100, 100, 30, false, {60, 30}},   {200, 100, 100, 30, true, {100, 50}},
      {100, 200, 300, 100, false, {50, 100}}, {100, 200, 300, 100, true, {300, 600}},
      {100, 200, 20, 100, false, {20, 40}},   {100, 200, 20, 100, true, {50, 100}},
      {50, 50, 80, 60, false, {60, 60}},      {50, 50, 80, 60, true, {80, 80}},
  };
  for (const Case& c : cases) {
    Vector2 got =
        MathUtils::GetAspectratioSize(c.width, c.height, c.maxWidth, c.maxHeight, c.forceContain);
    EXPECT_FLOAT_EQ(got.x, c.size.x) << c.width << "x" << c.height << " in " << c.maxWidth << "x"
                                     << c.maxHeight << (c.forceContain ? " covering" : "");
    EXPECT_FLOAT_EQ(got.y, c.size.y) << c.width << "x" << c.height << " in " << c.maxWidth << "x"
                                     << c.maxHeight << (c.forceContain ? " covering" : "");
  }
  EXPECT_FLOAT_EQ(MathUtils::GetAspectRatioWidth(200, 100, 50), 100);
  EXPECT_FLOAT_EQ(MathUtils::GetAspectRatioHeight(200, 100, 50), 25);
}

TEST(MathUtilsTest, SignsAndRanges) {
  EXPECT_TRUE(MathUtils::HaveSameSign(0, 5));
  EXPECT_FALSE(MathUtils::HaveSameSign(0, -1));
  EXPECT_TRUE(MathUtils::HaveSameSign(-3, -4));
  EXPECT_TRUE(MathUtils::HaveSameSign(0.0f, -0.0f));
  EXPECT_FALSE(MathUtils::HaveSameSign(0.0f, 1.0f));  // 0 matches only 0 for floats
  EXPECT_FALSE(MathUtils::HaveSameSign(2.5f, -1.0f));
  EXPECT_TRUE(MathUtils::HaveSameSign(-1.0f, -2.0f));
  EXPECT_FALSE(MathUtils::HaveSameSign(std::nanf(""), std::nanf("")));

  EXPECT_TRUE(MathUtils::IsNumberWithinRange(3, 3, 5));
  EXPECT_TRUE(MathUtils::IsNumberWithinRange(5, 3, 5));
  EXPECT_FALSE(MathUtils::IsNumberWithinRange(6, 3, 5));
  EXPECT_TRUE(MathUtils::IsNumberWithinRange(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(MathUtils::IsNumberWithinRange(0.51f, 0.0f, 0.5f));

  EXPECT_FLOAT_EQ(MathUtils::LerpOvershoot(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(MathUtils::LerpOvershoot(0, 10, -0.5f), -5);
}

class MathUtilsRandomTest : public testing_support::WorldTest {};

TEST_F(MathUtilsRandomTest, RandomPositionIsOnTheCircleAroundTheCentre) {
  const Vector3 center(2, -3, 7);
  std::set<int> quadrants;
  for (int i = 0; i < 200; ++i) {
    Vector3 p = MathUtils::RandomPositionInSphere(center, 4);
    EXPECT_NEAR(std::hypot(p.x - center.x, p.y - center.y), 4, 1e-4);
    EXPECT_EQ(p.z, center.z);
    quadrants.insert((p.x > center.x ? 1 : 0) + (p.y > center.y ? 2 : 0));
  }
  EXPECT_EQ(quadrants.size(), 4u);
}

TEST_F(MathUtilsRandomTest, RandomSignedFlipsOnlyTheSign) {
  std::set<int> ints;
  std::set<float> floats;
  for (int i = 0; i < 100; ++i) {
    ints.insert(MathUtils::GetRandomSigned(7));
    floats.insert(MathUtils::GetRandomSigned(2.5f));
  }
  EXPECT_EQ(ints, (std::set<int>{-7, 7}));
  EXPECT_EQ(floats, (std::set<float>{-2.5f, 2.5f}));
}

}  // namespace
