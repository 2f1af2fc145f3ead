// The countdown before play: one number a second from its first frame, the
// go text with the callback, and the object gone 2.5 s later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/CountdownScript.h"

using namespace game;
using engine::GameObject;

namespace {

class CountdownTest : public testing_support::GameTest {
 protected:
  // Runs frames until the countdown is gone (or the limit), noting every
  // change of its text and the game time of the callback.
  void Watch(CountdownScript* countdown, double limit = 10) {
    // A Ref, unlike a raw pointer, can be tested once the countdown has destroyed itself, and that
    // test ends the wait.
    engine::Ref<CountdownScript> ref = countdown;
    RunUntil(
        [&] {
          if (!ref) return true;
          const std::string shown = ref->Text ? ref->Text->text : "";
          // Keeps changes only, so a number shown for a whole second gives one entry and a skipped
          // or repeated number shows up in the list.
          if (texts.empty() || texts.back() != shown) texts.push_back(shown);
          return false;
        },
        limit);
    // Also set when the limit runs out, so a countdown that stays too long fails on the time
    // difference checked later.
    goneAt = engine::Time::time();
  }
  std::vector<std::string> texts;
  double calledAt = -1;
  double goneAt = -1;
  int calls = 0;
};

TEST_F(CountdownTest, CountsThreeTwoOneAndCallsBackAtTheGoText) {
  GameObject* parent = GameObject::Create("GameHandler");
  parent->transform()->set_position({2, 1, 0});
  CountdownScript* countdown = CountdownScript::Start(3, parent->transform(), [&] {
    ++calls;
    calledAt = engine::Time::time();
  });
  ASSERT_NE(countdown, nullptr);
  // A child of the caller that keeps its own place.
  EXPECT_EQ(countdown->transform()->parent(), parent->transform());
  // The parent stands at (2, 1, 0), so a countdown that took over its place would not be at the
  // origin here.
  EXPECT_EQ(countdown->transform()->position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(countdown->countdownLong->isPlaying());
  EXPECT_FALSE(countdown->countdownShort->isPlaying());

  Frames(1);
  // The count runs from this frame, not from Start, so the callback is measured against it: three
  // numbers at one second each give 3 s, with two frames of slack for frame steps.
  const double firstFrame = engine::Time::time();
  EXPECT_EQ(countdown->Text->text, "3");
  Watch(countdown);
  const std::string go = TrekvaleManager::GetTranslatedTerm(CountdownScript::kGoTerm);
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", go}));
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(calledAt - firstFrame, 3, 2 * kFrame);
  EXPECT_NEAR(goneAt - calledAt, CountdownScript::kGoLingerSeconds, 2 * kFrame);
}

TEST_F(CountdownTest, FromZeroCallsBackOnItsFirstFrame) {
  CountdownScript* countdown = CountdownScript::Start(0, nullptr, [&] { ++calls; });
  ASSERT_NE(countdown, nullptr);
  // Even with nothing to count, Start must return before the callback runs, so a caller can still
  // store the pointer.
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(countdown->Text->text, TrekvaleManager::GetTranslatedTerm(CountdownScript::kGoTerm));
}

TEST_F(CountdownTest, TheReadyCountdownShowsTheReadyWordWithTheShortSound) {
  CountdownScript* countdown = CountdownScript::Start(
      1, nullptr, [&] { ++calls; }, true);
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->countdownShort->isPlaying());
  EXPECT_FALSE(countdown->countdownLong->isPlaying());
  Frames(1);
  EXPECT_EQ(countdown->Text->text, TrekvaleManager::GetTranslatedTerm(CountdownScript::kReadyTerm));
  // One second for the single count and a tenth to spare for the callback.
  RunFor(1.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CountdownTest, SetTimeAndCallbackBeforeTheFirstFrameReplacesBoth) {
  int replaced = 0;
  CountdownScript* countdown = CountdownScript::Start(3, nullptr, [&] { ++calls; });
  ASSERT_NE(countdown, nullptr);
  countdown->SetTimeAndCallback(1, [&] { ++replaced; });
  Frames(1);
  RunFor(1.1);
  // The first callback must be dropped, not run alongside the new one.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(replaced, 1);
}

}  // namespace
