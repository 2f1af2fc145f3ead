// The path-walking crowd: walkers placed on the walk paths, turning at the
// ends of an open path and going round a loop, keeping their depth, facing
// the way they walk, and what the crowd does with walkers and paths that
// are missing, inactive or gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/PathCrowd.h"

using namespace engine;

namespace {

class PathCrowdTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override {
    crowd = GameObject::Create("Crowd")->AddComponent<PathCrowd>();
    crowd->minSpeed = crowd->maxSpeed = 1;
  }
  WalkPath* Path(std::vector<Vector3> points, bool loop = false, Vector3 at = {0, 0, 0}) {
    GameObject* o = GameObject::Create("Path");
    o->transform()->set_position(at);
    auto* path = o->AddComponent<WalkPath>();
    path->points = std::move(points);
    path->loop = loop;
    crowd->paths.push_back(path);
    return path;
  }
  Transform* Walker(Transform** facing = nullptr, const char* name = "Walker") {
    GameObject* o = GameObject::Create(name);
    Transform* look = nullptr;
    if (facing) *facing = look = GameObject::Create("Look", o->transform())->transform();
    crowd->AddWalker(o->transform(), look);
    return o->transform();
  }
  const PathCrowd::Walker& State(size_t i = 0) const { return crowd->walkers().at(i); }

  PathCrowd* crowd = nullptr;
};

// How far one frame takes a walker on the four-unit street, and where that
// leaves it: a whole length mirrors it and turns it, twice the length (or
// more, by whole cycles) brings it back as it was.
struct StepCase {
  const char* what;
  float step;  // units walked in one frame
  bool mirrored;
};

TEST_F(PathCrowdTest, LongStepsFoldOntoTheStreetAndTurnAsOftenAsTheyMust) {
  const StepCase cases[] = {
      {"a whole length", 4, true},
      {"there and back", 8, false},
      {"three lengths", 12, true},
      {"two cycles", 16, false},
  };
  constexpr double kFrameSeconds = 0.25;
  Path({{0, 0, 0}, {4, 0, 0}});
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    crowd->minSpeed = crowd->maxSpeed = c.step / static_cast<float>(kFrameSeconds);
    Transform* body = Walker();
    const size_t i = crowd->walkers().size() - 1;
    Frames(1);  // placed
    const float before = State(i).distance;
    const int direction = State(i).direction;
    Frames(1, kFrameSeconds);
    const float expected = c.mirrored ? 4 - before : before;
    EXPECT_NEAR(State(i).distance, expected, 1e-3f);
    EXPECT_EQ(State(i).direction, c.mirrored ? -direction : direction);
    EXPECT_NEAR(body->position().x, expected, 1e-3f);
    EXPECT_NEAR(body->position().y, 0, 1e-6f);
  }
}

TEST_F(PathCrowdTest, AWalkerGoesItsSpeedAndTurnsOnlyAtTheEnds) {
  Path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  Transform* body = Walker();
  Frames(1);
  Vector3 last = body->position();
  int turns = 0;
  int lastDirection = State().direction;
  std::set<int> endsReached;
  for (int i = 0; i < 600; ++i) {
    Frames(1, 0.05);
    const Vector3 now = body->position();
    // On the path: the bottom leg or the right leg.
    const bool onPath = (std::abs(now.y) < 1e-4f && now.x >= -1e-4f && now.x <= 2 + 1e-4f) ||
                        (std::abs(now.x - 2) < 1e-4f && now.y >= -1e-4f && now.y <= 2 + 1e-4f);
    ASSERT_TRUE(onPath) << now.x << "," << now.y;
    if (State().direction != lastDirection) {
      ++turns;
      lastDirection = State().direction;
      endsReached.insert(State().direction > 0 ? 0 : 1);
    } else {
      // A frame without a turn walks 0.05 along the path (across the corner
      // it cuts the corner, never longer).
      const float moved = std::abs(now.x - last.x) + std::abs(now.y - last.y);
      EXPECT_LE(glm::length(now - last), 0.05f + 1e-4f);
      EXPECT_GE(moved, 0.05f - 1e-4f);
    }
    last = now;
  }
  // 30 units walked on a four-unit path: seven turns, at both ends.
  EXPECT_GE(turns, 7);
  EXPECT_EQ(endsReached.size(), 2u);
}

