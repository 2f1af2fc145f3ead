// One frame of a pin board: 500 balls falling through 200 pins into a bin,
// through our layer (objects with colliders and bodies, synced both ways
// each fixed step) beside the same board built on Box2D directly. Both run
// the same fixed number of frames from the same start, so they simulate the
// same work; the ratio is the layer's overhead.
#include <box2d/box2d.h>

#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace {

constexpr int kBalls = 500;
constexpr int kPinRows = 10;
constexpr int kPinColumns = 20;  // 200 pins
constexpr int kFrames = 300;     // 6 s: the balls fall, bounce and pile up
constexpr float kStep = 0.02f;   // one fixed step per frame
constexpr float kPinRadius = 0.1f;
constexpr float kBallRadius = 0.2f;

b2Vec2 PinAt(int row, int column) {
  return {-10.0f + static_cast<float>(column) + (row % 2 ? 0.5f : 0.0f),
          static_cast<float>(row) * 0.9f};
}
b2Vec2 BallAt(int i) {
  const int row = i / 40;
  return {-9.5f + static_cast<float>(i % 40) * 0.48f, 10.0f + static_cast<float>(row) * 0.5f};
}
// The bin: floor and two walls, centre and half size.
struct Wall {
  b2Vec2 centre, half;
};
const Wall kWalls[] = {{{0, -3}, {12, 0.5f}}, {{-11.5f, 5}, {0.5f, 12}}, {{11.5f, 5}, {0.5f, 12}}};

void LayerFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  using engine::GameObject;
  for (int r = 0; r < kPinRows; ++r)
    for (int c = 0; c < kPinColumns; ++c) {
      GameObject* pin = GameObject::Create("Pin");
      b2Vec2 p = PinAt(r, c);
      pin->transform()->set_position({p.x, p.y, 0});
      pin->AddComponent<engine::CircleCollider2D>()->radius = kPinRadius;
    }
  for (const Wall& w : kWalls) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position({w.centre.x, w.centre.y, 0});
    wall->AddComponent<engine::BoxCollider2D>()->size = {w.half.x * 2, w.half.y * 2};
  }
  for (int i = 0; i < kBalls; ++i) {
    GameObject* ball = GameObject::Create("Ball");
    b2Vec2 p = BallAt(i);
    ball->transform()->set_position({p.x, p.y, 0});
    ball->AddComponent<engine::CircleCollider2D>()->radius = kBallRadius;
    ball->AddComponent<engine::Rigidbody2D>();
  }
  for (auto _ : state) world.Step(kStep);
  benchmark::DoNotOptimize(engine::Physics2DWorld::Current().bodyCount());
}
BENCHMARK(LayerFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void PlainBox2DFrame(benchmark::State& state) {
  b2World world({0, -9.81f});
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  for (int r = 0; r < kPinRows; ++r)
    for (int c = 0; c < kPinColumns; ++c) {
      b2CircleShape pin;
      pin.m_p = PinAt(r, c);
      pin.m_radius = kPinRadius;
      b2FixtureDef def;
      def.shape = &pin;
      def.friction = 0.4f;
      ground->CreateFixture(&def);
    }
  for (const Wall& w : kWalls) {
    b2PolygonShape box;
    box.SetAsBox(w.half.x, w.half.y, w.centre, 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.4f;
    ground->CreateFixture(&def);
  }
  std::vector<b2Body*> balls;
  for (int i = 0; i < kBalls; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = BallAt(i);
    def.angularDamping = 0.05f;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape round;
    round.m_radius = kBallRadius;
    b2FixtureDef fixture;
    fixture.shape = &round;
    fixture.density = 1;
    fixture.friction = 0.4f;
    body->CreateFixture(&fixture);
    // A mass of 1 whatever the size, as the layer gives.
    b2MassData md;
    body->GetMassData(&md);
    md.I *= 1 / md.mass;
    md.mass = 1;
    body->SetMassData(&md);
    balls.push_back(body);
  }
  // Reading the poses back is part of a frame: something draws them.
  std::vector<b2Transform> poses(balls.size());
  for (auto _ : state) {
    world.Step(kStep, 8, 3);
    for (size_t i = 0; i < balls.size(); ++i) poses[i] = balls[i]->GetTransform();
    benchmark::DoNotOptimize(poses.data());
  }
}
BENCHMARK(PlainBox2DFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"LayerFrame", "PlainBox2DFrame"}});
}
