// What one body costs the physics layers as the world grows: making bodies
// and their first step, and destroying them one by one, in 2D and 3D, with
// a world of n bodies and one of 8n. Each run handles 8n bodies (the small
// world eight times over), so the printed ratio "at 8x / at 1x" is the cost
// per body in the big world against the small one: about 1 when a body's
// cost does not grow with the number of others. The same bodies on Box2D
// and Bullet alone show what of the growth is the libraries' own (Bullet's
// removal of a body searches its list of bodies).
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"
#include "engine/Physics3DWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace {

constexpr int kSmall = 250;
constexpr float kStep = 0.02f;

using engine::GameObject;

engine::Vector3 GridAt(int i) {
  const int row = i / 100;
  const int column = i % 100;
  return {static_cast<float>(column) * 2, static_cast<float>(row) * 2, 0};
}

// Bodies on a grid, far enough apart that none touches another: the work is
// the layer's, not the solver's.
GameObject* Body2D(int i) {
  GameObject* o = GameObject::Create("Body");
  o->transform()->set_position(GridAt(i));
  o->AddComponent<engine::BoxCollider2D>();
  o->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  return o;
}

GameObject* Body3D(int i) {
  GameObject* o = GameObject::Create("Body");
  o->transform()->set_position(GridAt(i));
  o->AddComponent<engine::BoxCollider>();
  o->AddComponent<engine::Rigidbody>()->useGravity = false;
  return o;
}

// The same objects without physics: what making and destroying them costs
// the rest of the engine, to read the others against.
GameObject* Plain(int i) {
  GameObject* o = GameObject::Create("Body");
  o->transform()->set_position(GridAt(i));
  return o;
}

// A world of `count` bodies stepped once, made outside the timing.
struct Scene {
  explicit Scene(int count, GameObject* (*make)(int)) {
    world.time().fixedDeltaTime = kStep;
    for (int i = 0; i < count; ++i) bodies.push_back(make(i));
    world.Step(kStep);
  }
  engine::World world;
  std::vector<GameObject*> bodies;
};

// Timed: `count` bodies made in a world of as many, and the step that
// takes them in.
void Create(benchmark::State& state, int count, GameObject* (*make)(int)) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        Scene scene(count, make);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) make(count + i);
        scene.world.Step(kStep);
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

// Timed: each of the `count` bodies destroyed, its parts one by one.
void Destroy(benchmark::State& state, int count, GameObject* (*make)(int)) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        Scene scene(count, make);
        state.ResumeTiming();
        for (GameObject* o : scene.bodies) engine::DestroyImmediate(o);
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

// The 2D bodies on Box2D directly: a unit box each, a mass of 1, no gravity.
struct Box2DScene {
  void Add(int i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    const engine::Vector3 p = GridAt(i);
    def.position.Set(p.x, p.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1);
    bodies.push_back(body);
  }
  b2World world{{0, -9.81f}};
  std::vector<b2Body*> bodies;
};

void CreateBox2D(benchmark::State& state, int count) {
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        Box2DScene scene;
        for (int i = 0; i < count; ++i) scene.Add(i);
        scene.world.Step(kStep, 8, 3);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) scene.Add(count + i);
        scene.world.Step(kStep, 8, 3);
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

