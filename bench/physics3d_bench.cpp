// One frame of 300 bodies (spheres and boxes in a heap falling onto a
// floor) through our 3D layer (objects with colliders and bodies, synced
// both ways each fixed step, contacts turned into messages) beside the
// same heap built on Bullet directly. Both run the same fixed number of
// frames from the same start; the ratio is the layer's overhead.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics3DWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"

namespace {

constexpr int kBodies = 300;
constexpr int kFrames = 300;    // 6 s: the heap falls, bounces and settles
constexpr float kStep = 0.02f;  // one fixed step per frame
constexpr float kRadius = 0.3f;
constexpr float kHalf = 0.25f;

btVector3 BodyAt(int i) {
  const int layer = i / 25;
  return {-2.0f + static_cast<float>(i % 5) * 0.8f + (layer % 2 ? 0.2f : 0.0f),
          2.0f + static_cast<float>(layer) * 0.8f, -2.0f + static_cast<float>((i / 5) % 5) * 0.8f};
}
bool IsSphere(int i) { return i % 2 == 0; }

void LayerFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  world.time().fixedDeltaTime = kStep;
  using engine::GameObject;
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->set_position({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  for (int i = 0; i < kBodies; ++i) {
    GameObject* o = GameObject::Create("Body");
    const btVector3 p = BodyAt(i);
    o->transform()->set_position({p.x(), p.y(), p.z()});
    if (IsSphere(i))
      o->AddComponent<engine::SphereCollider>()->radius = kRadius;
    else
      o->AddComponent<engine::BoxCollider>()->size = {kHalf * 2, kHalf * 2, kHalf * 2};
    o->AddComponent<engine::Rigidbody>();
  }
  for (auto _ : state) world.Step(kStep);
  benchmark::DoNotOptimize(engine::Physics3DWorld::Current().bodyCount());
}
BENCHMARK(LayerFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void PlainBulletFrame(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  btBoxShape floorShape({20, 0.5f, 20});
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
  floor.setFriction(0.6f);
  world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    if (IsSphere(i))
      shapes.push_back(std::make_unique<btSphereShape>(kRadius));
    else
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(kHalf, kHalf, kHalf)));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), BodyAt(i));
    info.m_angularDamping = 0.05f;
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  }
  // Reading the poses back is part of a frame: something draws them.
  std::vector<btTransform> poses(bodies.size());
  for (auto _ : state) {
    world.stepSimulation(kStep, 0);
    for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    benchmark::DoNotOptimize(poses.data());
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&floor);
}
BENCHMARK(PlainBulletFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"LayerFrame", "PlainBulletFrame"}});
}
