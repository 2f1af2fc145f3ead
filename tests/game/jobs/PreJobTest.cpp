// The pre-job screen of a held job: the record from the cache or from
// "get_job.php", the first-job lock and its way out when the job cannot be
// fetched, the start button's single request, the refusals it survives,
// and the hand-over to the quiz or to the job's game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The two ids differ on purpose: 55 (user_job_id) is what the fetch and the start send, while 7
// (id) is what the quiz asks its questions with. The two descriptions differ as well: the boss's
// words go on the screen, and "Guide tourists" travels on to the quiz as "description".
constexpr const char* kQuizJob = R"({"success": true, "data": {
    "user_job_id": 55, "id": 7, "name": "guide", "scene_name": "Question",
    "local_name": "City guide", "local_boss_description": "Show them the old town.",
    "local_description": "Guide tourists", "max_salary": 200, "salary_per_item": 20,
    "min_success_salary": 120, "job_level": 2}})";

// The helpers look the screen up by name on each call instead of keeping a pointer, because
// closing destroys it. A null from Screen() is therefore how these tests see that the screen has
// closed.
class PreJobTest : public testing_support::GameTest {
 protected:
  // Day 4 is the default so that the help of game day 1 stays out of the way; a test that wants
  // that help sets the day back to 1 itself.
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CurrencyManager::SetTrekvaleDay(4);
  }
  // Opens the screen as a job place does, with that selection.
  PreJobController* Open(const std::string& selection) {
    // The selection must be in the bundle before the popup is shown, since the screen takes its
    // job from there and removes the key.
    ParameterPassing::PutParameter("select_user_job_id", selection);
    PopupsManager::Instance()->ShowPopup(PreJobController::kSceneName, engine::Vector3{0, 0, 0});
    // Showing the popup does not make its object exist at once, so frames run until it does. After
    // 5 seconds without it the result is null, which callers have to check.
    RunUntil([] { return Screen() != nullptr; }, 5);
    return Screen();
  }
  static PreJobController* Screen() {
    GameObject* o = GameObject::Find(PreJobController::kSceneName);
    return o ? o->GetComponent<PreJobController>() : nullptr;
  }
  // The start button, also while the job face that holds it is hidden.
  static PreJobStartButton* StartButton() {
    PreJobController* screen = Screen();
    return screen ? screen->gameObject()->GetComponentInChildren<PreJobStartButton>(true) : nullptr;
  }
  static std::string Param(const char* key) {
    const auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  // Opens the quiz job and waits for its face.
  PreJobController* OpenQuizJob() {
    Answer(PreJobController::kGetJobScript, kQuizJob);
    PreJobController* screen = Open("55");
    // The lambda tests the pointer first, so a screen that never came up only lets the wait run
    // out. It is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value; callers assert on the pointer instead.
    EXPECT_TRUE(RunUntil([&] { return screen && screen->Job_.has_value(); }, 10));
    RunFor(0.5);
    return screen;
  }
};

TEST_F(PreJobTest, AnUncachedJobIsFetchedAndShownWithItsBossWords) {
  Answer(PreJobController::kGetJobScript, kQuizJob);
  PreJobController* screen = Open("55");
  ASSERT_NE(screen, nullptr);
  // Until the record arrives the face stays hidden, so the player sees no empty texts.
  EXPECT_FALSE(screen->contentObject->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return screen->Job_.has_value(); }, 10));
  EXPECT_EQ(Calls(PreJobController::kGetJobScript).at(0).Field("j"), "55");
  EXPECT_EQ(screen->JobName->text, "City guide");
  EXPECT_EQ(screen->JobDescription->text, "Show them the old town.");
  EXPECT_TRUE(screen->contentObject->activeSelf());
  // The selection is used up by the opening, so a later opening cannot pick up job 55 by accident.
  EXPECT_EQ(Param("select_user_job_id"), "<none>");
}

