// Spherical blends of directions and rotations, and the shortest turn from
// one direction to another, against answers worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/LookRotation.h"
#include "engine/Rotations.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// The bound is absolute and applies to each component, so a vector of length 5 is held as tightly
// as a unit one.
constexpr float kEps = 1e-5f;
// About 0.7071, the sine and cosine of 45 degrees, and not 0.5.
const float kHalf = std::sqrt(0.5f);

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// q and -q are one rotation: compare what they do to the axes.
void ExpectSameRotation(const Quaternion& got, const Quaternion& want, const char* what) {
  // A rotation is linear, so agreeing on the three axes means agreeing on every vector. Rotating a
  // vector uses the quaternion twice, so its sign cancels out.
  for (const Vector3& axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)})
    ExpectNear(got * axis, want * axis, what);
}

Quaternion About(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

TEST(RotationsTest, VectorSlerpTurnsAlongTheGreatCircleAndBlendsTheLength) {
  struct Case {
    const char* what;
    Vector3 a, b;
    float t;
    Vector3 want;
  };
  // One third of 90 degrees is 30, so that case expects (cos 30, sin 30), about (0.866, 0.5).
  const float c30 = std::cos(glm::radians(30.0f));
  const Case cases[] = {
      {"half of a quarter turn", {1, 0, 0}, {0, 1, 0}, 0.5f, {kHalf, kHalf, 0}},
      {"a third of a quarter turn is 30 degrees", {1, 0, 0}, {0, 1, 0}, 1 / 3.0f, {c30, 0.5f, 0}},
      {"length 1 to 3 is 2 half way", {1, 0, 0}, {0, 3, 0}, 0.5f, {2 * kHalf, 2 * kHalf, 0}},
      {"start", {0, 0, 2}, {0, 5, 0}, 0, {0, 0, 2}},
      {"end", {0, 0, 2}, {0, 5, 0}, 1, {0, 5, 0}},
      {"t below 0 is the start", {1, 0, 0}, {0, 1, 0}, -1, {1, 0, 0}},
      {"t above 1 is the end", {1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},
      {"one direction only blends the length", {0, 2, 0}, {0, 4, 0}, 0.5f, {0, 3, 0}},
      {"from zero it blends linearly", {0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
  };
  for (const Case& c : cases) ExpectNear(engine::Slerp(c.a, c.b, c.t), c.want, c.what);
}

TEST(RotationsTest, VectorSlerpBetweenOppositeDirectionsPassesAtRightAngles) {
  // Opposite directions span no single plane, so the midpoint may be any vector at right angles to
  // x. The test fixes only what must hold: the blended length 2 and no x part.
  const Vector3 mid = engine::Slerp(Vector3(2, 0, 0), Vector3(-2, 0, 0), 0.5f);
  EXPECT_NEAR(glm::length(mid), 2, kEps);
  EXPECT_NEAR(mid.x, 0, kEps);
}

TEST(RotationsTest, QuaternionSlerpTurnsAtAConstantRateTheShortWay) {
  struct Case {
    const char* what;
    Quaternion a, b;
    float t;
    Quaternion want;
  };
  // The scalar part comes first, so this is the rotation that turns nothing.
  const Quaternion id{1, 0, 0, 0};
  const Case cases[] = {
      {"half of 90 about z", id, About(90, {0, 0, 1}), 0.5f, About(45, {0, 0, 1})},
      // A linear blend of the components would give about 36.9 degrees here.
      {"a quarter of 160 about y is 40", id, About(160, {0, 1, 0}), 0.25f, About(40, {0, 1, 0})},
      {"the negated end is the same rotation", id, -About(90, {0, 0, 1}), 0.5f,
       About(45, {0, 0, 1})},
      {"270 is the short 90 the other way", id, About(270, {1, 0, 0}), 0.5f, About(-45, {1, 0, 0})},
      {"between two turns", About(30, {0, 0, 1}), About(90, {0, 0, 1}), 0.5f, About(60, {0, 0, 1})},
      {"clamped below", id, About(90, {0, 0, 1}), -3, id},
      {"clamped above", id, About(90, {0, 0, 1}), 3, About(90, {0, 0, 1})},
      {"equal ends", About(10, {0, 1, 0}), About(10, {0, 1, 0}), 0.7f, About(10, {0, 1, 0})},
  };
  for (const Case& c : cases) {
    const Quaternion got = engine::Slerp(c.a, c.b, c.t);
    // The length needs its own check because ExpectSameRotation looks only at what the rotation
    // does, and it accepts either sign.
    EXPECT_NEAR(glm::length(got), 1, kEps) << c.what;
    ExpectSameRotation(got, c.want, c.what);
  }
  // Where the rate matters the normalised linear blend is off.
  const Quaternion lerp = engine::LerpRotation(id, About(160, {0, 1, 0}), 0.25f);
  // Components weighted 0.75 and 0.25 have a half angle of atan(0.246 / 0.793), about 17.2
  // degrees, so the turn is about 34.5 degrees. That is nearly 0.1 rad short of 40, far beyond the
  // 0.01 margin.
  EXPECT_GT(std::abs(glm::angle(lerp) - glm::radians(40.0f)), 0.01f);
}

TEST(RotationsTest, FromToRotationIsTheShortestTurnBetweenDirections) {
  struct Case {
    const char* what;
    Vector3 from, to;
    Quaternion want;
  };
  // Signs follow the right-hand rule: a positive turn about z takes x to y, and one about y takes
  // z to x. A positive turn about x takes y to z, so going from z towards y is negative.
  const Case cases[] = {
      {"x to y is 90 about z", {1, 0, 0}, {0, 1, 0}, About(90, {0, 0, 1})},
      {"y to x is -90 about z", {0, 1, 0}, {1, 0, 0}, About(-90, {0, 0, 1})},
      {"z to x is 90 about y", {0, 0, 1}, {1, 0, 0}, About(90, {0, 1, 0})},
      {"lengths do not matter", {0, 0, 3}, {0, 0.5f, 0.5f}, About(-45, {1, 0, 0})},
      {"one direction is no turn", {0, 2, 0}, {0, 7, 0}, Quaternion{1, 0, 0, 0}},
      {"a zero direction is no turn", {0, 0, 0}, {0, 1, 0}, Quaternion{1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion got = engine::FromToRotation(c.from, c.to);
    // This also catches NaN, which normalising a zero direction would produce: EXPECT_NEAR fails
    // on it.
    EXPECT_NEAR(glm::length(got), 1, kEps) << c.what;
    ExpectSameRotation(got, c.want, c.what);
  }
}

TEST(RotationsTest, FromToRotationOfOppositeDirectionsTurnsHalfRound) {
  for (const Vector3& from : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -4)}) {
    const Quaternion q = engine::FromToRotation(from, -from);
    EXPECT_NEAR(glm::length(q), 1, kEps);
    ExpectNear(q * glm::normalize(from), -glm::normalize(from), "opposite");
  }
  // And any pair: the turn takes the one direction onto the other.
  const Vector3 from(0.3f, -1.2f, 2.0f);
  // The two lengths differ, about 2.35 and 2.04, and a rotation keeps length, so both sides are
  // normalised before they are compared.
  const Vector3 to(-2.0f, 0.4f, 0.1f);
  ExpectNear(engine::FromToRotation(from, to) * glm::normalize(from), glm::normalize(to),
             "general");
}

}  // namespace
