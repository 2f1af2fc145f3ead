// A passport of 60 cities as "get_passport.php" sends it, read, sorted and
// light-filled into its pages by the book, beside the JSON library alone
// parsing the same text. The ratio is what the book's opening costs over
// the parse it needs anyway; the pages' full fill waits until each is shown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportData.h"
#include "game/startup/GameContent.h"

namespace {

constexpr int kCities = 60;
constexpr double kFrame = 1.0 / 60;

std::string Reply() {
  using Json = nlohmann::json;
  Json locations = Json::array();
  for (int c = 0; c < kCities; ++c) {
    Json city{{"id", c + 1},
              {"name", "City " + std::to_string((c * 37) % kCities)},
              {"visited", c % 3 == 0 ? 1 : 0},
              {"coming_soon", c % 7 == 0 ? 1 : 0},
              {"stars_required", (c % 10) * 5},
              {"unlock_price", 500},
              {"jobs", 4}};
    for (int s = 1; s <= 3; ++s) {
      city["souvenirs"].push_back(
          {{"order_number", s}, {"name", "Souvenir"}, {"image_url", "https://e.invalid/s.png"}});
      city["souvenir_" + std::to_string(s)] = s % 2;
      city["souvenir" + std::to_string(s) + "_claimed"] = 0;
    }
    for (int k = 1; k <= 5; ++k) {
      city["stars"].push_back(
          {{"star", k}, {"name", "Jobs [0]/[1]"}, {"star_value", k * 5}, {"star_type", "JOBS"}});
      city["star" + std::to_string(k) + "_claimed"] = 0;
    }
    locations.push_back(std::move(city));
  }
  Json user{{"location_id", 6},       {"name", "Ann"}, {"username", "ann"},
            {"email", "a@e.invalid"}, {"stars", 12},   {"total_stars", 300}};
  return Json{{"success", true}, {"code", 0}, {"data", {{"locations", locations}, {"user", user}}}}
      .dump();
}

const std::string& Text() {
  static const std::string text = Reply();
  return text;
}

// A new book with its fixed pages in place, as its first frame leaves
// them, but without the request: the bench hands it the text.
game::Passport* NewBook() {
  game::Passport* book = game::BuildPassportBook();
  book->Pages = std::move(book->ExistingPages);
  book->ExistingPages.clear();
  return book;
}

// The book's reading of the text into its pages.
size_t Fill(game::Passport* book) {
  book->OnReply(game::PassportData::Read(game::JsonReader::Parse(Text())));
  return book->Pages.size();
}

struct Book {
  Book() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    game::RegisterGameContent();
    game::Player::Data().currentCityId = 6;
  }
  engine::World world;
};

void BM_PassportBookRead(benchmark::State& state) {
  Book b;
  for (auto _ : state) {
    state.PauseTiming();
    game::Passport* book = NewBook();
    state.ResumeTiming();
    if (Fill(book) < kCities) state.SkipWithError("pages missing");
    state.PauseTiming();
    engine::Destroy(book->gameObject());
    b.world.Step(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PassportBookRead);

void BM_JsonParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto json = nlohmann::json::parse(Text());
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_JsonParseOnly);

// Both in one loop: the ratio as a counter of this run.
void BM_PassportBookRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Book b;
  Clock::duration plain{};
  Clock::duration book{};
  for (auto _ : state) {
    game::Passport* fresh = NewBook();
    const auto t0 = Clock::now();
    auto json = nlohmann::json::parse(Text());
    const auto t1 = Clock::now();
    const size_t pages = Fill(fresh);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(json);
    benchmark::DoNotOptimize(pages);
    plain += t1 - t0;
    book += t2 - t1;
    engine::Destroy(fresh->gameObject());
    b.world.Step(kFrame);
  }
  if (plain.count() > 0)
    state.counters["ratio"] =
        static_cast<double>(book.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_PassportBookRatio);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"BM_PassportBookRead", "BM_JsonParseOnly"}});
}