TEST_F(PreJobTest, AHeldJobRenderedEarlierOpensWithoutARequest) {
  // No city is loaded here, so the manager is made by hand. RenderJobs fills the cache in which
  // the screen then finds user job 81, and that is why no reply for the fetch is prepared.
  auto* jobs = GameObject::Create("Jobs")->AddComponent<JobsManager>();
  jobs->RenderJobs(Json::parse(R"([{"user_job_id": 81, "job_id": 3, "name": "porter",
      "scene_name": "PorterGame", "local_name": "", "local_boss_description": "Carry on."}])"));
  PreJobController* screen = Open("81");
  ASSERT_NE(screen, nullptr);
  Frames(5);
  ASSERT_TRUE(screen->Job_.has_value());
  EXPECT_EQ(screen->Job_->UserJobId, 81);
  // No localised name: the screen falls back to the internal one.
  EXPECT_EQ(screen->JobName->text, "porter");
  EXPECT_FALSE(Posted(PreJobController::kGetJobScript));
}

TEST_F(PreJobTest, AHeldJobsPlaceOpensItsScreenAndTheStartHandsTheJobToTheQuiz) {
  // Registering only stores the builder under the scene's name; the city is built when LoadScene
  // asks for it, and the frames that follow let that happen before its managers are used.
  engine::SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
  engine::SceneManager::LoadScene("Lisbon");
  Frames(2);
  PinPointManager::Init(1, CurrencyManager::Instance());
  Frames(2);
  ASSERT_NE(JobsManager::Instance(), nullptr);
  Player::Data().timeStatus = DayTime::Day;
  CityController::FromSplash() = false;
  Answer(PreJobController::kStartJobScript, R"({"success": true, "code": 0})");
  Answer(QuestionController::kQuestionsScript,
         R"({"job": {"name": "Guide", "salary_per_item_float": 20, "max_salary": 200,
             "min_success_salary_float": 120},
             "questions": [{"id": 1, "question": "Q", "alternatives": [
                 {"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B", "correct": 0},
                 {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})");
  // Nothing in this test shows the popup by hand: rendering a held job is what brings its screen
  // up. All replies are prepared beforehand, because the start and the questions are requested
  // without a further pause.
  JobsManager::Instance()->RenderJobs(Json::parse(R"([{"user_job_id": 71, "job_id": 4,
      "job_type": "QUIZ", "name": "guide", "scene_name": "Question", "local_name": "Guide",
      "local_boss_description": "Mind the trams.", "salary_per_item": 20,
      "min_success_salary": 120, "job_level": 1}])"));
  ASSERT_TRUE(RunUntil([] { return Screen() != nullptr && Screen()->Job_.has_value(); }, 10));
  RunFor(1);
  EXPECT_EQ(Screen()->JobDescription->text, "Mind the trams.");
  // The record came with the rendered list, so the screen had no reason to ask for it.
  EXPECT_FALSE(Posted(PreJobController::kGetJobScript));
  ASSERT_TRUE(Tap("PreJobStartButton"));
  ASSERT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, 10));
  EXPECT_EQ(Calls(PreJobController::kStartJobScript).at(0).Field("j"), "71");
  // While the quiz is up the city menu cannot be found by name; once the quiz has closed it must
  // be there again, or the player would be left in a city without its menu.
  EXPECT_EQ(GameObject::Find(QuestionController::kCityMenuObject), nullptr);
  EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; }, 5));
  // The quiz's answers are tapped like anything else in the city.
  ASSERT_TRUE(RunUntil([] { return QuestionController::Instance()->mayClick; }, 10));
  // Taps count only once mayClick is set, hence the wait before this one. The first alternative is
  // the one marked correct, and with a single question that makes the quiz fully right.
  ASSERT_TRUE(Tap("Answer1"));
  // A fully right quiz counts its double cash before it closes.
  ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 10));
  EXPECT_NE(GameObject::Find(QuestionController::kCityMenuObject), nullptr);
  EXPECT_TRUE(RunUntil([&] { return Posted(JobsManager::kUserJobsScript); }, 10));
}

