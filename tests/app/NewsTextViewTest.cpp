// The older job newspaper on the text view and through the program's
// commands: a pushed route opens it, an ad's details apply for the job, the
// call is told and sped up by a tap, and the hired player finds the held
// job's place in the city; a paper with nothing left to apply for sells a
// new one beside its locked golden job and an ad to call again for; the
// city's twin opens on Y and closes on H; the tourist center's card applies
// at once; the older results tell their values; the wheel's first visit
// tells its onboarding; and the two commands answer what they cannot do.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "NewsDescribers.h"
#include "NewsRound.h"
#include "Round.h"
#include "TextView.h"
#include "backend/CityParts.h"
#include "backend/Server.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/City.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobCallController.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobNewsControllerAlt.h"
#include "game/jobs/JobNewsGoldenJob.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/jobs/JobObjectScript.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "tests/game/jobs/JobWheelFixture.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

// Longest wait, in seconds, that most checks here allow a condition. RunUntil gives false once the
// time is up and the callers assert on that, so a state that never comes fails its test instead of
// hanging it.
constexpr double kLimit = 15;
using testing_support::kNoon;
constexpr const char* kRoute = "push OPEN_POPUP_SCENE;JobNewsPopup";

// Looks the paper up afresh at each call, because it comes with the push and is gone again after a
// hire. A null therefore means that no paper is up, and the waits below poll for either state.
game::JobNewsController* Paper() {
  engine::GameObject* o = engine::GameObject::Find(game::JobNewsController::kSceneName);
  return o ? o->GetComponent<game::JobNewsController>() : nullptr;
}

// Reaches the call through the paper, so it is null whenever the paper is. A result that is not
// null doesn't yet mean the call shows: callers also check that its object is active.
game::JobCallController* Call() {
  game::JobNewsController* paper = Paper();
  return paper && paper->JobCallContent
             ? paper->JobCallContent->GetComponent<game::JobCallController>()
             : nullptr;
}

// The text view and the commands over one world.
class NewsScreen : public testing_support::GameTest {
 protected:
  // The terms must be known before a paper builds its texts. The title's [0] gives way to the
  // city's name, so the screens below read "The Rome Times", and the golden job's term stands
  // before its countdown, as in "Unlocks in 26H 5M".
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation(game::JobNewsController::kTitleTerm, "en", "The [0] Times");
    src.SetTranslation(game::JobNewsGoldenJob::kUnlocksInTerm, "en", "Unlocks in");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  // Speeding up a call changes the global time scale. A test that stops in the middle of a call
  // would otherwise hand the faster clock on to the next one.
  void TearDown() override {
    engine::Time::set_timeScale(1);
    GameTest::TearDown();
  }
  // Empties the stream first, so the text is this showing alone, and anything a command printed
  // before it is lost. Numbers for taps are looked up after a showing, so that they match what was
  // last listed.
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number of the listed object whose line holds `part`.
  std::string NumberOf(const std::string& part) {
    const auto& list = view.tappables();
    // Puts each object on one line as its name, its quoted texts, then its states in parentheses,
    // such as Job 1 "Porter" (opens its details). A part may thus span name and text. The first
    // match wins, and numbers count from 1.
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& t : list[i].texts) line += " \"" + t + "\"";
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(part) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << part << " is not listed\n" << out.str();
    // The failure is already recorded but doesn't end the test, so the caller still gets something
    // it can run as a command.
    return "0";
  }
  // Shows the screen, taps the object whose line holds the part, waits for the condition and gives
  // the screen as it is then. A condition that isn't met is only an EXPECT, with the screen from
  // before the tap in its message, so the test goes on.
  std::string TapThen(const std::string& part, const std::function<bool()>& until,
                      double seconds = kLimit) {
    const std::string before = Screen();
    commands.Run(NumberOf(part));
    EXPECT_TRUE(RunUntil(until, seconds)) << "after tapping " << part << " on\n" << before;
    return Screen();
  }
  // What a command answers, alone.
  std::string Answered(const std::string& line) {
    out.str("");
    commands.Run(line);
    return out.str();
  }
  // The paper's object can be there before its ads are, so this waits for the ads themselves. More
  // than asked for will do as well.
  bool PaperFilled(size_t ads) {
    return RunUntil(
        [ads] {
          game::JobNewsController* paper = Paper();
          return paper && paper->jobObjects.size() >= ads;
        },
        kLimit);
  }

  // The order of these three matters: members are built as declared, the view writes to the stream
  // and the commands drive the view. The two callbacks let typed waits advance the test's own
  // frames and seconds.
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

