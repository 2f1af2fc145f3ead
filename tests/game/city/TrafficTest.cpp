// The city's road traffic: routes handed out in turn, vehicles spawned one
// by one, each step of the movement job (turns, overshoots, route ends,
// the end marker and a route through the origin), slow trains, the
// direction pictures, the parallel job against a serial run of the same
// steps, and the arrays freed with the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GameTest.h"
#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/NativeArray.h"
#include "engine/ParallelTransformJob.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityPlaces.h"
#include "game/city/CityScene.h"
#include "game/city/TrafficController.h"
#include "game/city/TrafficRoutes.h"
#include "game/city/TrafficVehicleScript.h"
#include "game/common/CameraHandler.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The controller keeps the targets of all vehicles in one flat array, with a row of this many
// slots per vehicle. Slot 1 of vehicle 2 is at 2 * kRow + 1.
constexpr int kRow = TrafficController::MaxRoutePoints;

// The sprites have a name and no texture, so the tests can tell by name which picture ended up
// where. The function inside runs when the prefab is instantiated.
engine::Prefab CarTemplate() {
  return engine::Prefab("Car", [] {
    GameObject* o = GameObject::Create("Car");
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"Car", nullptr});
    auto* v = o->AddComponent<TrafficVehicleScript>();
    // Pairs each direction name with its own field, so a field that got the wrong picture shows up
    // in the spawning test, which compares child names with sprite names.
    for (const char* d : TrafficVehicleScript::kDirections) {
      auto picture =
          std::make_shared<engine::Sprite>(engine::Sprite{std::string("Car_") + d, nullptr});
      if (std::string(d) == TrafficVehicleScript::kUpRight) v->UpRight = picture;
      if (std::string(d) == TrafficVehicleScript::kDownRight) v->DownRight = picture;
      if (std::string(d) == TrafficVehicleScript::kDownLeft) v->DownLeft = picture;
      if (std::string(d) == TrafficVehicleScript::kUpLeft) v->UpLeft = picture;
    }
    return o;
  });
}

class TrafficTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override { CameraHandler::BuildRig(); }

  // A controller with these routes (no entry for an empty one) and one
  // car template; it starts spawning on the next frame.
  TrafficController* Controller(const std::string& name,
                                const std::vector<std::vector<Vector2>>& routes,
                                float minSpeed = 0.5f, float maxSpeed = 1.25f) {
    // The vehicles' container and the routes hang below the controller's object, so destroying
    // that one object ends a case.
    GameObject* o = GameObject::Create(name);
    auto* c = o->AddComponent<TrafficController>();
    c->MinSpeed = minSpeed;
    c->MaxSpeed = maxSpeed;
    c->VehiclesContainer = GameObject::Create("Vehicles", o->transform())->transform();
    c->Vehicles = {CarTemplate()};
    int n = 0;
    for (const auto& points : routes) {
      // An empty list becomes a null entry instead of being left out. It keeps its place in the
      // turn order, which the test of empty entries depends on.
      if (points.empty()) {
        c->Routes.emplace_back(nullptr);
        continue;
      }
      // A route is an object whose children are its points, in order. `n` numbers the routes that
      // have points, so the names do not count the null entries.
      GameObject* route = GameObject::Create("Route" + std::to_string(n++), o->transform());
      for (const Vector2& p : points)
        GameObject::Create("Point", route->transform())
            ->transform()
            ->set_localPosition({p.x, p.y, 0});
      c->Routes.emplace_back(route);
    }
    return c;
  }
  // Waits until the controller reports that it has finished spawning. It returns void because
  // ASSERT_TRUE needs that, and a failure leaves this helper, not the calling test.
  void Spawned(TrafficController* c) {
    ASSERT_TRUE(RunUntil([c] { return c->init; }, 120));
  }
  static Vector3 Target(TrafficController* c, int vehicle, int slot) {
    return c->vehicleTargets[vehicle * kRow + slot];
  }
  // Finds the slot by comparing positions and returns the first match, so it needs routes with no
  // repeated point. It returns -1 when the target is nowhere in the vehicle's row.
  static int NextSlot(TrafficController* c, int vehicle) {
    for (int slot = 0; slot < kRow; ++slot)
      if (Target(c, vehicle, slot) == c->nextTargets[vehicle]) return slot;
    return -1;
  }
  // Joins the names of all active pictures. Two showing at once give a string that equals no
  // direction and none gives an empty one, so comparing with a single name also proves that
  // exactly one is on.
  static std::string Shown(TrafficController* c, int vehicle) {
    std::string shown;
    for (engine::Transform* child : c->vehicleTransforms[static_cast<size_t>(vehicle)]->children())
      if (child->gameObject()->activeSelf()) shown += child->gameObject()->name();
    return shown;
  }
};

