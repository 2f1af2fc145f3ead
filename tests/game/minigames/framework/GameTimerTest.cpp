// The game timer: real-time seconds shown rounded up, the five-second clock,
// "PauseGame" once at zero, and the pauses (stop, freeze) that must not eat
// into the time left.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "MiniGameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using minigame_test::MessageLog;

namespace {

// Drives one timer through simulated frames and checks the time it holds, the text it shows and
// the messages it sends. The fixture puts the timer and its label on one object and a message log
// on "GameHandler", which the tests hand to SetTimer. A test calls SetTimer, then StartTimer, lets
// frames pass and reads timeLeft, Shown() and the log's count. The five-second clock belongs to
// the shared AudioHandler, so ClockPlaying() looks there and not at the timer.
class GameTimerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* obj = GameObject::Create(GameTimerScript::kObjectName);
    timer = obj->AddComponent<GameTimerScript>();
    timer->timerText = obj->AddComponent<engine::TextLabel>();
    game = GameObject::Create("GameHandler")->AddComponent<MessageLog>();
    Frames(1);
  }
  std::string Shown() const { return timer->timerText->text; }
  // A missing audio handler or source also reads as false, so the tests pair a false check with a
  // true one.
  bool ClockPlaying() const {
    auto* audio = AudioHandler::Instance();
    return audio && audio->clock5Source && audio->clock5Source->isPlaying();
  }

  GameTimerScript* timer = nullptr;
  MessageLog* game = nullptr;
};

TEST_F(GameTimerTest, SetTimerShowsTheTimeAndWaitsForStart) {
  EXPECT_EQ(GameTimerScript::Instance(), timer);
  timer->SetTimer(game->gameObject(), 10);
  EXPECT_EQ(Shown(), "10");
  RunFor(2);
  EXPECT_EQ(timer->timeLeft, 10);
  EXPECT_EQ(Shown(), "10");
  EXPECT_TRUE(timer->isPaused);
}

TEST_F(GameTimerTest, ShowsWholeSecondsRoundedUp) {
  // The remainders stay at least 0.2 s off a whole second, so a small frame error cannot change
  // the text: 10 - 4.5 leaves 5.5 and shows "6", 10 - 5.8 leaves 4.2 and shows "5".
  const struct {
    int start;
    double run;
    const char* shown;
  } cases[] = {{20, 0.8, "20"}, {10, 4.5, "6"}, {10, 5.8, "5"}, {3, 2.5, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    timer->SetTimer(game->gameObject(), c.start);
    timer->StartTimer();
    RunFor(c.run);
    timer->StopTimer();
    EXPECT_NEAR(timer->timeLeft, c.start - c.run, 2 * kFrame);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(GameTimerTest, RunsOnRealTimeWhileTheGameStandsStill) {
  timer->SetTimer(game->gameObject(), 10);
  timer->StartTimer();
  engine::Time::set_timeScale(0);
  RunFor(3);
  engine::Time::set_timeScale(1);
  EXPECT_NEAR(timer->timeLeft, 7, 2 * kFrame);
}

TEST_F(GameTimerTest, TheClockStartsOnceOnTheFirstFrameAtFiveSeconds) {
  timer->SetTimer(game->gameObject(), 7);
  timer->StartTimer();
  ASSERT_TRUE(RunUntil([&] { return timer->timeLeft <= 5; }, 5));
  EXPECT_FALSE(ClockPlaying()) << "not before five seconds";
  // The hub plays it in the routine it starts on that frame.
  Frames(1);
  EXPECT_TRUE(ClockPlaying());
  // Once: a clock stopped by someone else is not started again.
  AudioHandler::Instance()->clock5Source->Stop();
  // About four seconds are left here, so a timer that started the clock on every frame below five
  // would be caught.
  RunFor(1);
  EXPECT_FALSE(ClockPlaying());
}

TEST_F(GameTimerTest, AtZeroShowsNoughtPausesTheGameOnceAndStaysPaused) {
  timer->SetTimer(game->gameObject(), 2);
  timer->StartTimer();
  // Runs two seconds past the end, so a message repeated on each frame at zero would raise the
  // count above 1.
  RunFor(4);
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(game->Count("PauseGame"), 1);
  EXPECT_TRUE(timer->isPaused);

  // Started again at zero without a new time: it ends again at once.
  timer->StartTimer();
  Frames(1);
  EXPECT_EQ(game->Count("PauseGame"), 2);

  // A continue sets a new time and runs on.
  timer->SetTimer(game->gameObject(), 10);
  timer->StartTimer();
  RunFor(1);
  // About nine seconds are left; rounding up gives "10" while the remainder is still a little
  // above 9.
  EXPECT_EQ(Shown(), "10");
  EXPECT_EQ(game->Count("PauseGame"), 2);
}

TEST_F(GameTimerTest, StopAndFreezeHoldTheTimeWithoutAJumpAfterwards) {
  const struct {
    const char* how;
    bool freeze;
  } cases[] = {{"stopped", false}, {"frozen", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    timer->SetTimer(game->gameObject(), 10);
    timer->StartTimer();
    RunFor(2.5);
    if (c.freeze)
      timer->timeIsFrozen = true;
    else
      timer->StopTimer();
    // A timer that counted this pause on resuming would lose the 5 s at once and end near 1.5
    // instead of 6.5.
    RunFor(5);
    EXPECT_NEAR(timer->timeLeft, 7.5, 2 * kFrame);
    EXPECT_EQ(Shown(), "8");
    if (c.freeze)
      timer->timeIsFrozen = false;
    else
      timer->StartTimer();
    RunFor(1);
    EXPECT_NEAR(timer->timeLeft, 6.5, 2 * kFrame);
    EXPECT_EQ(Shown(), "7");
    timer->StopTimer();
  }
}

TEST_F(GameTimerTest, AFrozenTimerStillStartsTheClockAndStopFadesItOut) {
  timer->SetTimer(game->gameObject(), 5);
  timer->timeIsFrozen = true;
  timer->StartTimer();
  Frames(2);
  EXPECT_TRUE(ClockPlaying());
  EXPECT_EQ(timer->timeLeft, 5);
  timer->StopTimer();
  RunFor(1.2);
  EXPECT_FALSE(ClockPlaying());
  EXPECT_EQ(game->Count("PauseGame"), 0);
}

TEST_F(GameTimerTest, AResumeInTheLastSecondsKeepsTheClockThatAStopWasFadingOut) {
  timer->SetTimer(game->gameObject(), 4);
  timer->StartTimer();
  Frames(2);
  ASSERT_TRUE(ClockPlaying());
  // The quit button stops the timer and freezes the game while it asks.
  timer->StopTimer();
  engine::Time::set_timeScale(0);
  RunFor(3);
  engine::Time::set_timeScale(1);
  timer->StartTimer();
  Frames(2);
  EXPECT_TRUE(ClockPlaying());
  // Longer than the 1.2 s in which the test above sees a stopped clock go silent, yet about 2.5 s
  // remain, so the clock should still be playing.
  RunFor(1.5);
  EXPECT_TRUE(ClockPlaying()) << "the old fade must not stop it";
  EXPECT_FLOAT_EQ(AudioHandler::Instance()->clock5Source->volume(), 1);
}

}  // namespace