// A registered player in the start city, no city scene.
class NewsTextViewTest : public NewsScreen {
 protected:
  void SetUp() override {
    NewsScreen::SetUp();
    GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    game::Player::Data().currentCityId = 6;
    // A test that needs another day sets it again in its own body, which runs after this.
    game::CurrencyManager::SetTrekvaleDay(1);
    // No scene is loaded for these tests, so the camera rig and its raycast handler are put up by
    // hand.
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    trekvale::AddGameDescribers(view);
    Frames(1);
  }
};

TEST_F(NewsTextViewTest, PushAndKeyTellWhatTheyCannotDo) {
  // The routes fail in two ways: one names a popup that doesn't exist, the other has no popup part
  // at all. The keys fail for being more than one character without being one of the named keys.
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"push OPEN_POPUP_SCENE;NoSuchPopup",
       "The game follows no route \"OPEN_POPUP_SCENE;NoSuchPopup\"."},
      {"push PUSH_NOTIFICATION", "The game follows no route \"PUSH_NOTIFICATION\"."},
      {"key 12", "No key \"12\": name a letter, a digit, escape, return, backspace or space."},
      {"key F1", "No key \"F1\": name a letter, a digit, escape, return, backspace or space."},
  };
  for (const auto& c : cases) {
    const std::string answer = Answered(c.line);
    // Only the first line is compared, so a command may print more after its answer.
    EXPECT_EQ(answer.substr(0, answer.find('\n')), c.answer) << c.line;
  }
  // Without its argument the command answers with the help, which has to name both commands.
  const std::string help = Answered("key");
  EXPECT_NE(help.find("push ROUTE"), std::string::npos) << help;
  EXPECT_NE(help.find("key K"), std::string::npos) << help;
  // None of the refused commands may have opened the paper on the way.
  EXPECT_EQ(Paper(), nullptr);
}

// Past the days without a new-paper offer and the golden job's first day.
class NewsDaySixTextViewTest : public NewsTextViewTest {
 protected:
  // Fixes the day on the backend's side. The test sets the same day on the game's side, since the
  // shared set-up leaves that at 1.
  backend::ServerOptions ServerOptions() const override {
    backend::ServerOptions options = NewsTextViewTest::ServerOptions();
    options.accounts.fixed_game_day = 6;
    return options;
  }
};