TEST_F(TrafficTest, RoutesAreHandedOutInTurnFromTheSecond) {
  const std::vector<std::vector<Vector2>> routes = {
      {{-2, -1}, {-1, 1}}, {{0, -2}, {1, 2}, {2, 0}}, {{1, 3}, {2, -3}}};
  TrafficController* c = Controller("Traffic", routes);
  // A single frame must bring one vehicle, not all six, and init must stay false until the last
  // has been handled.
  Frames(1);
  EXPECT_EQ(c->VehiclesContainer->childCount(), 1) << "one vehicle at a time";
  EXPECT_FALSE(c->init);
  Spawned(c);

  ASSERT_EQ(c->VehicleCount, 6);
  ASSERT_EQ(c->VehiclesContainer->childCount(), 6);
  // Vehicle i takes route (i + 1) % 3: vehicle 0 gets route 1, vehicle 2 wraps round to route 0,
  // and vehicle 3 starts over with route 1.
  const int taken[] = {1, 2, 0, 1, 2, 0};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i));
    const auto& route = routes[static_cast<size_t>(taken[i])];
    for (size_t n = 0; n < route.size(); ++n) {
      const Vector3 t = Target(c, i, static_cast<int>(n));
      EXPECT_EQ(Vector2(t.x, t.y), route[n]);
      EXPECT_GE(t.z, c->Zmin);
      EXPECT_LE(t.z, c->Zmax);
    }
    // The routes here have at most three points, so there is a free slot after the last one. It
    // must hold the zero vector that tells the job to go back to the start.
    EXPECT_EQ(Target(c, i, static_cast<int>(route.size())), Vector3(0)) << "the end marker";
    // Higher on the screen is further back.
    EXPECT_EQ(Target(c, i, 1).z > Target(c, i, 0).z, route[1].y > route[0].y);

    engine::Transform* v = c->vehicleTransforms[static_cast<size_t>(i)].get();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parent(), c->VehiclesContainer.get());
    EXPECT_EQ(v->gameObject()->name(), "Car(Clone)");
    // The clone's own renderer is emptied because the picture is drawn by one of four children. A
    // sprite left on it would show behind whichever direction is active.
    EXPECT_EQ(v->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    ASSERT_EQ(v->childCount(), 4);
    for (int d = 0; d < 4; ++d) {
      GameObject* child = v->GetChild(d)->gameObject();
      EXPECT_EQ(child->name(), TrafficVehicleScript::kDirections[d]);
      EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sprite->name,
                std::string("Car_") + TrafficVehicleScript::kDirections[d]);
    }
    // A vehicle starts at point 0, so the first point it heads for is the one in slot 1.
    EXPECT_EQ(c->nextTargets[i], Target(c, i, 1));
  }
}

TEST_F(TrafficTest, EmptyRouteAndTemplateEntriesLeaveTheirSlotsEmpty) {
  TrafficController* c = Controller("Traffic", {{{-1, -1}, {1, 1}}, {}, {{1, -1}, {-1, 1}}});
  Spawned(c);
  // Slots 0 and 3 took the empty route 1.
  ASSERT_EQ(c->VehicleCount, 6);
  // Vehicle i takes route (i + 1) % 3, which is the empty route 1 for i = 0 and i = 3. Their
  // transforms stay null while the indices of the others do not shift.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(c->vehicleTransforms[static_cast<size_t>(i)].get() == nullptr, i % 3 == 0) << i;
  Frames(1);  // the clones' destruction lands
  // Six slots less the two without a route leave four vehicles in the container.
  EXPECT_EQ(c->VehiclesContainer->childCount(), 4);

  // With no usable template not one vehicle can be made, yet spawning must still come to an end.
  // The 30 frames then run the controller with nothing but empty slots.
  TrafficController* none = Controller("Traffic", {{{-1, -1}, {1, 1}}});
  none->Vehicles = {engine::Prefab()};
  Spawned(none);
  Frames(30);
  EXPECT_EQ(none->VehiclesContainer->childCount(), 0);
}

