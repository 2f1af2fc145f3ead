// One city frame with 200 places and 30 sliding HUD elements, all shown by
// day, beside a plain loop that calls the same per-frame work of the same
// components directly: the ratio is what the engine's frame adds.
#include <string>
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
#include "game/economy/CurrencyManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"

namespace {

// With 20 to a row the places fill ten rows, and the five kinds get 40 places each.
constexpr int kPlaces = 200;
constexpr int kElements = 30;
constexpr int kPerRow = 20;
constexpr double kFrame = 1.0 / 60;

constexpr game::PinPointTypes kKinds[] = {
    game::PinPointTypes::SINGLEQUESTION, game::PinPointTypes::JOB_QUIZ,
    game::PinPointTypes::JOB_GAME, game::PinPointTypes::SIGHT, game::PinPointTypes::GUITAR};

// Plain pointers to components living in the caller's world, so a City must not be used after that
// world is gone.
struct City {
  std::vector<game::PinPointScript*> places;
  std::vector<game::CityHUDElement*> elements;
  game::CityHUD* hud = nullptr;
};

// Needs a live engine::World, as it creates objects without naming one. It sets the day in the
// player data and the currency alike, shows the places, and leaves showing the HUD to the caller.
City Build() {
  game::Player::Data().currentCityId = 1;
  game::Player::Data().timeStatus = game::DayTime::Day;
  game::CurrencyManager::RenderCurrency(game::Json{{"energy", 20}, {"is_night", 0}});
  game::CameraHandler::BuildRig();
  City city;
  engine::GameObject* container = engine::GameObject::Create("PinPoints");
  for (int i = 0; i < kPlaces; ++i) {
    // Place 47 lands in row 2, column 7, at (3.5, 1.0).
    const int row = i / kPerRow;
    game::PinPointScript* p = game::CityPlaces::MakePinPoint(
        container->transform(), kKinds[i % std::size(kKinds)], "Place " + std::to_string(i),
        {static_cast<float>(i % kPerRow) * 0.5f, static_cast<float>(row) * 0.5f, 0}, false,
        "Popup");
    p->Show();
    city.places.push_back(p);
  }
  city.hud = engine::GameObject::Create("CityHUD")->AddComponent<game::CityHUD>();
  for (int i = 0; i < kElements; ++i) {
    engine::GameObject* o =
        engine::GameObject::Create("Element " + std::to_string(i), city.hud->transform());
    auto* e = o->AddComponent<game::CityHUDElement>();
    e->AutoShow = true;
    // A third of them work only by day, as the job buttons do.
    e->OnlyDay = i % 3 == 0;
    // Elements step down by 0.2 from y = 2.5 to y = -3.3, so no two share a position.
    e->VisiblePosition = {-2.3f, 2.5f - 0.2f * static_cast<float>(i), 0};
    e->HiddenPositionOffset = {-2.5f, 0, 0};
    city.elements.push_back(e);
  }
  return city;
}

void CityFrameWithPlacesAndHud(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  City city = Build();
  // One frame runs before Show so that the new components have had their Start.
  world.Step(kFrame);
  city.hud->Show();
  // A second of frames lets the slide-in play before the clock starts.
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  // The first element is one of the day-only ones (i = 0), so this also catches a scene that was
  // not set up as day. Without the check an empty HUD would be timed.
  if (!city.elements.front()->IsVisible) {
    state.SkipWithError("the HUD did not show its elements");
    return;
  }
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * (kPlaces + kElements));
}
BENCHMARK(CityFrameWithPlacesAndHud)->Unit(benchmark::kMicrosecond);

// Uses the same scene and the same warm-up as the engine benchmark, then stops stepping the world
// and calls the updates itself.
void PlainLoopOverPlacesAndHud(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  City city = Build();
  std::vector<engine::Animator*> animators;
  // Looked up beforehand to keep the search out of the timing. A place without an animator still
  // gets its null entry, so index i means the same place in both vectors.
  for (auto* p : city.places) animators.push_back(p->GetComponent<engine::Animator>());
  world.Step(kFrame);
  city.hud->Show();
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  for (auto _ : state) {
    for (size_t i = 0; i < city.places.size(); ++i) {
      city.places[i]->Update();
      if (animators[i]) animators[i]->Update();
    }
    for (auto* e : city.elements) e->Update();
    city.hud->Update();
    // Makes the compiler treat the written memory as read, so the updates of one pass cannot be
    // merged with the next.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPlaces + kElements));
}
BENCHMARK(PlainLoopOverPlacesAndHud)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"CityFrameWithPlacesAndHud", "PlainLoopOverPlacesAndHud"}});
}