TEST_F(NewsDaySixTextViewTest,
       APaperWithNothingToApplyForSellsANewOneBesideItsGoldenJobAndARejectedAd) {
  game::CurrencyManager::SetTrekvaleDay(6);
  // Written straight into the table, so the game doesn't know of it until the refresh below has
  // come back. From these 20 tickets the paper's price of 5 leaves the 15 checked at the end.
  server().Db().Execute("UPDATE ticket_wallets SET tickets = 20");
  bool loaded = false;
  game::CurrencyManager::RefreshCoinsAndTickets([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, kLimit));
  const std::string ad =
      R"({"id":%,"local_name":"Job %","scene_name":"Question","job_level":1,"search_preassure":1,"applied":1,"played":1,"success":1})";
  std::string ads;
  for (const char* id : {"1", "2"}) {
    std::string one = ad;
    // Fills in both placeholders, the id and the number in the name: for id 2 the ad becomes "Job
    // 2". The loop ends because no id holds a percent sign itself.
    for (size_t at; (at = one.find('%')) != std::string::npos;) one.replace(at, 1, id);
    ads += (ads.empty() ? "" : ",") + one;
  }
  // A third ad the employer turned down today.
  ads +=
      R"(,{"id":3,"local_name":"Job 3","scene_name":"Question","job_level":1,"search_preassure":2,"applied":0,"played":0,"success":0})";
  // The backend's answer says nothing of a failed call; the game keeps that in its preferences. It
  // is set before the push so that the third ad comes up as rejected, with the price of calling
  // again.
  engine::PlayerPrefs::SetInt(game::JobNewsJobPrefab::CallFailedKey(3), 1);
  // The countdown of 93930 seconds is 26 hours (93600) and 330 seconds, which shows as 26H 5M. The
  // 30 seconds beyond the fifth minute keep that text steady while the test waits for the paper.
  Answer(
      game::City::kJobsForCityScript,
      R"({"success":true,"code":0,"location_name":"Rome","call_again_price":2,"new_paper_price":5,)"
      R"("next_golden_job_seconds":93930,"golden_tickets_price":7,)"
      R"("golden_job":{"id":9,"local_name":"Gold digger","scene_name":"PizzaGame","job_level":1,"search_preassure":3,"applied":0,"played":0,"success":0},)"
      R"("data":[)" +
          ads + "]}");
  commands.Run(kRoute);
  ASSERT_TRUE(PaperFilled(3)) << Screen();
  // The offer of a new paper comes only after its delay, so the screen is read a little later than
  // that.
  RunFor(game::JobNewsController::kOfferDelay + 0.2);
  std::string screen = Screen();
  for (const char* line :
       {"\nOlder newspaper: The Rome Times; 3 ads; a new paper for 5 tickets; back closes it\n",
        "\nAd 1: Job 1; quiz; played, passed\n", "\nAd 2: Job 2; quiz; played, passed\n",
        "\nAd 3: Job 3; quiz; rejected by phone; call again for 2 tickets\n",
        "\nGolden job: Unlocks in 26H 5M; unlock now for 7 tickets\n"})
    EXPECT_NE(screen.find(line), std::string::npos) << line << screen;
  EXPECT_NE(screen.find("(unlocks the golden job for 7 tickets)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(calls again for 2 tickets)"), std::string::npos) << screen;

  // The first request opened the paper; the second is the purchase, told apart by its nk field.
  screen = TapThen("(buys a new paper for 5 tickets)",
                   [this] { return Calls(game::City::kJobsForCityScript).size() == 2; });
  EXPECT_EQ(Calls(game::City::kJobsForCityScript).at(1).Field("nk"), "1");
  ASSERT_TRUE(RunUntil(
      [this] {
        return server().Db().Query("SELECT tickets FROM ticket_wallets").at(0)["tickets"] == 15;
      },
      kLimit));
}

TEST_F(NewsTextViewTest, TheTwinOpensOnYAndClosesOnH) {
  game::JobNewsControllerAlt* twin = game::JobNewsControllerAlt::Build();
  Frames(1);
  // Building the twin doesn't show it: only the key does. The keys are typed once in lower and
  // once in upper case, and both must work.
  EXPECT_EQ(Screen().find("Twin newspaper"), std::string::npos);
  commands.Run("key y");
  ASSERT_TRUE(RunUntil([twin] { return !twin->jobObjects.empty(); }, kLimit));
  RunFor(0.5);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nTwin newspaper: The Rome Times; 4 ads\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nAd 1: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("(opens its details)"), std::string::npos) << screen;
  commands.Run("key H");
  // Closing takes time, and until it is over the twin could still be described.
  RunFor(game::JobNewsControllerAlt::kCloseSeconds + 0.2);
  screen = Screen();
  EXPECT_EQ(screen.find("Twin newspaper"), std::string::npos) << screen;
}