// One step of the movement job on one vehicle, with plain arrays.
struct StepCase {
  const char* name;
  std::vector<Vector3> route;
  Vector3 position;
  Vector3 next;
  // The distance measured on the step before. The job compares the new distance with it: a larger
  // one means the vehicle has passed its target.
  float distanceLeft;
  // Expected after the step.
  Vector3 nextAfter;
  int newSegment;
  // Measured before the move, so "on the way" gives 1 and not 0.9. After a turn it is the full
  // length of the new segment.
  float distanceLeftAfter;
  Vector3 positionAfter;
};

TEST(TrafficStepTest, OneStepOfTheMovementJob) {
  // Depth follows the segment like x and y. From b to d the length is 2, so a step of 0.1 covers a
  // twentieth: z goes from -0.0015 by 0.05 * 0.0005 to -0.001475. From b to o the length is the
  // root of 2, so x and y each change by 0.0707 and end at 0.9292893 and -0.9292893.
  const Vector3 a{-1, -1, -0.0015f}, b{1, -1, -0.0015f}, o{0, 0, -0.0012f}, d{1, 1, -0.001f};
  const Vector3 e{-1, 1, -0.001f}, f{-2, 0, -0.0013f};
  // Speed 1 and a step of 0.1: every move is 0.1 along the segment.
  const StepCase cases[] = {
      {"on the way", {a, b, d}, {0, -1, a.z}, b, 1.2f, b, 0, 1, {0.1f, -1, a.z}},
      {"arrived turns to the next point",
       {a, b, d},
       {0.995f, -1, b.z},
       b,
       0.02f,
       d,
       1,
       2,
       {1, -0.9f, -0.001475f}},
      // A long frame carried it past b: further than last time, so it
      // turns from b itself.
      {"overshoot turns", {a, b, d}, {1.3f, -1, b.z}, b, 0.1f, d, 1, 2, {1, -0.9f, -0.001475f}},
      {"a four-point route ends after its fourth point",
       {a, b, d, e},
       {-0.999f, 1, e.z},
       e,
       0.01f,
       b,
       1,
       2,
       {-0.9f, -1, a.z}},
      {"a six-point route ends after its sixth point",
       {a, b, d, e, f, o},
       {0, 0.001f, o.z},
       o,
       0.5f,
       b,
       1,
       2,
       {-0.9f, -1, a.z}},
      // The container's origin is a point like any other: with the
      // default depth range it is never (0, 0, 0), so it ends nothing.
      {"a route through the origin goes on",
       {a, b, o, e},
       {0.995f, -1, b.z},
       b,
       0.02f,
       o,
       1,
       std::sqrt(2.0f),
       {0.9292893f, -0.9292893f, -0.0014788f}},
      {"a target the route lacks restarts far away",
       {a, b, d},
       {5, 5, 0},
       {7, 7, 0},
       1,
       b,
       0,
       100,
       {-1, -1 + 0.1f, a.z}},
  };
  // "Arrived" and "overshoot" reach the same result by different ways. In the first the vehicle is
  // 0.005 from b, closer than the 0.02 before, and turns because it is near enough. In the second
  // it is 0.3 away after 0.1, and turns because the distance grew.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Slots beyond the route stay zero and act as the end marker. The six-point route has no
    // marker after it, so there the end of the row must end the route.
    std::vector<Vector3> targets(kRow);
    for (size_t n = 0; n < c.route.size(); ++n) targets[n] = c.route[n];
    std::vector<Vector3> next{c.next};
    // The segment it was on, as the controller keeps it; the restart keeps
    // it (upwards here).
    std::vector<Vector3> velocity{c.next - (c.route.size() > 1 ? c.route[0] : Vector3(0))};
    // The case is picked by the word "lacks" in its name; renaming it would lose this velocity.
    // The restart places the vehicle at a and moves it 0.1 along the old direction, here straight
    // up, to (-1, -0.9).
    if (std::string(c.name).find("lacks") != std::string::npos) velocity = {{0, 1, 0}};
    std::vector<int> flag{0};
    std::vector<float> left{c.distanceLeft};
    // The job works on the vectors passed in, so its results are read back from them. Equal lowest
    // and highest speeds take the speed curve out of these cases.
    PositionUpdateJob job{targets, next, velocity, flag, left, 0.1f, 1, 1};
    engine::TransformAccess t(c.position);
    job.Execute(0, t);
    EXPECT_EQ(next[0], c.nextAfter);
    EXPECT_EQ(flag[0], c.newSegment);
    EXPECT_NEAR(left[0], c.distanceLeftAfter, 1e-4f);
    EXPECT_NEAR(t.localPosition().x, c.positionAfter.x, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, c.positionAfter.y, 1e-4f);
    // Depths are around a thousandth, so the tolerance used for x and y would hide a wrong one.
    EXPECT_NEAR(t.localPosition().z, c.positionAfter.z, 1e-6f);
  }
}

