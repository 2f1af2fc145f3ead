// The Pad's reply read into its records: PadModel::Parse of a city with its
// five stars, 60 extra tasks, three sights, 200 news and 40 quest
// characters, beside the JSON library alone parsing the same text. The
// ratio is what the Pad's reading costs over the parse it needs anyway.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchRatio.h"
#include "game/activities/pad/PadModel.h"
#include "game/common/JsonReader.h"

namespace {

// Builds the reply once as compact JSON text. Numbers appear both as strings ("6", "4000") and as
// plain JSON numbers (star, extra_order, the sights' ids), so the measured reading meets both
// forms.
std::string Reply() {
  using Json = nlohmann::json;
  Json city{{"id", "6"},
            {"name", "Rome"},
            {"pad_image_url", "https://example.invalid/rome.png"},
            {"visited", "1"},
            {"extra_stars_group", "2"},
            {"jobs", "12"},
            {"single_questions", "30"},
            {"earned", "4000"}};
  for (const char* flag :
       {"souvenir_sold", "souvenir_bought", "souvenir_1", "souvenir_2", "souvenir_3",
        "souvenir1_claimed", "souvenir2_claimed", "souvenir3_claimed", "custom_star_1",
        "custom_star_2", "custom_star_3", "custom_star_4", "custom_star_5", "star1_claimed",
        "star2_claimed", "star3_claimed", "star4_claimed", "star5_claimed"})
    city[flag] = "0";
  // Indexed by s - 1 below, so it needs an entry for each of the five stars.
  const char* types[] = {"JOBS", "SINGLE_QUESTIONS", "EARNED", "DAYS", "CUSTOM"};
  // The first push_back on the missing "stars" key turns its null into an array; the other lists
  // here start the same way. Star 3 gets id "63", type "EARNED" and value "21".
  for (int s = 1; s <= 5; ++s)
    city["stars"].push_back({{"id", std::to_string(60 + s)},
                             {"location_id", "6"},
                             {"star", s},
                             {"name", "Do it [0] of [1]"},
                             {"description", "Reach [1]"},
                             {"star_type", types[s - 1]},
                             {"star_value", std::to_string(s * 7)}});
  // Tasks come in threes: e = 0..2 have extra_order 1, e = 57..59 have 20. The first four are
  // started and claimed, the next two only started. user_value cycles through 0..11 against a
  // star_value of 10, so e = 9 falls short while e = 10 and 11 reach it.
  for (int e = 0; e < 60; ++e)
    city["extra_stars"].push_back({{"id", std::to_string(e + 1)},
                                   {"location_id", "6"},
                                   {"extra_order", e / 3 + 1},
                                   {"name", "Extra [0]/[1]"},
                                   {"description", "Reach [1]"},
                                   {"star_type", "JOBS"},
                                   {"star_value", "10"},
                                   {"user_value", std::to_string(e % 12)},
                                   {"coins_gained", "100"},
                                   {"tickets_gained", e % 2 ? "2" : "0"},
                                   {"claimed", e < 4 ? "1" : "0"},
                                   {"started", e < 6 ? "1" : "0"}});
  // order_number runs 3, 2, 1 as the ids run 1, 2, 3, so the sights stand in the text against
  // their order.
  for (int s = 1; s <= 3; ++s)
    city["souvenirs"].push_back({{"id", s},
                                 {"location_id", 6},
                                 {"order_number", 4 - s},
                                 {"name", "Sight"},
                                 {"sight_image_url", "u"},
                                 {"item_image_url", "v"}});
  // Copies city, so every list and flag must be in it by now.
  Json data{{"location", city},
            {"invites", {{"invites", "3"}, {"friends_to_invite", "5"}, {"ticket_reward", "10"}}}};
  // Ids fall from 1000 to 801. The 180-character bodies alone add 36,000 characters to the text.
  for (int n = 0; n < 200; ++n)
    data["news"].push_back({{"id", std::to_string(1000 - n)},
                            {"likes", "17"},
                            {"liked", "0"},
                            {"title", "A headline of the day"},
                            {"text", std::string(180, 'x')},
                            {"image_url", "https://e.invalid/n"},
                            {"created", "1767000000"}});
  // Each entry names a pickup and a dropoff character, so 20 entries give the 40 characters that
  // BM_PadModelParse checks for. Entries 0 to 4 are completed, 5 is active, the rest are neither.
  for (int q = 0; q < 20; ++q)
    data["quest_characters"].push_back({{"id", q + 1},
                                        {"pickup_character", "Anna"},
                                        {"pickup_character_image_url", "a"},
                                        {"dropoff_character", "Bruno"},
                                        {"dropoff_character_image_url", "b"},
                                        {"completed", q < 5 ? "1" : "0"},
                                        {"active", q == 5 ? "1" : "0"}});
  return Json{{"success", true}, {"code", 0}, {"data", data}}.dump();
}

const std::string& Text() {
  // Built on the first call and kept, so all the benchmarks parse the same bytes.
  static const std::string text = Reply();
  return text;
}

void BM_PadModelParse(benchmark::State& state) {
  for (auto _ : state) {
    auto json = game::JsonReader::Parse(Text());
    auto model = game::PadModel::Parse(*json);
    // The outer result is tested before the pointer inside it, and both before Characters is read.
    // A wrong count reports an error, so a reading that drops records cannot pass as a fast one.
    if (!model || !*model || (*model)->Characters.size() != 40) state.SkipWithError("bad model");
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_PadModelParse);

void BM_JsonParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto json = nlohmann::json::parse(Text());
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_JsonParseOnly);

// Both in one loop: the ratio as a counter of this run.
void BM_PadParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{};
  Clock::duration pad{};
  // t1 closes the plain parse and opens the Pad's. The parsed objects die at the end of the body,
  // after t2, so neither sum includes freeing them, whereas the two benchmarks above do time it.
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto json = nlohmann::json::parse(Text());
    const auto t1 = Clock::now();
    auto padJson = game::JsonReader::Parse(Text());
    auto model = game::PadModel::Parse(*padJson);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(json);
    benchmark::DoNotOptimize(model);
    plain += t1 - t0;
    pad += t2 - t1;
  }
  // Divides the totals over all iterations, not an average of per-iteration ratios: 2 ms plain and
  // 3 ms for the Pad give 1.5. With no plain time measured the counter is left out, which avoids a
  // division by zero.
  if (plain.count() > 0)
    state.counters["ratio"] = static_cast<double>(pad.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_PadParseRatio);

}  // namespace

int main(int argc, char** argv) {
  // These strings must match the function names registered with BENCHMARK. BM_PadParseRatio is not
  // paired here, as it carries its ratio in its own counter.
  return bench_support::RunWithRatios(argc, argv, {{"BM_PadModelParse", "BM_JsonParseOnly"}});
}
