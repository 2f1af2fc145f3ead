// The quit button of a game on the mini-game base: it freezes the game and
// stops its timer while it asks; no resumes with the seconds that were
// left, yes ends the job with the salary so far and goes back to the city.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EndPopupTestSupport.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityEvent.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/JobResults.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/minigames/puzzle/ImageGameController.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using namespace end_popup_test;
using engine::GameObject;

namespace {

class JobExitTest : public EndPopupTest {
 protected:
  void BuildGame() override {
    engine::BuildScope scope;
    MiniGameSceneOptions options;
    options.timed = timed;
    MiniGameSceneParts parts = MiniGameSceneKit::Build(kGame, options);
    auto* base = parts.gameHandler->AddComponent<MiniGameBehaviour>();
    parts.gameHandler->AddComponent<ContinueRecorder>();
    parts.Wire(base);
    base->JobId = 9;
    base->UserJobId = 60;
    base->MinSuccessSalary = 150;
    parts.exitButton->isGame = isGame;
    if (linkBase) parts.exitButton->behaviour = base;
  }
  void TearDown() override { engine::Time::set_timeScale(1); }

  // Loads the game and starts play: the timer runs and the quit button
  // shows, as the countdown leaves them.
  void Play(int32_t earned, int32_t seconds = 20) {
    engine::SceneManager::LoadScene(kGame);
    Frames(2);
    Counter()->SetCash(earned);
    if (GameTimerScript* timer = Timer()) {
      timer->SetTimer(GameObject::Find("GameHandler"), seconds);
      timer->StartTimer();
    }
    GameObject::Find(kGame)->transform()->Find("JobExitButton")->gameObject()->SetActive(true);
    Frames(2);
  }
  static CashCounterScript* Counter() { return CashCounterScript::Instance(); }
  static GameTimerScript* Timer() { return Counter() ? Counter()->GameTimer.get() : nullptr; }
  bool Ask() {
    return Tap("JobExitButton") && RunUntil([] { return ExitGamePopupScript::Showing(); }, 5);
  }
  static bool ClockPlaying() {
    auto* audio = AudioHandler::Instance();
    return audio && audio->clock5Source && audio->clock5Source->isPlaying();
  }

  bool timed = true;
  bool isGame = true;
  bool linkBase = true;
};

TEST_F(JobExitTest, NoResumesWithTheSecondsThatWereLeft) {
  Play(40, 4);
  ASSERT_TRUE(ClockPlaying());
  ASSERT_TRUE(Ask());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Timer()->isPaused);
  const float left = Timer()->timeLeft;
  RunFor(3);
  EXPECT_FALSE(ClockPlaying());
  EXPECT_EQ(Timer()->timeLeft, left);

  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return !ExitGamePopupScript::Showing(); }, 5));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Timer()->isPaused);
  Frames(2);
  EXPECT_TRUE(ClockPlaying()) << "four seconds were left";
  EXPECT_NEAR(Timer()->timeLeft, left, 0.1f);
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

// A countdown (a continue's, before play reopens) leaves the timer stopped:
// no keeps it stopped, so the countdown's end starts it with all its
// seconds.
TEST_F(JobExitTest, NoLeavesATimerStoppedByACountdownStopped) {
  Play(40);
  Timer()->StopTimer();
  Timer()->SetTimer(GameObject::Find("GameHandler"), 10);
  ASSERT_TRUE(Ask());
  RunFor(0.5);
  ASSERT_TRUE(Tap("NoButton"));
  ASSERT_TRUE(RunUntil([] { return !ExitGamePopupScript::Showing(); }, 5));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  RunFor(3);
  EXPECT_TRUE(Timer()->isPaused);
  EXPECT_EQ(Timer()->timeLeft, 10);
  Timer()->StartTimer();
  RunFor(1);
  EXPECT_NEAR(Timer()->timeLeft, 9, 0.1f);
}