// The expected speeds fit half a sine wave between the lowest and the highest. With 0.5 of 2 left
// the sine is 0.7071, giving 0.5 + 0.75 * 0.7071 = 1.03; with 1 left it is 1, giving the full
// 1.25.
TEST(TrafficStepTest, SlowAtBothEndsOfASegmentFastestHalfway) {
  struct SpeedCase {
    float distanceLeft;  // of a segment 2 long
    float speed;
  };
  const SpeedCase cases[] = {
      {2, 0.5f}, {1.999f, 0.5f}, {1, 1.25f}, {0.5f, 0.5f + 0.75f * 0.7071068f}};
  const Vector3 from{0, 0, -0.001f}, to{2, 0, -0.001f};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.distanceLeft);
    std::vector<Vector3> targets(kRow);
    targets[0] = from;
    targets[1] = to;
    std::vector<Vector3> next{to}, velocity{to - from};
    std::vector<int> flag{0};
    // Slightly more than the true distance, so the job sees the vehicle getting closer. A smaller
    // value would look like an overshoot and make it turn.
    std::vector<float> left{c.distanceLeft + 0.001f};
    // With a time step of 1 the distance moved in the single step equals the speed.
    PositionUpdateJob job{targets, next, velocity, flag, left, 1, 0.5f, 1.25f};
    engine::TransformAccess t(to - Vector3(c.distanceLeft, 0, 0));
    job.Execute(0, t);
    EXPECT_NEAR(t.localPosition().x - (2 - c.distanceLeft), c.speed, 2e-3f);
  }
}

struct LoopCase {
  const char* name;
  std::vector<Vector2> route;
};

// Records each change of target over two rounds. Slot 0 never appears, because the vehicle is put
// back at the start rather than driven there: four points give 1, 2, 3, 1, 2, 3.
TEST_F(TrafficTest, RoutesLoopFromTheirStart) {
  const LoopCase cases[] = {
      {"four points", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
      {"six points", {{-2, -2}, {-1, -2}, {0, -1}, {1, -2}, {2, -1}, {1, 1}}},
      {"through the origin", {{-1, -1}, {1, -1}, {0, 0}, {1, 1}}},
  };
  for (const LoopCase& lc : cases) {
    SCOPED_TRACE(lc.name);
    // Higher speeds than the helper's defaults help two full rounds fit within the limit of 1200
    // frames.
    TrafficController* c = Controller("Traffic", {lc.route}, 2, 4);
    Spawned(c);
    const int points = static_cast<int>(lc.route.size());
    std::vector<int> slots{NextSlot(c, 0)};
    bool backAtStart = false;
    for (int frame = 0; frame < 1200 && static_cast<int>(slots.size()) < 2 * (points - 1);
         ++frame) {
      Frames(1);
      const int slot = NextSlot(c, 0);
      // Frames with an unchanged target are skipped, so the list holds one entry per segment and a
      // missed or repeated slot shows up as a difference.
      if (slot == slots.back()) continue;
      slots.push_back(slot);
      if (slot == 1 && slots.size() > 1) {
        // The jump: it starts again from point 0, a step along.
        const Vector3 p = c->vehicleTransforms[0]->localPosition();
        // Compares x and y alone, since the route is given without depth. A vehicle that drove
        // back from its last point would still be far from point 0 at this moment.
        backAtStart = glm::distance(Vector2(p.x, p.y), lc.route[0]) < 0.1f;
      }
    }
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round)
      for (int slot = 1; slot < points; ++slot) expected.push_back(slot);
    EXPECT_EQ(slots, expected);
    EXPECT_TRUE(backAtStart);
    // Clears the controller and its vehicles away before the next case builds its own.
    engine::Destroy(c->gameObject());
    Frames(1);
  }
}