TEST_F(PreJobTest, WithoutAUsableSelectionTheScreenClosesAtOnceWithNoRequest) {
  // "12x" stands beside "abc" because a lenient parse would stop at the x and ask for job 12; the
  // selection must be a number as a whole.
  for (const char* selection : {"", "abc", "12x"}) {
    SCOPED_TRACE(selection);
    ASSERT_NE(Open(selection), nullptr);
    EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; }, 3));
    EXPECT_FALSE(Posted(PreJobController::kGetJobScript));
    // The pause keeps the next round's popup from being opened right after this one, which the
    // popup stack would drop.
    RunFor(0.5);
  }
}

TEST_F(PreJobTest, AFirstJobPlayerCannotCloseTheScreenButALaterPlayerCan) {
  Answer(PreJobController::kGetJobScript, kQuizJob);
  // 0 is a player who has never finished a job and is held on the screen; 1 is any later player,
  // whom the back button lets out.
  for (int played : {0, 1}) {
    SCOPED_TRACE(played);
    PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, played);
    PreJobController* screen = Open("55");
    ASSERT_NE(screen, nullptr);
    RunFor(1);
    world().input().PressBack();
    RunFor(1);
    EXPECT_EQ(Screen() != nullptr, played == 0);
    // In the first round the back press had no effect and the screen is still up, so it is closed
    // from code before the second round opens its own.
    if (Screen()) Screen()->CloseScreen();
    RunFor(1);
  }
}

TEST_F(PreJobTest, AJobThatCannotBeFetchedLetsEvenAFirstJobPlayerOut) {
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    const char* body;
  } cases[] = {
      {"no reply", backend::Fault::HttpError(), ""},
      {"refused", std::nullopt, R"({"success": false})"},
      {"no job object", std::nullopt, R"({"success": true, "data": [1, 2]})"},
      {"not json", backend::Fault::MalformedBody(), ""},
  };
  // With the first-job lock on, the back button is no way out, so a failed fetch has to close the
  // screen by itself or the player would be stuck.
  PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults outlive a round: without this the HTTP error of the first case would still be in
    // force when the refusal of the second is meant to be answered.
    server().ClearFaults();
    if (c.fault)
      server().InjectFault(PreJobController::kGetJobScript, *c.fault);
    else
      Answer(PreJobController::kGetJobScript, c.body);
    ASSERT_NE(Open("55"), nullptr);
    EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; }, 10));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, PreJobController::kNoJobLog));
    EXPECT_FALSE(Posted(PreJobController::kStartJobScript));
    // The request client's error message, where it showed one.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1);
  }
}

TEST_F(PreJobTest, StartIgnoresTapsWhileTheScreenHasNoJob) {
  // The delay holds the record back for 300 ms, which leaves a window in which the screen exists
  // but has no job.
  server().InjectFault(PreJobController::kGetJobScript,
                       backend::Fault::Delay(std::chrono::milliseconds(300)));
  Answer(PreJobController::kGetJobScript, kQuizJob);
  PreJobController* screen = Open("55");
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->Job_.has_value());
  ASSERT_NE(StartButton(), nullptr);
  StartButton()->Clicked();
  // An ignored tap must not use the button up: mayClick stays true and the finger preference stays
  // unset, so the button works as usual once the job is there.
  EXPECT_TRUE(StartButton()->mayClick);
  EXPECT_EQ(PlayerPrefs::GetInt(PreJobController::kPlayFingerPref, 0), 0);
  ASSERT_TRUE(RunUntil([&] { return screen->Job_.has_value(); }, 10));
  // The early tap is dropped, not remembered; the arrival of the job must not send a start on its
  // own.
  EXPECT_FALSE(Posted(PreJobController::kStartJobScript));
}