TEST_F(NewsTextViewTest, TheTouristCentersCardTellsItsJobAndARefusalIsLogged) {
  game::TouristCenterController::BuildScene();
  // The card shows once the backend has named the center's job.
  ASSERT_TRUE(RunUntil([] {
    game::TouristCenterController* center = game::TouristCenterController::Find();
    return center && center->JobCard && center->JobCard->gameObject()->activeInHierarchy();
  }));
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nTourist center\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nJob card: Gelato seller; game GelatoGame; Scoop the flavours the queue "
                        "asks for.; energy -5; max salary 45\n"),
            std::string::npos)
      << screen;
  // Set only now, when the card has already loaded.
  Answer(game::JobObjectScript::kApplyScript, R"({"success":false,"code":2})");
  // A refusal leaves the card as it was, so there is no change on the screen to wait for; the
  // logged error is the sign that the answer has arrived.
  TapThen("(applies for Gelato seller at once)", [this] {
    return world().log().Contains(engine::LogLevel::Error, game::JobObjectScript::kFailureLog);
  });
  EXPECT_NE(Screen().find("\nJob card: Gelato seller"), std::string::npos);
}

TEST_F(NewsTextViewTest, TheOlderResultsTellTheBarAndTheCountedValues) {
  game::FirebaseManager::EnsureCreated();
  // The expected line follows from these numbers: the bar is 150 earned of 200 at most, 0.75; the
  // wallet adds 10% of 150, which is 15; the total is 165.
  Answer(
      game::PostJobControllerOld::kSaveScript,
      R"({"success":true,"code":0,"data":{"job_id":7,"job_level":2,"max_salary":200,)"
      R"("min_success_salary_float":"100","earnings":150,"total_earnings":165,"wallet_earnings":15,)"
      R"("wallet_factor":10,"has_received_diploma":1,"next_wallet_id":61,"have_maximum_wallet":0,)"
      R"("have_wallet":1,"wallet_image_url":"","scene_name":"Question","job_name":"Porter"}})");
  // The parameters have to be in place before the popup is shown.
  for (const auto& [key, value] : game::Bundle{{"user_job_id", "41"}, {"earned_cash", "150"}})
    game::ParameterPassing::PutParameter(key, value);
  game::PopupsManager::Instance()->ShowPopup(game::PostJobControllerOld::kSceneName, true, true,
                                             true);
  ASSERT_TRUE(RunUntil(
      [] {
        game::PostJobControllerOld* post = game::PostJobControllerOld::Instance();
        // Waits for the content to show and for closing to be allowed again, and reads the values
        // only then.
        return post && post->PopUpContentObject->activeSelf() &&
               !post->GetComponent<game::Popup>()->DisableClosing;
      },
      30));
  const std::string screen = Screen();
  EXPECT_NE(
      screen.find("\nOlder post-job: Porter; bar 0.75; salary 150, wallet 15 (+10%), total 165\n"),
      std::string::npos)
      << screen;
}

// The same in Rome by day, the city up.
class NewsCityTextViewTest : public NewsScreen {
 protected:
  void SetUp() override {
    NewsScreen::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    const std::string uid = GiveLoggedInPlayer(kNoon, 40);
    // His held jobs handed out and played, as after autoplay's first
    // rounds: their places are free for the job he is hired for.
    const int64_t account =
        server()
            .Db()
            .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
            .at(0)["account_id"]
            .get<int64_t>();
    // Called for its effect: it hands out the starter jobs. The update after it would find no rows
    // to mark as played if it ran first.
    backend::HeldJobs(server().Db(), server().accounts(), account, 6);
    server().Db().Execute("UPDATE user_jobs SET played = 1 WHERE account_id = ?", {account});
    trekvale::AddGameDescribers(view);
    engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
    ASSERT_TRUE(RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated;
        },
        30));
    RunFor(2);
  }
  // The place the city shows for the held job of that id, as listed.
  static std::string PlaceOf(int64_t jobId) {
    // Goes from each shown pin to its job and compares the job's id. Pins without a job are passed
    // over, and an empty result means the city shows no place for it, which the hiring test
    // expects before the call.
    for (game::PinPointScript* pin : engine::FindObjectsOfType<game::PinPointScript>()) {
      const game::Job* job = game::JobsManager::GetJob(pin->ObjectId);
      if (pin->IsShown() && job && job->JobId == jobId) return trekvale::PlaceName(*pin);
    }
    return "";
  }
};

