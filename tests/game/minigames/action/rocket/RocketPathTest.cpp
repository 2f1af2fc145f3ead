// The rocket paths: the Bézier helper's clamping, the chained spline's
// choice of segment and its world space, the drawn line's sampling, and the
// follower that carries a rocket round its level's path.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "game/minigames/action/rocket/RocketGameBezier.h"
#include "game/minigames/action/rocket/RocketGameBezierSpline.h"
#include "game/minigames/action/rocket/RocketGameLineRenderer.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"
#include "game/minigames/action/rocket/RocketGameRocketMovement.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kNear = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0, kNear)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") for ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Seven points: two segments sharing (3, 1, 0).
const std::vector<Vector3> kSeven{{0, 1, 0},  {1, 3, 0},  {2, 3, 0}, {3, 1, 0},
                                  {4, -2, 1}, {5, -2, 1}, {6, 0, 2}};
// A cubic segment at its middle, and its derivative there.
Vector3 Middle(const std::vector<Vector3>& p, size_t first) {
  return (p[first] + 3.0f * p[first + 1] + 3.0f * p[first + 2] + p[first + 3]) / 8.0f;
}
Vector3 MiddleSlope(const std::vector<Vector3>& p, size_t first) {
  return 0.75f * (p[first + 3] + p[first + 2] - p[first + 1] - p[first]);
}

class RocketPathTest : public testing_support::WorldTest {
 protected:
  // A path on an object at (1, 2, 0), turned a quarter about z and doubled,
  // so that local points come out moved, turned and scaled.
  RocketGameBezierSpline* Path(const std::vector<Vector3>& points) {
    GameObject* go = GameObject::Create("Path");
    go->transform()->set_position(kAt);
    go->transform()->set_eulerAngles({0, 0, 90});
    go->transform()->set_localScale({2, 2, 2});
    auto* spline = go->AddComponent<RocketGameBezierSpline>();
    spline->points = points;
    return spline;
  }
  // Where the path's object puts a local point, and a local direction.
  static Vector3 World(Vector3 local) { return kAt + Turned(local); }
  static Vector3 Turned(Vector3 local) { return {-2 * local.y, 2 * local.x, 2 * local.z}; }

  static constexpr Vector3 kAt{1, 2, 0};
};

TEST_F(RocketPathTest, TheHelperClampsEveryTExceptForTheQuadraticDerivative) {
  const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 1};
  const struct {
    const char* what;
    Vector3 actual;
    Vector3 expected;
  } cases[] = {
      {"quadratic point below 0", RocketGameBezier::GetPoint(a, b, c, -1), a},
      {"quadratic point above 1", RocketGameBezier::GetPoint(a, b, c, 2), c},
      {"quadratic point at 0.5", RocketGameBezier::GetPoint(a, b, c, 0.5f),
       (a + 2.0f * b + c) / 4.0f},
      // 2 (1 - 2)(b - a) + 2 * 2 (c - b), t not clamped.
      {"quadratic derivative at 2", RocketGameBezier::GetFirstDerivative(a, b, c, 2),
       -2.0f * (b - a) + 4.0f * (c - b)},
      {"cubic point below 0", RocketGameBezier::GetPoint(a, b, c, d, -3), a},
      {"cubic point above 1", RocketGameBezier::GetPoint(a, b, c, d, 1.5f), d},
      {"cubic derivative above 1 is the end's", RocketGameBezier::GetFirstDerivative(a, b, c, d, 4),
       3.0f * (d - c)},
      {"cubic derivative below 0 is the start's",
       RocketGameBezier::GetFirstDerivative(a, b, c, d, -1), 3.0f * (b - a)},
  };
  for (const auto& c : cases) ExpectNear(c.actual, c.expected, c.what);
}

TEST_F(RocketPathTest, TheSplinePicksTheSegmentOfTAndAnswersInWorldSpace) {
  const std::vector<Vector3> ten{{0, 0, 0},  {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0},
                                 {5, -1, 0}, {6, 0, 0}, {7, 2, 0}, {8, 2, 0}, {9, 0, 0}};
  const struct {
    const char* what;
    std::vector<Vector3> points;
    float t;
    Vector3 local;
    Vector3 localVelocity;
  } cases[] = {
      {"t below 0: the first segment's start", kSeven, -0.5f, kSeven[0],
       3.0f * (kSeven[1] - kSeven[0])},
      {"t of 1: the last segment's end", kSeven, 1, kSeven[6], 3.0f * (kSeven[6] - kSeven[5])},
      {"t above 1: the last segment's end", kSeven, 2.5f, kSeven[6],
       3.0f * (kSeven[6] - kSeven[5])},
      {"7 points at 0.75: segment 1 at 0.5", kSeven, 0.75f, Middle(kSeven, 3),
       MiddleSlope(kSeven, 3)},
      {"7 points at 0.25: segment 0 at 0.5", kSeven, 0.25f, Middle(kSeven, 0),
       MiddleSlope(kSeven, 0)},
      {"10 points at 0.5: segment 1 at 0.5", ten, 0.5f, Middle(ten, 3), MiddleSlope(ten, 3)},
      {"a segment's start is its own t of 0", kSeven, 0.5f, kSeven[3],
       3.0f * (kSeven[4] - kSeven[3])},
  };
  for (const auto& c : cases) {
    RocketGameBezierSpline* path = Path(c.points);
    ExpectNear(path->GetPoint(c.t), World(c.local), std::string(c.what) + ", point");
    ExpectNear(path->GetVelocity(c.t), Turned(c.localVelocity), std::string(c.what) + ", velocity");
    ExpectNear(path->GetDirection(c.t), glm::normalize(Turned(c.localVelocity)),
               std::string(c.what) + ", direction");
  }
  EXPECT_EQ(Path(kSeven)->CurveCount(), 2);
  EXPECT_EQ(Path(ten)->CurveCount(), 3);
}

