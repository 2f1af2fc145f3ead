// Autoplay with one reply spoiled, once it is in the city: the first reply
// of one script the road calls there is something its code cannot use. The
// run ends within its bound on the game clock, and either its road went to
// the end or one line says where it could not go on; an error popup the
// game showed on the way was answered and told.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "Clock.h"
#include "GameTest.h"
#include "RemoteValues.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/common/Player.h"
#include "game/startup/StartupScript.h"

using trekvale::Autoplay;

namespace {

using testing_support::kNoon;

// A reply the script's code cannot use.
struct BadReply {
  const char* name;
  std::function<backend::Fault()> fault;
};

const BadReply kBadReplies[] = {
    {"Null", [] { return backend::Fault::NullBody(); }},
    {"Blank", [] { return backend::Fault::WhiteSpaceBody(); }},
    {"Empty", [] { return backend::Fault::EmptyBody(); }},
    {"Html", [] { return backend::Fault::HtmlPage(); }},
    {"Error", [] { return backend::Fault::ErrorObject(); }},
    {"Truncated", [] { return backend::Fault::MalformedBody(); }},
    {"DataNull", [] { return backend::Fault::Body(R"({"success":true,"code":0,"data":null})"); }},
    {"WrongType", [] { return backend::Fault::Body(R"({"success":true,"code":0,"data":7})"); }},
};
constexpr size_t kKinds = std::size(kBadReplies);

// The scripts the road calls once it is in the city.
const char* const kScripts[] = {
    "get_city_data.php",
    "get_user_currency.php",
    "get_newspaper.php",
    "apply_and_start_job.php",
    "get_job_questions.php",
    "save_job_results.php",
    "start_job.php",
    "add_energy.php",
    "add_coins.php",
    "add_tickets.php",
    "add_boosters.php",
    "get_booster_price.php",
    "get_question.php",
    "answered_sq.php",
    "get_city_diploma.php",
    "get_city_diploma_questions.php",
    "get_jobs_for_city.php",
    "apply_to_job.php",
    "go_to_night.php",
    "get_resume.php",
    "get_locales.php",
    "get_user_profile.php",
    "save_user_profile.php",
    "get_pad.php",
    "claim_location_star.php",
    "get_sights.php",
    "get_souvenir.php",
    "apply_to_souvenir.php",
    "save_souvenir_results.php",
    "get_quests.php",
    "get_quest.php",
    "accept_quest.php",
    "complete_quest.php",
    "get_timeline.php",
    "get_travel_pad.php",
    "purchase_travel_ticket.php",
    "get_ticket.php",
    "get_globe.php",
    "travel.php",
};
// Bad replies per script, rotated over the kinds so that every few
// scripts every kind has its turn.
constexpr size_t kKindsPerScript = 2;

struct Case {
  const char* script;
  const BadReply* reply;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.script << ", " << c.reply->name; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  size_t kind = 0;
  for (const char* script : kScripts)
    for (size_t n = 0; n < kKindsPerScript; ++n)
      cases.push_back({script, &kBadReplies[kind++ % kKinds]});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.script; *c && *c != '.'; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name + "_" + info.param.reply->name;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class AutoplayBadReplyTest : public testing_support::GameTest,
                             public testing::WithParamInterface<Case> {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    world().clock().Set(kNoon);
  }
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    trekvale::SetRemoteValues(trekvale::ProgramRemoteValues());
  }
  // The city scene is up: what the road calls from now on is the city's.
  static bool InCityScene() {
    const auto& city = game::Player::Data().currentCitySceneName;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return city && active && active->name() == *city;
  }
};

TEST_P(AutoplayBadReplyTest, EndsTheRoadOrSaysWhereItCouldNotGoOn) {
  const Case& c = GetParam();
  engine::SceneManager::LoadScene(game::StartupScript::kSceneName);
  std::ostringstream out;
  Autoplay autoplay(out);
  bool spoiled = false;
  const bool ended = RunUntil(
      [&] {
        if (!spoiled && InCityScene()) {
          server().InjectFault(c.script, c.reply->fault(), 1);
          spoiled = true;
        }
        return autoplay.Update();
      },
      Autoplay::kDefaultLimitSeconds + 30);
  const std::string text = out.str();
  ASSERT_TRUE(ended) << text;
  ASSERT_TRUE(spoiled) << text;
  const size_t stops = Count(text, "\nAutoplay: could not go on ");
  if (autoplay.roadOver()) {
    EXPECT_EQ(stops, 0u) << text;
  } else {
    EXPECT_EQ(stops, 1u) << text;
  }
  // Every error popup answered is told, and makes the run a fault.
  const size_t errors = Count(text, "\nError: ");
  EXPECT_EQ(errors, Count(text, ": popup closed\n")) << text;
  EXPECT_EQ(static_cast<int>(errors), autoplay.errorsSeen()) << text;
  // What the row gets today, for the one reading the results.
  std::string outcome = autoplay.roadOver() ? "road ended" : "stopped";
  if (const size_t at = text.find("\nAutoplay: could not go on "); at != std::string::npos)
    outcome = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  RecordProperty("outcome", outcome + "; error popups " + std::to_string(errors));
}

INSTANTIATE_TEST_SUITE_P(SpoiledInTheCity, AutoplayBadReplyTest, testing::ValuesIn(Cases()),
                         CaseName);

}  // namespace