TEST_F(PreJobTest, TwoQuickTapsStartAQuizJobOnceAndHandItToTheQuiz) {
  // Overrides the day 4 of SetUp, because the quiz gives its help on day 1. The start reply below
  // has no code, which counts as a start.
  CurrencyManager::SetTrekvaleDay(1);
  Answer(PreJobController::kStartJobScript, R"({"success": true})");
  Answer(QuestionController::kQuestionsScript,
         R"({"job": {"name": "City guide", "salary_per_item_float": 20, "max_salary": 200,
             "min_success_salary_float": 120},
             "questions": [{"id": 1, "question": "Q", "alternatives": [
                 {"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B", "correct": 0},
                 {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})");
  PreJobController* screen = OpenQuizJob();
  ASSERT_NE(screen, nullptr);
  StartButton()->Clicked();
  // No frame runs between the two calls. The first one clears mayClick at once, before any reply,
  // and that alone stops the second from posting again and paying twice.
  StartButton()->Clicked();
  ASSERT_TRUE(RunUntil([] { return Screen() == nullptr; }, 10));
  EXPECT_EQ(TimesPosted(PreJobController::kStartJobScript), 1);
  const auto call = Calls(PreJobController::kStartJobScript).at(0);
  EXPECT_EQ(call.Field("j"), "55");
  EXPECT_EQ(call.Field("skip_energy"), "1");
  EXPECT_EQ(PlayerPrefs::GetInt(PreJobController::kPlayFingerPref, 0), 1);
  // The backend took the energy; the totals are asked for again.
  EXPECT_TRUE(RunUntil([&] { return Posted(CurrencyManager::kUserCurrencyScript); }, 10));
  EXPECT_TRUE(CurrencyManager::Data().pendingPopup);
  EXPECT_TRUE(CurrencyManager::Data().blockAdsUntilNextCity);
  for (const char* unlocked : {"JOB_QUIZ_UNLOCKED", "JOB_GAME_UNLOCKED", "NEWSPAPER_UNLOCKED"})
    EXPECT_EQ(PlayerPrefs::GetInt(unlocked, 0), 1) << unlocked;
  ASSERT_TRUE(QuestionController::IsShown());
  EXPECT_FALSE(QuestionController::Instance()->InOnboarding);
  // Game day 1 asks the quiz for its help.
  EXPECT_TRUE(QuestionController::Instance()->ProvideHelp);
  ASSERT_TRUE(RunUntil([&] { return Posted(QuestionController::kQuestionsScript); }, 10));
  // The quiz is asked for by the job's own id 7, while the start request above named the held job
  // 55; swapping the two would fetch another job's questions.
  const auto quiz = Calls(QuestionController::kQuestionsScript).at(0);
  EXPECT_EQ(quiz.Field("i"), "7");
  EXPECT_EQ(quiz.Field("q_count"), "10");
  const struct {
    const char* key;
    const char* value;
  } keys[] = {{"job_name", "City guide"},
              {"salary_per_item", "20"},
              {"description", "Guide tourists"},
              {"min_success_salary", "120"},
              {"job_level", "2"}};
  // These keys are what the quiz reads after the screen has gone. The name is the localised "City
  // guide" and not "guide", and the description is local_description and not the boss's words.
  for (const auto& k : keys) EXPECT_EQ(Param(k.key), k.value) << k.key;
}

TEST_F(PreJobTest, ARefusedOrShortStartLeavesTheButtonUsable) {
  struct Case {
    const char* name;
    const char* body;
    // Energy is judged by the code alone: code 1 logs the shortage whether success is true or
    // false.
    bool logsEnergy;
    // A reply that is no answer at all is asked once more.
    int posts;
  } cases[] = {
      // The log line stays, so the one case that writes it comes last.
      {"refused", R"({"success": false, "code": 0})", false, 1},
      {"unknown code", R"({"success": true, "code": 5})", false, 1},
      {"not an object", R"([0])", false, 2},
      {"short of energy", R"({"success": true, "code": 1})", true, 1},
      {"short of energy, refused", R"({"success": false, "code": 1})", true, 1},
  };
  // One screen serves all five cases, so each case also proves that the refusal before it left the
  // button working.
  PreJobController* screen = OpenQuizJob();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(PreJobController::kStartJobScript, c.body);
    // Posts add up over the rounds, so each case is measured from its own start. The third begins
    // at 2 and ends at 4, since an array is no answer and is asked once more; the other four add
    // one each.
    const int before = TimesPosted(PreJobController::kStartJobScript);
    StartButton()->Clicked();
    EXPECT_FALSE(StartButton()->mayClick);
    ASSERT_TRUE(RunUntil([] { return StartButton()->mayClick; }, 10));
    EXPECT_EQ(TimesPosted(PreJobController::kStartJobScript), before + c.posts);
    EXPECT_EQ(Logged(engine::LogLevel::Error, PreJobController::kNoEnergyLog), c.logsEnergy);
    EXPECT_EQ(Param("job_id"), "<none>");
    EXPECT_EQ(PlayerPrefs::GetInt("JOB_QUIZ_UNLOCKED", 0), 0);
    EXPECT_NE(Screen(), nullptr);
    EXPECT_FALSE(QuestionController::IsShown());
  }
}

// The backend takes the energy as it opens the start: the screen may not be
// closed while the request is on its way, and a refusal gives back the rule
// of a first job alone.
TEST_F(PreJobTest, TheScreenStaysWhileTheStartIsOnItsWay) {
  // With a finished job on record nothing but the request on its way can keep the screen open, so
  // the back press tests just that rule.
  PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 1);
  Answer(QuestionController::kQuestionsScript,
         R"({"job": {"name": "City guide", "salary_per_item_float": 20, "max_salary": 200,
             "min_success_salary_float": 120},
             "questions": [{"id": 1, "question": "Q", "alternatives": [
                 {"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B", "correct": 0},
                 {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})");
  Answer(PreJobController::kStartJobScript, R"({"success": true, "code": 0})");
  server().InjectFault(PreJobController::kStartJobScript,
                       backend::Fault::Delay(std::chrono::milliseconds(300)), 1);
  ASSERT_NE(OpenQuizJob(), nullptr);
  StartButton()->Clicked();
  world().input().PressBack();
  Frames(2);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, 10));
}

