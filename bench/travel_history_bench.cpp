// The globe's travel history: 200 legs among the seeded cities drawn
// through GlobeTraveler::DrawTravelPath (anchors looked up, dots counted,
// templates instantiated, each dot placed and laid flat), beside creating
// as many bare objects at the same places. The ratio is what drawing a
// history costs over placing its objects.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScene.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"

namespace {

constexpr int kLegs = 200;
constexpr float kGlobeSize = 7.16f;

// Latitude and longitude are in degrees, with south and west negative. The ids have gaps, so Leg
// picks a city by its place in the array and only then takes its id.
struct City {
  int64_t id;
  float latitude;
  float longitude;
};
constexpr City kCities[] = {{1, 38.72f, -9.14f},   {2, 35.01f, 135.77f}, {3, -4.04f, 39.67f},
                            {6, 41.9f, 12.5f},     {7, 37.98f, 23.73f},  {9, 64.15f, -21.94f},
                            {34, 38.91f, -77.04f}, {88, 40.71f, -74.01f}};
constexpr int kCityCount = static_cast<int>(std::size(kCities));

struct Globe {
  game::GlobeTraveler* traveler = nullptr;
  engine::GameObject* root = nullptr;
};

// The lambda captures the pointer and not the text, so name must outlive the prefab; the callers
// pass string literals.
engine::Prefab Dot(const char* name) {
  return engine::Prefab(name, [name] {
    engine::GameObject* dot = engine::GameObject::Create(name);
    game::scene::Sprite(dot, name, 0);
    dot->transform()->set_localScale({0.05f, 0.05f, 0.05f});
    return dot;
  });
}

// Nothing here is handed a world, so one must already exist when this runs; both benchmarks
// construct theirs first.
Globe BuildGlobe() {
  Globe g;
  g.root = engine::GameObject::Create("Globe");
  auto* globe = g.root->AddComponent<game::GlobeScript>();
  for (const City& c : kCities) {
    engine::GameObject* go =
        game::scene::Child("Location" + std::to_string(c.id), g.root->transform(),
                           game::GlobeScene::OnSphere(c.latitude, c.longitude, kGlobeSize));
    auto* anchor = go->AddComponent<game::GlobeLocationScript>();
    // DrawTravelPath is given ids, so each anchor must carry the id that Leg returns for its city.
    anchor->LocationId = c.id;
    game::GlobeLocation l;
    l.Id = c.id;
    anchor->Location = l;
    globe->GlobeLocations.emplace_back(anchor);
  }
  engine::GameObject* t = game::scene::Child("Traveler", g.root->transform(), {0, 0, 0}, false);
  g.traveler = t->AddComponent<game::GlobeTraveler>();
  g.traveler->Globe = globe;
  g.traveler->TripPathDefaultFlightTemplate = Dot("TripPathDefaultFlight");
  g.traveler->TripPathDefaultTrainTemplate = Dot("TripPathDefaultTrain");
  g.traveler->TripPathDefaultBoatTemplate = Dot("TripPathDefaultBoat");
  g.traveler->TripPathDefaultBusTemplate = Dot("TripPathDefaultBus");
  g.traveler->TripPathFlightTemplate = Dot("TripPathFlight");
  g.traveler->TripPathTrainTemplate = Dot("TripPathTrain");
  g.traveler->TripPathBoatTemplate = Dot("TripPathBoat");
  g.traveler->TripPathBusTemplate = Dot("TripPathBus");
  return g;
}

// Leg i: between two different cities, by each transport in turn.
std::pair<int64_t, int64_t> Leg(int i) {
  // With 8 cities the step from one to the other is 1 to 7, so a leg never ends where it starts.
  // Leg 0 goes from index 0 to 1, leg 7 wraps from 7 to 0, and leg 8 goes from 0 to 2. After 8 * 7
  // = 56 legs every ordered pair has come once and the pairs repeat.
  const int from = i % kCityCount;
  const int to = (from + 1 + (i / kCityCount) % (kCityCount - 1)) % kCityCount;
  return {kCities[from].id, kCities[to].id};
}

void DrawAll(game::GlobeTraveler& traveler) {
  for (int i = 0; i < kLegs; ++i) {
    const auto [from, to] = Leg(i);
    // The type runs through 1 to 4. As 8 cities are a multiple of 4, a start city gets the same
    // type every time: index 5 gives 1 + 5 % 4 = 2.
    traveler.DrawTravelPath(static_cast<game::GlobeTravelerTypes>(1 + i % 4), from, to);
  }
}

void History(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  Globe g = BuildGlobe();
  size_t dots = 0;
  for (auto _ : state) {
    // Creating and destroying the container is timed here and in BareObjects alike, so it weighs
    // on both sides of the ratio.
    engine::GameObject* container = game::scene::Child("TripPathsContainer", g.root->transform());
    g.traveler->TripPathsContainer = container;
    DrawAll(*g.traveler);
    // Read while the container still exists. Each iteration overwrites the count, so the counter
    // reports the dots of one history and not a sum.
    dots = container->transform()->children().size();
    engine::DestroyImmediate(container);
    // Empties the traveler's list so that no legs carry over into the next iteration.
    g.traveler->DrawnLegs.clear();
  }
  state.counters["dots"] = static_cast<double>(dots);
}

void BareObjects(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  Globe g = BuildGlobe();
  // The places the history's dots take.
  engine::GameObject* drawn = game::scene::Child("Drawn", g.root->transform());
  g.traveler->TripPathsContainer = drawn;
  DrawAll(*g.traveler);
  std::vector<engine::Vector3> places;
  // The world positions are copied out before drawn and its dots are destroyed. This one untimed
  // history fixes how many objects the timed loop creates and where.
  for (engine::Transform* t : drawn->transform()->children()) places.push_back(t->position());
  engine::DestroyImmediate(drawn);
  for (auto _ : state) {
    engine::GameObject* container = game::scene::Child("Container", g.root->transform());
    for (const engine::Vector3& p : places)
      engine::GameObject::Create("Dot", container->transform())->transform()->set_position(p);
    engine::DestroyImmediate(container);
  }
  state.counters["dots"] = static_cast<double>(places.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("DrawTravelPath200Legs", History)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BareObjects200Legs", BareObjects)->Unit(benchmark::kMillisecond);
  return bench_support::RunWithRatios(argc, argv,
                                      {{"DrawTravelPath200Legs", "BareObjects200Legs"}});
}
