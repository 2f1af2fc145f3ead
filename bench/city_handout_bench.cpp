// The hand-out of a city data reply with 40 held jobs and every counter of
// the city in its currency object, into a built city with its place
// registry, beside plain JSON parsing of the same text: the ratio is what
// the receivers add to reading the reply.
#include <string>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/startup/GameContent.h"

namespace {

// Each held job gets its own user_job_id from this count, 1000 to 1039, so raising it lengthens
// the text both benchmarks parse as well as the hand-out.
constexpr int kHeldJobs = 40;
constexpr double kFrame = 1.0 / 60;

// These 35 keys join the seven plain members that Reply puts in the currency object, 42 in all. A
// key listed twice would only overwrite itself and not add a member.
constexpr const char* kCounters[] = {"user_location_single_questions",
                                     "user_location_jobs",
                                     "user_location_job_chain_jobs",
                                     "user_location_days",
                                     "user_location_custom_star_1",
                                     "user_location_custom_star_2",
                                     "user_location_custom_star_3",
                                     "user_location_custom_star_4",
                                     "user_location_custom_star_5",
                                     "user_location_single_questions_wrong",
                                     "user_location_visits",
                                     "user_location_first_visit_order",
                                     "user_location_quest_accepted",
                                     "user_location_earned",
                                     "user_location_spent",
                                     "user_location_street",
                                     "user_location_hotel_1",
                                     "user_location_hotel_3",
                                     "user_location_hotel_5",
                                     "user_location_guitar_tickets",
                                     "user_location_souvenir_sold",
                                     "user_location_souvenir_bought",
                                     "user_location_tickets_earned",
                                     "user_location_tickets_spent",
                                     "user_location_souvenir_1",
                                     "user_location_souvenir_2",
                                     "user_location_souvenir_3",
                                     "user_location_souvenir_1_claimed",
                                     "user_location_souvenir_2_claimed",
                                     "user_location_souvenir_3_claimed",
                                     "user_location_star1_claimed",
                                     "user_location_star2_claimed",
                                     "user_location_star3_claimed",
                                     "user_location_star4_claimed",
                                     "user_location_star5_claimed"};

// Builds the reply as a JSON tree and writes it out as text. Both benchmarks call it before their
// timed loops, so they parse identical text and the cost of building it stays out of both figures.
std::string Reply() {
  // Some numbers are written as strings ("1200", "0") and others as plain numbers (14, 33), so the
  // receivers meet both forms in one object.
  game::Json currency = {{"coins", "1200"},   {"tickets", 14},     {"energy", 33},
                         {"max_energy", 100}, {"trekvale_day", 5}, {"is_night", "0"},
                         {"stars", 7}};
  // Counters go in as the string "2", not the number 2, beside the members set above.
  for (const char* counter : kCounters) currency[counter] = "2";
  game::Json jobs = game::Json::array();
  // user_job_id is unique, while job_id and id repeat through 10 to 14, so each job is held eight
  // times. For i = 7 the entry has user_job_id 1007, job_id 12 and type QUIZ, as odd entries are
  // QUIZ and even ones GAME.
  for (int i = 0; i < kHeldJobs; ++i)
    jobs.push_back({{"user_job_id", 1000 + i},
                    {"job_id", 10 + i % 5},
                    {"id", 10 + i % 5},
                    {"name", "Gelato seller"},
                    {"local_name", "Gelato seller"},
                    {"local_description", "Scoop and smile all day."},
                    {"job_type", i % 2 ? "QUIZ" : "GAME"},
                    {"scene_name", "Question"},
                    {"energy", 10},
                    {"max_salary", 120},
                    {"job_level", 1},
                    {"played", 0}});
  game::Json stars = game::Json::array();
  // The needed value grows by three a star: 3, 6, 9, 12 and 15.
  for (int star = 1; star <= 5; ++star)
    stars.push_back({{"star", star}, {"star_type", "jobs"}, {"star_value", star * 3}});
  // quest, sights and tickets are present but hold nothing: an empty object, an empty array and a
  // null. This null is apart from the 14 tickets inside currency.
  game::Json data = {{"user_id", 77},
                     {"stars", stars},
                     {"currency", currency},
                     {"weather", "sun"},
                     {"weather_item", 17},
                     {"weather_energy_factor", "1.5"},
                     {"quest", game::Json::object()},
                     {"sights", game::Json::array()},
                     {"tickets", nullptr},
                     {"jobs", jobs},
                     {"location",
                      {{"location_name", "Rome"},
                       {"country_name", "IT"},
                       {"character_name", "Giulia"},
                       {"character_image_url", ""},
                       {"character_image_pivot_x", 0.5},
                       {"character_image_pivot_y", 0.5},
                       {"souvenir_store_enabled", 1},
                       {"souvenir_store_x", 1.5},
                       {"souvenir_store_y", -2},
                       {"quest_location_price", 40}}}};
  return game::Json{{"success", true}, {"code", 0}, {"data", data}}.dump();
}

// Times parsing plus hand-out together, since the baseline is the parse alone: a ratio of 1 would
// mean the receivers cost nothing. World, content, city and text are made once, ahead of the loop.
void CityDataHandOut(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  game::RegisterGameContent();
  game::CityController* city =
      game::CityScene::Build(game::CityScene::kRomeScene, game::CityScene::kRomeCityId);
  game::Player::Data().currentCityId = game::CityScene::kRomeCityId;
  const std::string text = Reply();
  // The same city takes the same reply on every pass, so after the first one the figure is for a
  // repeated reply, not for filling a fresh city.
  for (auto _ : state) {
    // Parsed anew each pass, so the hand-out gets a fresh tree whatever the previous pass did to
    // its own.
    std::optional<game::Json> root = game::JsonReader::ParseObject(text);
    // Only the data object is handed on; success and code stay behind in the root.
    city->HandOutMembers((*root)["data"]);
    // Places hidden and destroyed by the hand-out settle between replies.
    state.PauseTiming();
    world.Step(kFrame);
    // The clock runs again before the pass ends, so freeing the parsed tree is timed here just as
    // it is in PlainParse.
    state.ResumeTiming();
  }
}
BENCHMARK(CityDataHandOut)->Unit(benchmark::kMicrosecond);

// Needs no world or city: it reads the text and frees the tree, the share of the work that both
// benchmarks have in common.
void PlainParse(benchmark::State& state) {
  const std::string text = Reply();
  for (auto _ : state) {
    std::optional<game::Json> root = game::JsonReader::ParseObject(text);
    // Nothing else uses the result, so without this the compiler could drop work from the loop.
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(PlainParse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // These strings must match the names of the functions registered with BENCHMARK; the compiler
  // does not check them after a rename.
  return bench_support::RunWithRatios(argc, argv, {{"CityDataHandOut", "PlainParse"}});
}