TEST_F(PreJobTest, ARefusedStartLeavesTheScreenClosableUnlessNoJobWasEverFinished) {
  Answer(PreJobController::kStartJobScript, R"({"success": false, "code": 0})");
  for (int played : {0, 1}) {
    SCOPED_TRACE(played);
    PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, played);
    PreJobController* screen = OpenQuizJob();
    ASSERT_NE(screen, nullptr);
    StartButton()->Clicked();
    // The lock covers both kinds of player while the reply is awaited. After the refusal it falls
    // back to the first-job rule: still locked for played 0, closable for played 1.
    EXPECT_TRUE(screen->GetComponent<Popup>()->DisableClosing);
    ASSERT_TRUE(RunUntil([] { return StartButton()->mayClick; }, 10));
    EXPECT_EQ(screen->GetComponent<Popup>()->DisableClosing, played == 0);
    screen->CloseScreen();
    RunFor(1);
  }
}

// A code that is sent must read as a whole number; only a missing one
// counts as a start.
TEST_F(PreJobTest, AStartsCodeMustBeAWholeNumber) {
  const struct {
    const char* name;
    const char* body;
    bool starts;
  } cases[] = {
      {"in an array", R"({"success": true, "code": [1]})", false},
      {"a fraction", R"({"success": true, "code": 0.6})", false},
      {"a word", R"({"success": true, "code": "x"})", false},
      {"null", R"({"success": true, "code": null})", false},
      {"as text", R"({"success": true, "code": "0"})", true},
      {"missing", R"({"success": true})", true},
  };
  Answer(QuestionController::kQuestionsScript,
         R"({"job": {"name": "City guide", "salary_per_item_float": 20, "max_salary": 200,
             "min_success_salary_float": 120},
             "questions": [{"id": 1, "question": "Q", "alternatives": [
                 {"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B", "correct": 0},
                 {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D", "correct": 0}]}]})");
  // The cases that start stand last, so no job_id handed over by a start can be in the bundle when
  // the refused ones check for it. A code of 0.6 is refused because cutting it to 0 would read as
  // a start.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(PreJobController::kStartJobScript, c.body);
    PreJobController* screen = OpenQuizJob();
    ASSERT_NE(screen, nullptr);
    StartButton()->Clicked();
    if (c.starts) {
      EXPECT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, 10));
      QuestionController::Instance()->Hide();
    } else {
      // The wait also ends when the screen closes, as StartButton() would then be null and must
      // not be followed; the assertion after it reports that case.
      ASSERT_TRUE(RunUntil([] { return !Screen() || StartButton()->mayClick; }, 10));
      ASSERT_NE(Screen(), nullptr);
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, PreJobController::kBadCodeLog));
      EXPECT_EQ(Param("job_id"), "<none>");
      EXPECT_FALSE(QuestionController::IsShown());
      Screen()->CloseScreen();
    }
    RunFor(1);
  }
}