// The object's name decides: "Train" anywhere in it replaces the given speeds with 0.01 and 1. The
// match is case-sensitive, so "train" keeps 0.5 and 1.25.
TEST_F(TrafficTest, TrainsCreep) {
  struct TrainCase {
    const char* name;
    float minSpeed;
    float maxSpeed;
  };
  const TrainCase cases[] = {
      {"Traffic", 0.5f, 1.25f},
      {"Train", 0.01f, 1},
      {"EastTrainLine", 0.01f, 1},
      {"train", 0.5f, 1.25f},
  };
  for (const TrainCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TrafficController* c = Controller(tc.name, {{{-2, 0}, {2, 0.5f}}});
    Spawned(c);
    EXPECT_FLOAT_EQ(c->MinSpeed, tc.minSpeed);
    EXPECT_FLOAT_EQ(c->MaxSpeed, tc.maxSpeed);
    // Nothing has moved yet; the first step leaves the route's start at
    // the lowest speed.
    engine::Transform* v = c->vehicleTransforms[1].get();
    const Vector3 start = v->localPosition();
    Frames(1);
    EXPECT_NEAR(glm::distance(v->localPosition(), start), tc.minSpeed * kFrame, 1e-5f);
    engine::Destroy(c->gameObject());
    Frames(1);
  }
}

// The signs of x and y choose the picture, not the slope: (0.5, -3) is steep but still counts as
// down and right. A zero on either axis gives no answer, so the earlier picture stays.
TEST_F(TrafficTest, TheSegmentsDirectionPicksThePicture) {
  struct PictureCase {
    Vector2 segment;
    const char* shown;
  };
  // In order: a segment along an axis keeps the picture before it.
  const PictureCase cases[] = {
      {{1, 1}, TrafficVehicleScript::kUpRight},       {{1, -1}, TrafficVehicleScript::kDownRight},
      {{-1, -1}, TrafficVehicleScript::kDownLeft},    {{-1, 1}, TrafficVehicleScript::kUpLeft},
      {{0, 1}, TrafficVehicleScript::kUpLeft},        {{2, 0}, TrafficVehicleScript::kUpLeft},
      {{0.5f, -3}, TrafficVehicleScript::kDownRight}, {{0, -1}, TrafficVehicleScript::kDownRight},
  };
  // Standing still, the job never begins a segment of its own.
  TrafficController* c = Controller("Traffic", {{{-2, -1}, {1, 2}}}, 0, 0);
  Spawned(c);
  // The route runs from (-2, -1) to (1, 2), so the first segment has both signs positive.
  EXPECT_EQ(Shown(c, 0), TrafficVehicleScript::kUpRight) << "shown when spawned";
  for (const PictureCase& pc : cases) {
    SCOPED_TRACE(pc.shown);
    // Takes the job's part by writing a segment and raising its flag. The controller must pick the
    // picture on the next frame and lower the flag, or it would go on choosing each frame.
    c->vehicleVelocities[0] = {pc.segment.x, pc.segment.y, 0};
    c->vehicleNewVelocities[0] = 1;
    Frames(1);
    EXPECT_EQ(c->vehicleNewVelocities[0], 0);
    EXPECT_EQ(Shown(c, 0), pc.shown);
  }
}

// Runs the controller's job over many frames, then repeats the same steps one vehicle at a time on
// copies taken beforehand. Both must end in exactly the same state.
TEST_F(TrafficTest, TheParallelJobMatchesASerialRunOfTheSameSteps) {
  // Enough vehicles for several batches on the worker threads, on routes
  // of 2 to 6 points.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
  std::uniform_int_distribution<int> length(2, kRow);
  std::vector<std::vector<Vector2>> routes(40);
  for (auto& route : routes)
    for (int n = length(random); n > 0; --n)
      route.emplace_back(coordinate(random), coordinate(random));
  TrafficController* c = Controller("Traffic", routes, 1, 3);
  Spawned(c);
  // The copies are taken between frames, after a first one, so positions and arrays all belong to
  // the same step.
  Frames(1);

  const int count = c->VehicleCount;
  // Makes real copies, because the controller goes on writing to its own arrays during the frames
  // below.
  const auto copy = [](auto& a) { return std::vector(a.AsSpan().begin(), a.AsSpan().end()); };
  std::vector<Vector3> targets = copy(c->vehicleTargets), next = copy(c->nextTargets),
                       velocity = copy(c->vehicleVelocities);
  std::vector<int> flag = copy(c->vehicleNewVelocities);
  std::vector<float> left = copy(c->vehicleDistanceLeft);
  std::vector<engine::TransformAccess> serial;
  serial.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    serial.emplace_back(c->vehicleTransforms[static_cast<size_t>(i)]->localPosition());

  constexpr int kSteps = 240;
  // The controller runs all its frames first. The serial run that follows works on the copies, so
  // it needs the same number of steps and the same frame length, not the same moment.
  Frames(kSteps);
  PositionUpdateJob job{targets,     next,       velocity, flag, left, static_cast<float>(kFrame),
                        c->MinSpeed, c->MaxSpeed};
  for (int step = 0; step < kSteps; ++step)
    for (int i = 0; i < count; ++i) job.Execute(i, serial[static_cast<size_t>(i)]);

  int turned = 0;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i));
    // Compared for equality, with no tolerance: the same arithmetic on the same input gives the
    // same bits. A difference points to a vehicle touching another's data, or to a step missed or
    // run twice.
    EXPECT_EQ(c->vehicleTransforms[static_cast<size_t>(i)]->localPosition(),
              serial[static_cast<size_t>(i)].localPosition());
    EXPECT_EQ(c->nextTargets[i], next[static_cast<size_t>(i)]);
    EXPECT_EQ(c->vehicleVelocities[i], velocity[static_cast<size_t>(i)]);
    EXPECT_EQ(c->vehicleDistanceLeft[i], left[static_cast<size_t>(i)]);
    // The serial run never clears the new-segment flag.
    turned += flag[static_cast<size_t>(i)];
  }
  // Without enough turns the comparison would cover little more than straight driving.
  EXPECT_GT(turned, count / 2) << "most vehicles went on past their first target";
}