TEST_F(RocketPathTest, AStillSegmentHasNoDirectionAndAPathOfTooFewPointsStaysAtItsObject) {
  RocketGameBezierSpline* still = Path({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
  ExpectNear(still->GetDirection(0.3f), {0, 0, 0}, "still");

  RocketGameBezierSpline* shortPath = Path({{1, 0, 0}, {2, 0, 0}});
  ExpectNear(shortPath->GetPoint(0.5f), kAt, "too few points");
  ExpectNear(shortPath->GetVelocity(0.5f), {0, 0, 0}, "too few points, velocity");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, RocketGameBezierSpline::kTooFewPointsLog));

  // Growing the path keeps its end and adds a straight segment along x.
  shortPath->points = {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}};
  shortPath->AddCurve();
  ASSERT_EQ(shortPath->ControlPointCount(), 7);
  ExpectNear(shortPath->GetControlPoint(6), {7, 0, 0}, "added end");
  ExpectNear(shortPath->GetPoint(1), World({7, 0, 0}), "added end, world");
}

TEST_F(RocketPathTest, TheDrawnLineSamplesThePathEvery0011UntilTheEndRepeats) {
  RocketGameBezierSpline* path = Path(kSeven);
  auto* liner = path->gameObject()->AddComponent<engine::LineRenderer>();
  auto* drawer = path->gameObject()->AddComponent<RocketGameLineRenderer>();
  Frames(1);
  ASSERT_EQ(liner->positionCount(), 92);
  ExpectNear(liner->GetPosition(0), World(kSeven[0]), "first");
  ExpectNear(liner->GetPosition(50), path->GetPoint(50 * 0.011f), "sample 50");
  ExpectNear(liner->GetPosition(91), World(kSeven[6]), "last");
  // Drawn once: later edits stay undrawn.
  path->SetControlPoint(6, {9, 9, 9});
  Frames(2);
  ExpectNear(liner->GetPosition(91), World(kSeven[6]), "after an edit");
  EXPECT_EQ(drawer->linePos.size(), 92u);
}

class RocketFollowerTest : public RocketPathTest {
 protected:
  // A level's straight path from (1, 0) to (4, 0) in world space and a
  // rocket under it turned 180°, its follower enabled as MoveAlongPath does,
  // one pass a second.
  void SetUp() override {
    RocketPathTest::SetUp();
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<RocketGameBezierSpline>();
    GameObject* go = GameObject::Create("Rocket", level->transform());
    go->transform()->set_position({0, 20, 0});
    go->transform()->set_eulerAngles({0, 0, 180});
    rocket = go->AddComponent<RocketGameRocket>();
    follower = go->AddComponent<RocketGameRocketMovement>();
    follower->duration = 1;
    follower->set_enabled(false);
    Frames(1);
    follower->set_enabled(true);
  }
  float X() const { return rocket->transform()->position().x; }

  RocketGameRocket* rocket = nullptr;
  RocketGameRocketMovement* follower = nullptr;
};

TEST_F(RocketFollowerTest, ARocketRidesThePathInItsDurationThenStartsOverWithItsStartRotation) {
  Frames(30);
  EXPECT_NEAR(X(), 1 + 3 * (30.0f / 60), 0.01f);
  EXPECT_NEAR(rocket->transform()->position().y, 0, kNear);
  // The spin of the game turns it on the way.
  rocket->transform()->set_eulerAngles({0, 0, 40});
  // Frame 60 reaches the end; frame 61 stands there and ends the pass.
  Frames(30);
  EXPECT_NEAR(X(), 4, kNear);
  EXPECT_NEAR(follower->progress, 1, kNear);
  Frames(1);
  EXPECT_NEAR(X(), 4, kNear);
  EXPECT_EQ(follower->progress, 0);
  ExpectNear(rocket->transform()->up(), {0, -1, 0}, "turned back to 180");
  Frames(1);
  EXPECT_NEAR(X(), 1 + 3.0f / 60, 0.01f);

  // A launched rocket's follower stands still.
  rocket->launched = true;
  const float x = X();
  Frames(10);
  EXPECT_EQ(X(), x);
}

}  // namespace