TEST_F(PathCrowdTest, ALoopIsWalkedRoundWithoutTurning) {
  WalkPath* square = Path({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, /*loop=*/true);
  EXPECT_FLOAT_EQ(square->Length(), 4);
  Transform* body = Walker();
  Frames(1);
  const Vector3 start = body->position();
  const int direction = State().direction;
  std::set<std::pair<int, int>> corners;
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.1);
    EXPECT_EQ(State().direction, direction) << "a loop never turns";
    const Vector3 p = body->position();
    corners.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
  }
  // Once round, back where it started, through every side.
  EXPECT_NEAR(body->position().x, start.x, 1e-3f);
  EXPECT_NEAR(body->position().y, start.y, 1e-3f);
  EXPECT_EQ(corners.size(), 4u);
}

TEST_F(PathCrowdTest, WalkersKeepTheirDepthAndFollowThePathsObject) {
  Path({{0, 0, 5}, {3, 0, 5}}, false, {10, -2, 0});
  Transform* body = Walker();
  body->set_position({0, 0, -1.25f});
  Frames(1);
  for (int i = 0; i < 30; ++i) {
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(body->position().z, -1.25f) << "only x and y follow the path";
    EXPECT_NEAR(body->position().y, -2, 1e-5f);
    EXPECT_GE(body->position().x, 10 - 1e-4f);
    EXPECT_LE(body->position().x, 13 + 1e-4f);
  }
}

TEST_F(PathCrowdTest, TheLookFacesTheWayTheWalkerGoesAndTheBodyIsNotMirrored) {
  Path({{0, 0, 0}, {4, 0, 0}});
  Transform* look = nullptr;
  Transform* body = Walker(&look);
  look->set_localScale({2, 2, 1});
  Frames(1);
  for (int i = 0; i < 100; ++i) {
    Frames(1, 0.1);
    // The street runs to the right: the look faces right going there.
    EXPECT_FLOAT_EQ(look->localScale().x, State().direction > 0 ? 2.0f : -2.0f);
    EXPECT_FLOAT_EQ(look->localScale().y, 2);
    EXPECT_FLOAT_EQ(body->localScale().x, 1);
  }
}

TEST_F(PathCrowdTest, EachWalkerDrawsItsPlaceWayAndSpeed) {
  crowd->minSpeed = 0.2f;
  crowd->maxSpeed = 0.6f;
  Path({{0, 0, 0}, {10, 0, 0}});
  Path({{0, 5, 0}, {10, 5, 0}});
  for (int i = 0; i < 60; ++i) Walker();
  Frames(1);
  std::set<int> directions, rows;
  float lowest = 10, highest = 0;
  for (const auto& w : crowd->walkers()) {
    ASSERT_TRUE(w.path);
    EXPECT_GE(w.speed, 0.2f);
    EXPECT_LE(w.speed, 0.6f);
    directions.insert(w.direction);
    rows.insert(static_cast<int>(w.body->position().y));
    lowest = std::min(lowest, w.distance);
    highest = std::max(highest, w.distance);
  }
  EXPECT_EQ(directions.size(), 2u);
  EXPECT_EQ(rows.size(), 2u) << "both paths are walked";
  EXPECT_LT(lowest, 2.0f);
  EXPECT_GT(highest, 8.0f);
}

TEST_F(PathCrowdTest, MissingInactiveAndDestroyedPartsAreSkipped) {
  // No usable path: the walker stays where it is.
  Path({});
  Transform* body = Walker();
  body->set_position({7, 7, 0});
  Frames(3);
  EXPECT_FALSE(State().path);
  EXPECT_EQ(body->position(), Vector3(7, 7, 0));

  // A path of one point: it stands there.
  WalkPath* spot = Path({{1, 2, 0}});
  Frames(3, 0.5);
  EXPECT_EQ(State().path.get(), spot);
  EXPECT_EQ(body->position(), Vector3(1, 2, 0));

  // An inactive walker waits unplaced; a second add changes nothing.
  Transform* resting = Walker(nullptr, "Resting");
  crowd->AddWalker(resting);
  resting->gameObject()->SetActive(false);
  Frames(2);
  ASSERT_EQ(crowd->walkers().size(), 2u);
  EXPECT_FALSE(State(1).path);
  resting->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(State(1).path.get(), spot);

  // A destroyed walker leaves the crowd; one whose path went is placed anew.
  Destroy(body->gameObject());
  WalkPath* street = Path({{0, 0, 0}, {4, 0, 0}});
  Destroy(spot->gameObject());
  Frames(2);
  ASSERT_EQ(crowd->walkers().size(), 1u);
  EXPECT_EQ(State().body.get(), resting);
  EXPECT_EQ(State().path.get(), street);
  EXPECT_NEAR(resting->position().y, 0, 1e-6f);
}

}  // namespace