// Counts native allocations around a controller's life, once ended halfway through spawning and
// once while its job is in use.
TEST_F(TrafficTest, TheArraysGoWithTheController) {
  struct EndCase {
    const char* when;
    bool running;
  };
  for (const EndCase ec : {EndCase{"while spawning", false}, EndCase{"while driving", true}}) {
    SCOPED_TRACE(ec.when);
    // Taken anew for each case, so the count is not tied to what other objects hold.
    const long before = engine::NativeMemory::LiveAllocations();
    TrafficController* c = Controller("Traffic", {{{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}});
    // One frame is enough for the arrays to exist but not for all vehicles, which is what the
    // first case needs: it ends the controller while it is still spawning.
    Frames(1);
    // Five per-vehicle arrays and the access array.
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(), before + 6);
    if (ec.running) {
      Spawned(c);
      const Vector3 at = c->vehicleTransforms[0]->localPosition();
      // The movement proves that the job has really run over the arrays before they are given
      // back.
      Frames(2);
      EXPECT_NE(c->vehicleTransforms[0]->localPosition(), at);
    }
    engine::Destroy(c->gameObject());
    Frames(1);
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(), before);
    // Further frames after the end give any spawning or job left behind the chance to touch the
    // freed arrays.
    Frames(2);
  }
}

// The city scene drives cars on its streets and trains on its railway.
class CityTrafficTest : public testing_support::GameTest {};

TEST_F(CityTrafficTest, TheCityHasCarsAndTrains) {
  CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId);
  Frames(1);
  auto controllers = engine::FindObjectsOfType<TrafficController>();
  ASSERT_EQ(controllers.size(), 2u);
  // Both controllers must have finished, because the loop below uses each vehicle transform
  // without checking for null.
  ASSERT_TRUE(RunUntil([&] { return controllers[0]->init && controllers[1]->init; }, 10));
  int cars = 0, trains = 0;
  for (TrafficController* c : controllers) {
    EXPECT_EQ(c->transform()->parent()->gameObject()->name(), CityPlaces::kDragObject);
    for (const auto& route : c->Routes) {
      ASSERT_TRUE(route);
      // A route needs a point to start from and one to head for, and more than MaxRoutePoints
      // would not fit its row in the target array.
      EXPECT_GE(route->transform()->childCount(), 2);
      EXPECT_LE(route->transform()->childCount(), TrafficController::MaxRoutePoints);
    }
    std::vector<Vector3> at;
    for (const auto& v : c->vehicleTransforms) at.push_back(v->localPosition());
    // All positions are noted first and compared after the same two frames, so one vehicle
    // standing still is enough to fail.
    Frames(2);
    for (size_t i = 0; i < at.size(); ++i)
      EXPECT_NE(c->vehicleTransforms[i]->localPosition(), at[i]) << "every vehicle drives";
    (c->gameObject()->name() == TrafficRoutes::kTrainsObject ? trains : cars) +=
        c->VehiclesContainer->childCount();
  }
  // The loop sorts by the controller's name: what is not the trains' object counts as cars.
  EXPECT_EQ(cars, 6);
  EXPECT_EQ(trains, 2);
}

}  // namespace