TEST_F(NewsCityTextViewTest, APushedPapersAdIsAppliedForAndTheHiredPlayerFindsItsPlace) {
  commands.Run(kRoute);
  ASSERT_TRUE(PaperFilled(1)) << Screen();
  RunFor(0.5);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nOlder newspaper: The Rome Times; "), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nAd 1: "), std::string::npos) << screen;
  // The first ad that can be applied for.
  size_t open = 0;
  // The bound is tested first, so the loop stops at the end of the list when no ad is open, and
  // the assertion below reports that.
  while (open < Paper()->jobObjects.size() &&
         !trekvale::AdOpen(*Paper()->jobObjects[open]->GetComponent<game::JobNewsJobPrefab>()))
    ++open;
  ASSERT_LT(open, Paper()->jobObjects.size()) << screen;
  // A copy, not a reference: the paper and its ads are gone after the hire, while the job's id is
  // still needed to find its place.
  const game::Job job = Paper()->jobObjects[open]->GetComponent<game::JobNewsJobPrefab>()->job;
  EXPECT_EQ(PlaceOf(job.JobId), "") << "held before the call";
  EXPECT_NE(screen.find("\nAd " + std::to_string(open + 1) + ": " + job.getName() + "; "),
            std::string::npos)
      << screen;

  screen = TapThen("Job " + std::to_string(open + 1) + " \"" + job.getName() + "\"", [] {
    return Paper() && Paper()->DetailPopup && Paper()->DetailPopup->gameObject()->activeSelf();
  });
  const std::string details = "\nJob details: " + job.getName() + ": " + job.DescriptionShort +
                              "; search pressure " + std::to_string(job.SearchPreassure);
  EXPECT_NE(screen.find(details), std::string::npos) << details << screen;

  screen = TapThen("(applies for " + job.getName() + ")",
                   [] { return Call() && Call()->gameObject()->activeInHierarchy(); });
  EXPECT_NE(screen.find("\nPhone call: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("; a tap speeds it up\n"), std::string::npos) << screen;
  // The tap makes the game run threefold until the call ends.
  commands.Run(NumberOf("(speeds the call up)"));
  EXPECT_EQ(engine::Time::timeScale(), game::JobCallController::kFastForwardScale);
  // Rome's country code, then three groups; the ringing dots, the talk.
  const std::regex dialled(
      "\nPhone call: dialling \\+39 [1-9][0-9]{2} [1-9][0-9]{2} [1-9][0-9]{2}; ");
  // The stages of the call pass by, so each wait shows the screen anew at every check and the
  // stages are asked for in the order they come.
  ASSERT_TRUE(RunUntil([&] { return std::regex_search(Screen(), dialled); }, kLimit)) << Screen();
  ASSERT_TRUE(
      RunUntil([this] { return Screen().find("; ringing ...") != std::string::npos; }, kLimit))
      << Screen();
  // The open end of the text accepts any of the first ten seconds of talk, 00:00 to 00:09.
  ASSERT_TRUE(
      RunUntil([this] { return Screen().find("; talking 00:0") != std::string::npos; }, kLimit))
      << Screen();
  // The employer's answer is told before the verdict shows.
  ASSERT_TRUE(RunUntil(
      [this] {
        return Screen().find("; the employer answers: yes, the job is yours") != std::string::npos;
      },
      kLimit))
      << Screen();
  // Other parts of the call's line may stand before the verdict, but it must close the line.
  const std::regex hired("\nPhone call: ([^\n]*; )?hired\n");
  ASSERT_TRUE(RunUntil([&] { return std::regex_search(Screen(), hired); }, kLimit)) << Screen();
  EXPECT_EQ(Screen().find("a tap speeds it up"), std::string::npos) << Screen();

  // Hired at day 1: the paper goes and the city shows the held job's place.
  ASSERT_TRUE(RunUntil([] { return Paper() == nullptr; }, kLimit));
  // The call has to give back the speed that the tap raised.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  std::string place;
  ASSERT_TRUE(RunUntil(
      [&] {
        place = PlaceOf(job.JobId);
        return !place.empty();
      },
      kLimit))
      << Screen();
  screen = Screen();
  EXPECT_NE(screen.find("] " + place), std::string::npos) << place << screen;
}

// Autoplay's older-newspaper round by day: the push, the first open ad
// applied for, the call sped up and told, and the hired job's place.
TEST_F(NewsCityTextViewTest, AutoplaysRoundAppliesForTheFirstOpenAdAndTellsTheCall) {
  std::ostringstream lines;
  trekvale::NewsRound round(lines);
  // The round is driven by polling: Update is called until it says the round is over, and ok then
  // tells whether it went well.
  ASSERT_TRUE(RunUntil([&] { return round.Update(); }, 60)) << lines.str();
  EXPECT_TRUE(round.ok()) << lines.str();
  const std::string said = lines.str();
  size_t at = 0;
  for (const char* line :
       {"News: pushed OPEN_POPUP_SCENE;JobNewsPopup\n",
        "News: JobNewsPopup shows The Rome Times, 4 ads\n", "News: ad 1: ", "News: tapped ad 1: ",
        "News: the details show ", "; tapped apply\n", "News: the phone rings up ",
        "; tapped to speed the call up\n", "News: the employer said yes: hired for ",
        " on the call to +", "News: the held job waits at its place JOB_GAME "}) {
    const size_t found = said.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << said;
    // Moves to the start of the match, not past it, so the next piece may lie on the same line, as
    // the tapped apply does after the details.
    at = found;
  }
  EXPECT_NE(round.Summary().find("older newspaper opened by push, hired for "), std::string::npos)
      << round.Summary();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(TimesPosted("apply_to_job.php"), 1);
  // Nothing is left open for the next round, the held job's pre-job screen
  // neither.
  EXPECT_TRUE(trekvale::NoPopup());
}

// The wheel's first visit: its onboarding overlay on the text view.
class WheelOnboardingScreenTest : public wheel_test::JobWheelTest {
 protected:
  // This fixture comes from the wheel's tests and has no view of its own, so each call builds a
  // new one with its describers.
  std::string Screen() {
    std::ostringstream out;
    TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
};

TEST_F(WheelOnboardingScreenTest, TheOverlayTellsItsFlyingCardsAndItsSecondStep) {
  // Cleared before the wheel is shown, so that this counts as a first visit.
  engine::PlayerPrefs::SetInt(game::JobsController::kOnboardingPref, 0);
  game::PopupsManager::Instance()->ShowPopup(game::JobsController::kSceneName);
  // The flying card is a passing state, so it is caught by polling the screen; the second wait
  // then sees the cards landed and the next step up.
  ASSERT_TRUE(RunUntil(
      [this] { return Screen().find("\nWheel onboarding: 1 card flying") != std::string::npos; },
      wheel_test::kLimit))
      << Screen();
  ASSERT_TRUE(RunUntil(
      [this] {
        return Screen().find("\nWheel onboarding: 0 cards flying; the second step shows\n") !=
               std::string::npos;
      },
      wheel_test::kLimit))
      << Screen();
}

}  // namespace