void DestroyBox2D(benchmark::State& state, int count) {
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        Box2DScene scene;
        for (int i = 0; i < count; ++i) scene.Add(i);
        scene.world.Step(kStep, 8, 3);
        state.ResumeTiming();
        for (b2Body* b : scene.bodies) scene.world.DestroyBody(b);
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

// The 3D bodies on Bullet directly: a box each, no gravity.
struct BulletScene {
  BulletScene() { world.setGravity({0, 0, 0}); }
  ~BulletScene() {
    for (auto& b : bodies)
      if (b && b->isInWorld()) world.removeRigidBody(b.get());
  }
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;
  void Add(int i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
    const engine::Vector3 p = GridAt(i);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void CreateBullet(benchmark::State& state, int count) {
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        BulletScene scene;
        for (int i = 0; i < count; ++i) scene.Add(i);
        scene.world.stepSimulation(kStep, 0);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) scene.Add(count + i);
        scene.world.stepSimulation(kStep, 0);
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

void DestroyBullet(benchmark::State& state, int count) {
  for (auto _ : state)
    for (int round = 0; round < 8 * kSmall / count; ++round) {
      state.PauseTiming();
      {
        BulletScene scene;
        for (int i = 0; i < count; ++i) scene.Add(i);
        scene.world.stepSimulation(kStep, 0);
        state.ResumeTiming();
        for (auto& b : scene.bodies) {
          scene.world.removeRigidBody(b.get());
          b.reset();
        }
        state.PauseTiming();
      }
      state.ResumeTiming();
    }
}

void CreatePlainAt1x(benchmark::State& s) { Create(s, kSmall, Plain); }
void CreatePlainAt8x(benchmark::State& s) { Create(s, 8 * kSmall, Plain); }
void DestroyPlainAt1x(benchmark::State& s) { Destroy(s, kSmall, Plain); }
void DestroyPlainAt8x(benchmark::State& s) { Destroy(s, 8 * kSmall, Plain); }
void Create2DAt1x(benchmark::State& s) { Create(s, kSmall, Body2D); }
void Create2DAt8x(benchmark::State& s) { Create(s, 8 * kSmall, Body2D); }
void Destroy2DAt1x(benchmark::State& s) { Destroy(s, kSmall, Body2D); }
void Destroy2DAt8x(benchmark::State& s) { Destroy(s, 8 * kSmall, Body2D); }
void Create3DAt1x(benchmark::State& s) { Create(s, kSmall, Body3D); }
void Create3DAt8x(benchmark::State& s) { Create(s, 8 * kSmall, Body3D); }
void Destroy3DAt1x(benchmark::State& s) { Destroy(s, kSmall, Body3D); }
void Destroy3DAt8x(benchmark::State& s) { Destroy(s, 8 * kSmall, Body3D); }
void CreateBox2DAt1x(benchmark::State& s) { CreateBox2D(s, kSmall); }
void CreateBox2DAt8x(benchmark::State& s) { CreateBox2D(s, 8 * kSmall); }
void DestroyBox2DAt1x(benchmark::State& s) { DestroyBox2D(s, kSmall); }
void DestroyBox2DAt8x(benchmark::State& s) { DestroyBox2D(s, 8 * kSmall); }
void CreateBulletAt1x(benchmark::State& s) { CreateBullet(s, kSmall); }
void CreateBulletAt8x(benchmark::State& s) { CreateBullet(s, 8 * kSmall); }
void DestroyBulletAt1x(benchmark::State& s) { DestroyBullet(s, kSmall); }
void DestroyBulletAt8x(benchmark::State& s) { DestroyBullet(s, 8 * kSmall); }

BENCHMARK(CreatePlainAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CreatePlainAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyPlainAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyPlainAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Create2DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Create2DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Destroy2DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Destroy2DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Create3DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Create3DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Destroy3DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Destroy3DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CreateBox2DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CreateBox2DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyBox2DAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyBox2DAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CreateBulletAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CreateBulletAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyBulletAt1x)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DestroyBulletAt8x)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"CreatePlainAt8x", "CreatePlainAt1x"},
                                       {"DestroyPlainAt8x", "DestroyPlainAt1x"},
                                       {"Create2DAt8x", "Create2DAt1x"},
                                       {"Destroy2DAt8x", "Destroy2DAt1x"},
                                       {"Create3DAt8x", "Create3DAt1x"},
                                       {"Destroy3DAt8x", "Destroy3DAt1x"},
                                       {"CreateBox2DAt8x", "CreateBox2DAt1x"},
                                       {"DestroyBox2DAt8x", "DestroyBox2DAt1x"},
                                       {"CreateBulletAt8x", "CreateBulletAt1x"},
                                       {"DestroyBulletAt8x", "DestroyBulletAt1x"}});
}
