// The pipe runner's tube: segments built as torus meshes, attached end to
// end with a turn of whole quads, recycled as the runner crosses with the
// surplus distance kept, items only past the empty start, and steering by
// the held half of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct TrackShape {
  float minRadius = 4, maxRadius = 20;
  int minRings = 4, maxRings = 10;
  int quads = 8;
};

GameObject* Item() {
  GameObject* go = GameObject::Create("Gold");
  go->AddComponent<PipeGameItem>();
  GameObject::Create("Look", go->transform());
  return go;
}

engine::Prefab PipeTemplate(TrackShape shape) {
  return engine::Prefab("Pipe", [shape] {
    GameObject* go = GameObject::Create("Pipe");
    auto* pipe = go->AddComponent<PipeGamePipe>();
    pipe->pipeRadius = 1;
    pipe->pipeSegmentCount = shape.quads;
    pipe->ringDistance = 1;
    pipe->minCurveRadius = shape.minRadius;
    pipe->maxCurveRadius = shape.maxRadius;
    pipe->minCurveSegmentCount = shape.minRings;
    pipe->maxCurveSegmentCount = shape.maxRings;
    auto* random = go->AddComponent<PipeGameRandomPlacer>();
    auto* spiral = go->AddComponent<PipeGameSpiralPlacer>();
    random->itemPrefabs = spiral->itemPrefabs = {engine::Prefab("Gold", &Item)};
    pipe->generators = {random, spiral};
    return go;
  });
}

class PipeTrackTest : public testing_support::GameTest {
 protected:
  // The world, the tube system under it, and the runner with its body.
  PipeGamePlayer* Build(TrackShape shape = {}, int pipeCount = 4, int emptyPipeCount = 1) {
    engine::BuildScope scope;
    GameObject* worldObject = GameObject::Create("World");
    GameObject* sys = GameObject::Create("PipeSystem", worldObject->transform());
    system_ = sys->AddComponent<PipeGamePipeSystem>();
    system_->pipePrefab = PipeTemplate(shape);
    system_->pipeCount = pipeCount;
    system_->emptyPipeCount = emptyPipeCount;
    GameObject* runner = GameObject::Create("Player");
    GameObject::Create("Rotater", runner->transform());
    player_ = runner->AddComponent<PipeGamePlayer>();
    player_->pipeSystem = system_;
    return player_;
  }
  static int Items(PipeGamePipe* pipe) {
    int n = 0;
    for (engine::Transform* c : pipe->transform()->children())
      if (c->gameObject()->GetComponent<PipeGameItem>()) ++n;
    return n;
  }

  PipeGamePipeSystem* system_ = nullptr;
  PipeGamePlayer* player_ = nullptr;
};

