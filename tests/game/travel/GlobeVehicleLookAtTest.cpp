// The globe's vehicle: the signed angle it steers by, its height over the
// surface, the flight's growth and rise, a route driven under physics from
// point to point to a stop at the end with one callback, and the camera
// given back as it was taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/PathAnimator.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeVehicleLookAt.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"

using namespace game;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kRadius = 7.16f;
const Vector3 kMinScale{0.2f, 0.2f, 0.2f};
const Vector3 kMoveScale{1, 1, 1};

Vector3 OnGlobe(float lat, float lon, float radius = kRadius) {
  const float la = glm::radians(lat);
  const float lo = glm::radians(lon);
  return Vector3(std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)) * radius;
}

float Degrees(const Vector3& a, const Vector3& b) {
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A point of the test network: name, city (0 a waypoint), place, links.
struct PointSpec {
  std::string name;
  int city = 0;
  float lat = 0;
  float lon = 0;
  std::vector<std::string> links;
};

class GlobeVehicleLookAtTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override {
    rig = CameraHandler::BuildRig();
    GameObject* g = GameObject::Create("Globe");
    globe = g->AddComponent<GlobeScript>();
    globe->GlobeSize = kRadius;
    GameObject* v = GameObject::Create("Bus", g->transform());
    v->transform()->set_localPosition(OnGlobe(0, 0));
    auto* body = v->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    v->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    vehicle = v->AddComponent<GlobeVehicleLookAt>();
    vehicle->Globe = globe;
    vehicle->MinScale = kMinScale;
    vehicle->MoveScale = kMoveScale;
  }

  engine::Transform* Camera() const {
    return rig->GetComponent<CameraHandler>()->PerspectiveCamera->transform();
  }
  double Now() const { return engine::Time::time(); }

  // A bus network of the given points; the route from city 1 to city 2.
  std::vector<Ref<GameObject>> Route(const std::vector<PointSpec>& specs) {
    GameObject* root = GameObject::Create("Network");
    auto* network = root->AddComponent<TransportationNetwork>();
    network->trainNodes = GameObject::Create("Train", root->transform());
    network->busNodes = GameObject::Create("Bus", root->transform());
    network->boatNodes = GameObject::Create("Boat", root->transform());
    std::map<std::string, GameObject*> objects;
    for (const PointSpec& s : specs) {
      GameObject* o = GameObject::Create(s.name, network->busNodes->transform());
      o->transform()->set_localPosition(OnGlobe(s.lat, s.lon));
      o->AddComponent<TransportationPoint>()->cityId = s.city;
      objects[s.name] = o;
    }
    for (const PointSpec& s : specs)
      for (const std::string& link : s.links)
        objects[s.name]->GetComponent<TransportationPoint>()->nodes.push_back(objects.at(link));
    network->GenerateShortestPath(1, 2, GlobeTravelerTypes::Bus);
    return network->SelectedPath.value_or(std::vector<Ref<GameObject>>{});
  }

  static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& route) {
    std::vector<std::string> out;
    for (const auto& p : route) out.push_back(p ? p->name() : "null");
    return out;
  }

  GameObject* rig = nullptr;
  GlobeScript* globe = nullptr;
  GlobeVehicleLookAt* vehicle = nullptr;
};

TEST_F(GlobeVehicleLookAtTest, AngleSignedKnownAnswers) {
  struct Case {
    Vector3 from, to, axis;
    float want;
  };
  const float tilted = glm::degrees(std::atan2(2 * std::sqrt(0.5f), std::sqrt(0.5f)));
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, -90},
      {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 180},
      // An axis in the plane of the two directions sees no turn.
      {{1, 0, 0}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, {1, 0, 0}, 0},
      // The axis is not normalised: twice as long, the sine counts twice.
      {{1, 0, 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}, {0, 0, 1}, 45},
      {{1, 0, 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}, {0, 0, 2}, tilted},
      // A zero direction (the vehicle on its target) gives no turn.
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 7}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GlobeVehicleLookAt::AngleSigned(c.from, c.to, c.axis), c.want, 1e-3f)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y << " about "
        << c.axis.z;
}