TEST_F(PreJobTest, AStartedGameJobLoadsItsGameWithTheJobKeys) {
  Answer(PreJobController::kGetJobScript, R"({"success": true, "data": {
      "user_job_id": 60, "id": 9, "name": "porter", "scene_name": "PorterGame",
      "local_name": "Porter", "salary_per_item": 15, "min_success_salary": 90,
      "job_level": 1}})");
  Answer(PreJobController::kStartJobScript, R"({"success": true, "code": 0})");
  PreJobController* screen = Open("60");
  ASSERT_TRUE(RunUntil([&] { return screen && screen->Job_.has_value(); }, 10));
  RunFor(0.5);
  StartButton()->Clicked();
  ASSERT_TRUE(RunUntil([] { return JobGameController::Instance() != nullptr; }, 15));
  EXPECT_TRUE(CurrencyManager::Data().pendingPopup);
  // The controller exists before it has taken over its keys, so the test gives it half a second
  // before reading them.
  RunFor(0.5);
  JobGameController* game = JobGameController::Instance();
  ASSERT_NE(game, nullptr);
  // id and user_job_id arrive in separate fields: 9 names the job and 60 the player's hold on it.
  // The name shown in the game is the localised "Porter".
  EXPECT_EQ(game->JobId, 9);
  EXPECT_EQ(game->UserJobId, 60);
  EXPECT_EQ(game->SalaryPerItem, 15);
  EXPECT_EQ(game->JobName, "Porter");
}

TEST_F(PreJobTest, AStartedJobWithoutAGameToPlayLetsThePlayerOut) {
  PlayerPrefs::SetInt(PreJobController::kHasPlayedJobPref, 0);
  // One scene name is unknown and the other is empty. Both starts succeed at the backend, so the
  // first-job lock must give way here too, or the player would sit before a job that cannot be
  // played.
  for (const char* scene : {"NoSuchGame", ""}) {
    SCOPED_TRACE(scene);
    // The scene name is spliced into the JSON: the first literal ends inside an open quote and the
    // last one begins by closing it.
    Answer(PreJobController::kGetJobScript,
           std::string(R"({"success": true, "data": {"user_job_id": 61, "id": 9,
               "scene_name": ")") +
               scene + R"("}})");
    Answer(PreJobController::kStartJobScript, R"({"success": true, "code": 0})");
    PreJobController* screen = Open("61");
    ASSERT_TRUE(RunUntil([&] { return screen && screen->Job_.has_value(); }, 10));
    RunFor(0.5);
    StartButton()->Clicked();
    EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; }, 10));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, PreJobController::kNoGameLog));
    // The flag belongs to a start that leads into a quiz or game; left set here, it would announce
    // a job that never ran.
    EXPECT_FALSE(CurrencyManager::Data().pendingPopup);
    RunFor(0.5);
  }
}

}  // namespace