struct QuitCase {
  const char* name;
  int32_t earned;
  bool event;
  const char* diploma;
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class JobExitQuitTest : public JobExitTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(JobExitQuitTest, YesEndsTheJobWithTheSalarySoFar) {
  const QuitCase& c = GetParam();
  CityEvent::IsPlayingEvent() = c.event;
  CityEvent::IsPlayingRewardId() = c.event ? 44 : 0;
  CityEvent::CurrentEventId() = c.event ? 5 : 0;
  Play(c.earned);
  ASSERT_TRUE(Ask());
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(BackInCity());
  const std::string earned = std::to_string(c.earned);
  const struct {
    const char* key;
    std::string value;
  } expected[] = {{"post_job", c.event ? "<none>" : "1"},
                  {"earned_cash", c.event ? "<none>" : earned},
                  {"job_id", c.event ? "<none>" : "9"},
                  {"received_diploma", c.event ? "<none>" : c.diploma},
                  // The quit writes no record id.
                  {"user_job_id", "<none>"},
                  {"earned", c.event ? earned : "<none>"},
                  {"event_reward_id", c.event ? "44" : "<none>"},
                  {"event_id", c.event ? "5" : "<none>"}};
  for (const auto& e : expected) EXPECT_EQ(Result(e.key), e.value) << e.key;
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
}

INSTANTIATE_TEST_SUITE_P(Quits, JobExitQuitTest,
                         testing::Values(QuitCase{"AtTheMinimum", 150, false, "1"},
                                         QuitCase{"JustBelow", 149, false, "0"},
                                         QuitCase{"Nothing", 0, false, "0"},
                                         QuitCase{"DuringAnEvent", 90, true, nullptr}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                           return info.param.name;
                         });

static size_t Covers() { return engine::FindObjectsOfType<FastSceneLoadingScript>(true).size(); }

// After yes the game scene lives on a moment under the coming cover: the
// quit button asks nothing more, nothing is written again, and the one
// cover lifts off the city.
TEST_F(JobExitTest, AfterYesTheQuitButtonAsksNothingMoreAndOneCoverComesAndGoes) {
  Play(40);
  ASSERT_TRUE(Ask());
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  EXPECT_EQ(Result("earned_cash"), "40");
  ParameterPassing::ClearResults();
  // The question has closed itself; the game is still there.
  RunFor(ExitGamePopupScript::kCloseSeconds + 0.05);
  ASSERT_FALSE(ExitGamePopupScript::Showing());
  ASSERT_NE(GameObject::Find("GameHandler"), nullptr);
  ASSERT_TRUE(Tap("JobExitButton"));
  const bool asked = RunUntil([] { return ExitGamePopupScript::Showing(); }, 0.1);
  EXPECT_FALSE(asked) << "the quit button asked again";
  if (asked) Tap("YesButton");
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  EXPECT_EQ(Covers(), 1u);
  ASSERT_TRUE(BackInCity());
  EXPECT_TRUE(RunUntil([] { return Covers() == 0; }, 20)) << "a cover stays over the city";
}

// Whoever asks, the city loads once: a second way back while the cover is
// on its way is logged and loads nothing; once it has lifted, the next job
// goes back again.
TEST_F(JobExitTest, ASecondWayBackWhileTheCityLoadsLoadsNothing) {
  Play(40);
  JobResults::GoBack(true);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, JobResults::kLoadUnderWayLog));
  JobResults::GoBack(true);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, JobResults::kLoadUnderWayLog));
  EXPECT_EQ(Covers(), 1u);
  ASSERT_TRUE(BackInCity());
  ASSERT_TRUE(RunUntil([] { return Covers() == 0; }, 20)) << "a cover stays over the city";
  JobResults::GoBack(true);
  EXPECT_EQ(Covers(), 1u);
}

// A lives game has no timer; a scene that leaves the button's game unset
// still quits the game on "GameHandler".
TEST_F(JobExitTest, ALivesGameWithoutTimerQuitsThroughTheGameOnItsObject) {
  timed = false;
  linkBase = false;
  Play(160);
  ASSERT_EQ(Timer(), nullptr);
  ASSERT_TRUE(Ask());
  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return !ExitGamePopupScript::Showing(); }, 5));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The question closes itself in 0.6 s.
  RunFor(1);
  ASSERT_TRUE(Ask());
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  ASSERT_TRUE(BackInCity());
  EXPECT_EQ(Result("earned_cash"), "160");
  EXPECT_EQ(Result("received_diploma"), "1");
}

// Played on top of the city, the quit leaves the scene and refreshes the
// city in place; a puzzle in the scene still loads the city.
TEST_F(JobExitTest, AJobOnTopOfTheCityIsRefreshedInPlace) {
  for (bool puzzle : {false, true}) {
    SCOPED_TRACE(puzzle);
    ParameterPassing::ClearResults();
    EnergyProgressCircle::WaitForPopups() = false;
    isGame = false;
    Play(30);
    if (puzzle) GameObject::Create("Puzzle")->AddComponent<ImageGameController>();
    ASSERT_TRUE(Ask());
    RunFor(0.5);
    ASSERT_TRUE(Tap("YesButton"));
    EXPECT_EQ(Result("post_job"), "1");
    if (puzzle) {
      EXPECT_TRUE(BackInCity());
      continue;
    }
    RunFor(2);
    EXPECT_NE(GameObject::Find("GameHandler"), nullptr);
    EXPECT_EQ(GameObject::Find("CityRoot"), nullptr);
    EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
  }
}

// Once play is over the end popup's finish is the way out: the quit button
// it leaves in sight asks nothing.
TEST_F(JobExitTest, BehindAnEndPopupTheQuitButtonAsksNothing) {
  Play(40);
  Timer()->StopTimer();
  MiniGameEndedPopup::ShowPopup(GameObject::Find("GameHandler"), true, 1, 9, 60, 40, false, 10);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10));
  RunFor(0.5);
  GameObject::Find("JobExitButton")->SendMessage("Clicked");
  RunFor(1);
  EXPECT_FALSE(ExitGamePopupScript::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

}  // namespace