TEST_F(GlobeVehicleLookAtTest, HeightKeepsTheVehicleOnTheSurfaceOrAboveIt) {
  struct Case {
    Vector3 local;
    float heightDiff;
    Vector3 want;
  };
  const Case cases[] = {
      {{0, 0, 3}, 0, {0, 0, kRadius}},
      {{0, 20, 0}, 0, {0, kRadius, 0}},
      {{3, 0, 4}, 0.5f, Vector3(0.6f, 0, 0.8f) * (kRadius + 0.5f)},
      // At the centre there is no direction to keep: it stays there.
      {{0, 0, 0}, 0.1f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    vehicle->transform()->set_localPosition(c.local);
    vehicle->heightDiff = c.heightDiff;
    Frames(1);
    const Vector3 at = vehicle->transform()->localPosition();
    EXPECT_NEAR(glm::distance(at, c.want), 0, 1e-4f)
        << c.local.x << "," << c.local.y << "," << c.local.z;
    EXPECT_FALSE(std::isnan(at.x));
  }
}

TEST_F(GlobeVehicleLookAtTest, SteeringTurnsTowardTheTargetAndKeepsTheBottomDown) {
  GameObject* target = GameObject::Create("Target", globe->transform());
  target->transform()->set_localPosition(OnGlobe(30, 40));
  vehicle->LookAt = target->transform();
  const Vector3 start = vehicle->transform()->position();
  // Off target by some way at first.
  Frames(1);
  auto offBy = [&] {
    const Vector3 p = vehicle->transform()->position();
    const Vector3 toTarget = target->transform()->position() - p;
    // The target's way along the surface, seen from the vehicle.
    const Vector3 tangent = toTarget - glm::normalize(p) * glm::dot(toTarget, glm::normalize(p));
    return Degrees(vehicle->transform()->forward(), tangent);
  };
  const float first = offBy();
  EXPECT_GT(first, 20);
  Frames(120);
  EXPECT_LT(offBy(), 1.0f);
  // Turning changes the heading only.
  EXPECT_NEAR(glm::distance(vehicle->transform()->position(), start), 0, 1e-4f);
  EXPECT_LT(Degrees(vehicle->transform()->up(), vehicle->transform()->position()), 0.5f);

  // The target moved to the other side: it turns round again.
  target->transform()->set_localPosition(OnGlobe(-30, -40));
  Frames(2);
  EXPECT_GT(offBy(), 20);
  Frames(180);
  EXPECT_LT(offBy(), 1.0f);
}

TEST_F(GlobeVehicleLookAtTest, FlightGrowsAndRisesHalfwayAndShrinksAway) {
  struct Case {
    bool skipHeight;
    float midHeight;
  };
  for (const Case c : {Case{false, 0.1f}, Case{true, 0}}) {
    SCOPED_TRACE(c.skipHeight ? "skipHeight" : "with height");
    RestartWorld();
    vehicle->transform()->set_localPosition(OnGlobe(10, 10));
    const float time = 4;
    const double t0 = Now();
    vehicle->StartFlightObjectAnimation(time, c.skipHeight);
    // The first step runs at once: small and on the surface.
    EXPECT_NEAR(glm::distance(vehicle->transform()->localScale(), kMinScale), 0, 1e-5f);
    EXPECT_EQ(vehicle->heightDiff, 0);

    ASSERT_TRUE(RunUntil([&] { return Now() >= t0 + time / 2; }));
    EXPECT_NEAR(vehicle->heightDiff, c.midHeight, 1e-3f);
    EXPECT_NEAR(vehicle->transform()->localScale().x, kMoveScale.x, 1e-3f);
    EXPECT_NEAR(glm::length(vehicle->transform()->localPosition()), kRadius + c.midHeight, 1e-3f);

    ASSERT_TRUE(RunUntil([&] { return Now() >= t0 + time * 0.75; }));
    const float a = std::sin(3.14159265f * 0.75f);
    EXPECT_NEAR(vehicle->transform()->localScale().x,
                kMinScale.x + (kMoveScale.x - kMinScale.x) * a, 0.02f);
    EXPECT_NEAR(vehicle->heightDiff, c.skipHeight ? 0 : 0.1f * a, 2e-3f);

    // Past the end it shrinks to nothing in half a second, on the surface.
    ASSERT_TRUE(RunUntil([&] { return Now() >= t0 + time + 0.6; }));
    EXPECT_EQ(vehicle->heightDiff, 0);
    EXPECT_NEAR(glm::length(vehicle->transform()->localPosition()), kRadius, 1e-4f);
    EXPECT_NEAR(glm::length(vehicle->transform()->localScale()), 0, 1e-6f);
    // The camera was never taken over: it stays where the rig put it.
    RunFor(1.1);
    EXPECT_NEAR(glm::distance(Camera()->localPosition(), Vector3(0, 0, -10)), 0, 1e-4f);
  }
}

TEST_F(GlobeVehicleLookAtTest, FlightRunsOnGameTime) {
  // Fast-forward: a real second is four seconds of the flight.
  engine::Time::set_timeScale(4);
  vehicle->StartFlightObjectAnimation(8);
  RunFor(1.0);
  EXPECT_NEAR(vehicle->heightDiff, 0.1f, 2e-3f) << "halfway";
  RunFor(1.1);
  EXPECT_EQ(vehicle->heightDiff, 0) << "over";
  engine::Time::set_timeScale(1);
}

TEST_F(GlobeVehicleLookAtTest, ACameraPathFollowsTheFlightAndGivesTheCameraBack) {
  GameObject* holder = GameObject::Create("CameraPath");
  auto* cameraPath = holder->AddComponent<engine::PathAnimator>();
  // Behind and above the vehicle, in the path object's frame.
  cameraPath->path = std::make_shared<engine::TweenPath>(
      engine::TweenPath::Kind::Bezier, std::vector<Vector3>{{0, 3, -1}, {0, 2, -3}});
  cameraPath->duration = 10;
  holder->SetActive(false);
  vehicle->CameraPath = cameraPath;
  Camera()->set_localEulerAngles({10, 20, 0});
  const engine::Quaternion home = Camera()->localRotation();

  vehicle->StartFlightObjectAnimation(2);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(cameraPath->isPlaying());
  EXPECT_EQ(cameraPath->target.get(), Camera());
  Frames(30);
  // On the path near the vehicle, looking at it.
  const Vector3 at = vehicle->transform()->position();
  EXPECT_LT(glm::distance(Camera()->position(), at), 4.0f);
  EXPECT_LT(Degrees(Camera()->forward(), at - Camera()->position()), 0.5f);

  RunFor(2.7);  // the flight's end and the camera's second back
  EXPECT_FALSE(cameraPath->isPlaying());
  EXPECT_EQ(cameraPath->target.get(), nullptr);
  EXPECT_NEAR(glm::distance(Camera()->localPosition(), Vector3(0, 0, -10)), 0, 1e-3f);
  EXPECT_LT(Degrees(Camera()->localRotation() * Vector3(0, 0, 1), home * Vector3(0, 0, 1)), 0.5f);
}

// Routes of the network drive to their last point and call back once, with
// the camera back on the rig where it was.
TEST_F(GlobeVehicleLookAtTest, RouteDrivesToTheLastPointAndCallsBackOnce) {
  struct Case {
    const char* name;
    std::vector<PointSpec> points;
    std::vector<std::string> route;
  };
  const std::vector<Case> cases = {
      {"several points",
       {{"A", 1, 0, 0, {"W1"}},
        {"W1", 0, 8, 12, {"W2"}},
        {"W2", 0, 0, 24, {"B"}},
        {"B", 2, 10, 34, {}}},
       {"A", "W1", "W2", "B"}},
      {"two points", {{"A", 1, 0, 0, {"B"}}, {"B", 2, 0, 30, {}}}, {"A", "B"}},
      // The last point lies on the way to the first waypoint: the vehicle
      // touches it before the end begins, and the trip still calls back once.
      {"end passed early",
       {{"A", 1, 0, 0, {"W"}}, {"B", 2, 0, 6, {}}, {"W", 0, 0, 12, {"B"}}},
       {"A", "W", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    const auto route = Route(c.points);
    ASSERT_EQ(Names(route), c.route);
    vehicle->transform()->set_position(route.front()->transform()->position());
    const Vector3 end = route.back()->transform()->position();
    int calls = 0;
    vehicle->AnimatePath(route, [&] { ++calls; });

    const float length = route.back()->GetComponent<TransportationPoint>()->distance;
    EXPECT_FLOAT_EQ(vehicle->totalDistance, length);
    EXPECT_FLOAT_EQ(vehicle->maxVelocity, std::min(length / 20, 1.0f));
    EXPECT_EQ(vehicle->currentTarget.get(), route[1].get());
    EXPECT_NEAR(vehicle->transform()->localScale().x,
                route.size() == 2 ? kMoveScale.x / 1.5f : kMinScale.x, 1e-5f);
    for (size_t i = 0; i < route.size(); ++i)
      EXPECT_EQ(route[i]->GetComponent<TransportationPoint>()->TravelIndex, static_cast<int>(i));

    // The camera rides along; standing on the origin changes no target.
    Frames(30);
    EXPECT_EQ(Camera()->parent(), vehicle->transform());
    EXPECT_EQ(vehicle->currentTarget.get(), route[1].get());
    EXPECT_FALSE(vehicle->moving);

    ASSERT_TRUE(RunUntil(
        [&] {
          return vehicle->reducing && glm::length(vehicle->transform()->localScale()) < 1e-6f;
        },
        90));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(vehicle->moving);
    EXPECT_EQ(vehicle->currentTarget.get(), route.back().get());
    EXPECT_NEAR(glm::distance(vehicle->transform()->position(), end), 0, 1e-3f);
    EXPECT_NEAR(glm::length(vehicle->transform()->localScale()), 0, 1e-6f);
    // It stays stopped, the camera comes home, and nothing calls again.
    RunFor(3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(glm::distance(vehicle->transform()->position(), end), 0, 1e-3f);
    EXPECT_NEAR(glm::length(vehicle->GetComponent<engine::Rigidbody>()->velocity()), 0, 1e-5f);
    EXPECT_EQ(Camera()->parent(), rig->transform());
    EXPECT_NEAR(glm::distance(Camera()->localPosition(), Vector3(0, 0, -10)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(Camera()->localScale(), Vector3(1, 1, 1)), 0, 1e-4f);
  }
}

TEST_F(GlobeVehicleLookAtTest, RouteSpeedsUpToItsTopSpeedAndSteersOnTheWay) {
  // Long enough to be at full speed before the end: 60 degrees and more.
  const auto route = Route({{"A", 1, 0, 0, {"W"}}, {"W", 0, 0, 40, {"B"}}, {"B", 2, 30, 70, {}}});
  ASSERT_EQ(Names(route), (std::vector<std::string>{"A", "W", "B"}));
  vehicle->transform()->set_position(route.front()->transform()->position());
  int calls = 0;
  vehicle->AnimatePath(route, [&] { ++calls; });
  ASSERT_LE(vehicle->maxVelocity, 1.0f);
  RunFor(1.9);
  EXPECT_FALSE(vehicle->moving) << "it waits two seconds for the camera";
  RunFor(5.5);
  EXPECT_TRUE(vehicle->moving);
  auto* body = vehicle->GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(glm::length(body->velocity()), vehicle->maxVelocity, 0.02f);
  EXPECT_NEAR(glm::length(vehicle->transform()->localPosition()), kRadius, 1e-3f);
  // Past the waypoint it heads for the end.
  ASSERT_TRUE(RunUntil([&] { return vehicle->currentTarget.get() == route.back().get(); }, 60));
  ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 60));
  EXPECT_EQ(calls, 1);
}

}  // namespace
