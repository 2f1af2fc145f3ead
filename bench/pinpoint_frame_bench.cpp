// One city frame with 200 places, each with its sign's animator, shown by
// day, beside a plain loop that calls the same per-frame work of the same
// components directly: the ratio is what the engine's frame adds.
#include <vector>

#include "BenchRatio.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"

namespace {

constexpr int kPlaces = 200;
constexpr int kPerRow = 20;
constexpr double kFrame = 1.0 / 60;

// Kinds a city holds many of by day.
constexpr game::PinPointTypes kKinds[] = {
    game::PinPointTypes::SINGLEQUESTION, game::PinPointTypes::JOB_QUIZ,
    game::PinPointTypes::JOB_GAME, game::PinPointTypes::SIGHT, game::PinPointTypes::GUITAR};

std::vector<game::PinPointScript*> BuildPlaces() {
  game::Player::Data().currentCityId = 1;
  game::Player::Data().timeStatus = game::DayTime::Day;
  game::CameraHandler::BuildRig();
  engine::GameObject* container = engine::GameObject::Create("PinPoints");
  std::vector<game::PinPointScript*> places;
  for (int i = 0; i < kPlaces; ++i) {
    const int row = i / kPerRow;
    game::PinPointScript* p = game::CityPlaces::MakePinPoint(
        container->transform(), kKinds[i % std::size(kKinds)], "Place " + std::to_string(i),
        {static_cast<float>(i % kPerRow) * 0.5f, static_cast<float>(row) * 0.5f, 0}, false,
        "Popup");
    p->Show();
    places.push_back(p);
  }
  return places;
}

void CityFrameWithPlaces(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  std::vector<game::PinPointScript*> places = BuildPlaces();
  world.Step(kFrame);
  // The frame runs the places' own hooks: a show held back applies in it.
  places.front()->Hide();
  places.front()->pendingShow = true;
  world.Step(kFrame);
  if (places.front()->pendingShow) {
    state.SkipWithError("the frame did not run the places");
    return;
  }
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kPlaces);
}
BENCHMARK(CityFrameWithPlaces)->Unit(benchmark::kMicrosecond);

void PlainLoopOverPlaces(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  std::vector<game::PinPointScript*> places = BuildPlaces();
  std::vector<engine::Animator*> animators;
  animators.reserve(places.size());
  for (auto* p : places) animators.push_back(p->GetComponent<engine::Animator>());
  world.Step(kFrame);
  for (auto _ : state) {
    for (size_t i = 0; i < places.size(); ++i) {
      places[i]->Update();
      animators[i]->Update();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPlaces);
}
BENCHMARK(PlainLoopOverPlaces)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"CityFrameWithPlaces", "PlainLoopOverPlaces"}});
}