TEST_F(PipeTrackTest, ASegmentIsATorusOfQuadsWhoseRingsShareTheirEdges) {
  Build({5, 5, 3, 3, 8});
  Frames(1);
  PipeGamePipe* pipe = system_->pipes[0];
  ASSERT_EQ(pipe->CurveSegmentCount(), 3);
  EXPECT_FLOAT_EQ(pipe->CurveRadius(), 5);
  // Ring steps of 1 / 5 rad: three make 0.6 rad.
  EXPECT_NEAR(pipe->CurveAngle(), 0.6f * 180 / kPi, 1e-4);
  const auto& v = pipe->vertices;
  ASSERT_EQ(v.size(), 8u * 3 * 4);
  ASSERT_EQ(pipe->triangles.size(), 8u * 3 * 6);
  EXPECT_EQ(pipe->mesh->name, "Pipe");
  EXPECT_EQ(pipe->mesh->vertexCount(), 96);
  EXPECT_EQ(pipe->mesh->normals().size(), 96u);
  EXPECT_EQ(pipe->gameObject()->GetComponent<engine::MeshFilter>()->mesh, pipe->mesh);
  // The bend starts on top at (0, R) and bends toward +x: v = 0 is the
  // outer wall, a quarter turn round the tube is +z.
  EXPECT_NEAR(glm::distance(v[0], Vector3(0, 6, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(v[2], Vector3(6 * std::sin(0.2f), 6 * std::cos(0.2f), 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(v[1], Vector3(0, 5 + std::cos(kPi / 4), std::sin(kPi / 4))), 0, 1e-5);
  EXPECT_NEAR(glm::distance(v[5], Vector3(0, 5, 1)), 0, 1e-5);
  // Each quad's corners, and each ring starting where the one before ends.
  for (int ring = 1; ring < 3; ++ring)
    for (int q = 0; q < 8; ++q) {
      const int i = ring * 32 + q * 4;
      EXPECT_EQ(v[i], v[i - 32 + 2]);
      EXPECT_EQ(v[i + 1], v[i - 32 + 3]);
    }
  EXPECT_EQ(v[4], v[1]) << "quads round a ring meet";
  EXPECT_EQ(pipe->uv[6], engine::Vector2(0, 1));
  EXPECT_EQ(std::vector<int>(pipe->triangles.begin() + 6, pipe->triangles.begin() + 12),
            (std::vector<int>{4, 6, 5, 5, 6, 7}));
}

TEST_F(PipeTrackTest, EachSegmentStartsWhereTheOneBeforeEndsTurnedByWholeQuads) {
  // Eight quads and three rings: the turn is 0, 1 or 2 quads of 45 degrees.
  Build({4, 20, 3, 3, 8}, 4);
  Frames(1);
  std::set<int> turns;
  for (int round = 0; round < 60; ++round) {
    system_->SetupNextPipe();
    for (size_t i = 1; i < system_->pipes.size(); ++i) {
      PipeGamePipe* before = system_->pipes[i - 1];
      PipeGamePipe* pipe = system_->pipes[i];
      const float u = before->CurveAngle() * kPi / 180;
      const float r = before->CurveRadius();
      const Vector3 end =
          before->transform()->TransformPoint({r * std::sin(u), r * std::cos(u), 0});
      const Vector3 start = pipe->transform()->TransformPoint({0, pipe->CurveRadius(), 0});
      ASSERT_NEAR(glm::distance(end, start), 0, 1e-3) << "round " << round << " pipe " << i;
    }
    turns.insert(static_cast<int>(std::lround(system_->pipes.back()->RelativeRotation())));
  }
  EXPECT_EQ(turns, (std::set<int>{0, 45, 90}));
}

TEST_F(PipeTrackTest, TheEmptyStartCarriesNoItemsAndARecycledSegmentGetsNew) {
  Build({}, 4, 1);
  Frames(1);
  EXPECT_EQ(Items(system_->pipes[0]), 0);
  EXPECT_EQ(Items(system_->pipes[1]), 0) << "the runner starts in an empty segment";
  for (size_t i = 2; i < 4; ++i)
    EXPECT_EQ(Items(system_->pipes[i]), system_->pipes[i]->CurveSegmentCount());
  // Segment 0 moves to the end and is rebuilt with items; the system keeps
  // its four segments and their meshes.
  PipeGamePipe* behind = system_->pipes[0];
  const auto mesh = behind->mesh;
  EXPECT_EQ(player_->currentPipe.get(), system_->pipes[1].get());
  system_->SetupNextPipe();
  Frames(1);
  EXPECT_EQ(system_->pipes.back().get(), behind);
  EXPECT_EQ(behind->mesh, mesh);
  EXPECT_EQ(Items(behind), behind->CurveSegmentCount());
  EXPECT_EQ(system_->transform()->childCount(), 4);
  // Each item sits half a quad off the quad edges at its ring's bend angle.
  for (engine::Transform* c : behind->transform()->children()) {
    auto* item = c->gameObject()->GetComponent<PipeGameItem>();
    const Vector3 up = item->rotater->localRotation() * Vector3(0, 1, 0);
    const float ring = std::atan2(up.z, up.y) * 180 / kPi;
    const float quads = std::fmod(ring + 360 + 22.5f, 45.0f);
    EXPECT_NEAR(std::min(quads, 45 - quads), 0, 1e-3) << ring;
    EXPECT_EQ(item->rotater->localPosition(), Vector3(0, behind->CurveRadius(), 0));
  }
}

TEST_F(PipeTrackTest, AFramePastTheEndOfASegmentKeepsTheSurplusDistanceInTheNext) {
  Build();
  Frames(1);
  PipeGamePipe* first = player_->currentPipe;
  PipeGamePipe* next = system_->pipes[2];
  const float oldDelta = player_->deltaToRotation;
  EXPECT_NEAR(oldDelta, 360 / (2 * kPi * first->CurveRadius()), 1e-5);
  // Half a unit short of the end, then a frame that goes 2 units.
  player_->systemRotation = first->CurveAngle() - 0.5f * oldDelta;
  player_->velocity = 2 / static_cast<float>(kFrame);
  const float travelled = player_->distanceTraveled;
  const float worldBefore = player_->worldRotation;
  Frames(1);
  EXPECT_EQ(player_->currentPipe.get(), next);
  const float newDelta = 360 / (2 * kPi * next->CurveRadius());
  EXPECT_NEAR(player_->deltaToRotation, newDelta, 1e-5);
  EXPECT_NEAR(player_->systemRotation, 1.5f * newDelta, 1e-3);
  EXPECT_NEAR(player_->distanceTraveled - travelled, 2, 1e-4);
  EXPECT_NEAR(std::fmod(player_->worldRotation - worldBefore + 360, 360.0f),
              next->RelativeRotation(), 1e-3);
  EXPECT_NEAR(system_->transform()->localPosition().y, -next->CurveRadius(), 1e-5);
}

TEST_F(PipeTrackTest, HoldingTheLeftHalfSteersOneWayAndFromTheMiddleOnTheOther) {
  Build();
  Frames(1);
  player_->rotationVelocity = 90;
  const int half = world().device().screenWidth / 2;
  const struct {
    float x;
    int dir;
  } holds[] = {{0, -1},
               {static_cast<float>(half) - 0.5f, -1},
               {static_cast<float>(half), 1},
               {static_cast<float>(world().device().screenWidth - 1), 1}};
  for (const auto& h : holds) {
    SCOPED_TRACE(h.x);
    const float before = player_->avatarRotation;
    world().input().PointerDown({h.x, 100});
    Frames(1);
    EXPECT_EQ(player_->inputDir, h.dir);
    const float turned = std::fmod(player_->avatarRotation - before + 360, 360.0f);
    EXPECT_NEAR(h.dir > 0 ? turned : 360 - turned, 90 * kFrame, 1e-3);
    world().input().PointerUp({h.x, 100});
    Frames(1);
  }
  // Stunned, the body keeps its angle.
  player_->stunned = true;
  const float held = player_->avatarRotation;
  world().input().PointerDown({0, 100});
  Frames(5);
  EXPECT_EQ(player_->avatarRotation, held);
}

}  // namespace
