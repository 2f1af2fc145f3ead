// The text view on the program's own clock: the game stands still while the
// player reads, a tap plays out until the screen settles (at most a
// second), `wait N` lets just N seconds pass; so a reflex game is won by
// reading the screen, `look`, `wait` and `tap`.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>

#include "GameClock.h"
#include "GameTextViewSupport.h"
#include "engine/Time.h"
#include "game/minigames/action/locksmith/LocksmithContent.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

namespace {

// The lock's line as the screen tells it.
struct LockLine {
  double dot = 0;
  double pin = 0;
  double speed = 0;
  bool playing = false;
};

class GameClockTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::LocksmithScene::kSceneName, {.jobId = "31",
                                               .userJobId = "801",
                                               .salaryPerItem = "10",
                                               .minSuccessSalary = "60",
                                               .name = "Locksmith",
                                               .description = "Pick every pin"});
  }

  // Types a line as the player would; the time it took on the game's clock.
  double Type(const std::string& line) {
    const double before = engine::Time::unscaledTime();
    out.str("");
    played.Run(line);
    return engine::Time::unscaledTime() - before;
  }
  // The lock's line of the screen last printed.
  std::optional<LockLine> Lock() const {
    static const std::regex kLine(
        "Lock: the dot at ([0-9]+)°, the pin at ([0-9]+)°; the dot turns ([0-9]+)° a second; "
        "([^\n]*)\n");
    std::smatch m;
    const std::string screen = out.str();
    if (!std::regex_search(screen, m, kLine)) return std::nullopt;
    return LockLine{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                    m[4] != "taps pick nothing now"};
  }
  // The dot's tint as `look` lists it.
  std::string DotTint() {
    Type("look");
    const std::string look = out.str();
    const size_t dot = look.find("  DotSprite (");
    if (dot == std::string::npos) return "not listed";
    return look.substr(look.find(')', dot) + 2, 7);
  }

  trekvale::GameClock clock{world()};
  trekvale::Commands played{view, clock.DriverFor(view)};
};

TEST_F(GameClockTextViewTest, ATapPlaysOutUntilTheScreenSettlesASecondAtMostAndAWaitItsSeconds) {
  // The countdown's screen holds still: the intro's tap settles on it well
  // within the second; a wait takes what it says.
  Type("wait 0");
  EXPECT_NEAR(Type(NumberOf("starts the game", text_view_test::Match::NameOrFirstState)),
              trekvale::GameClock::kSettledFor, 0.2);
  EXPECT_NEAR(Type("wait 5"), 5, 0.02);

  // A turning dot never holds the screen still: a tap plays out a second.
  const double tapped = Type("tap 2 -3");
  EXPECT_GE(tapped, trekvale::GameClock::kMaxSettle - 1e-6);
  EXPECT_LT(tapped, trekvale::GameClock::kMaxSettle + 0.1);
}

TEST_F(GameClockTextViewTest, ALockIsPickedByReadingTheAnglesWaitingAndTapping) {
  auto* game = engine::FindObjectOfType<game::LocksmithController>();
  ASSERT_NE(game, nullptr);
  Type("wait 0");
  Type(NumberOf("starts the game", text_view_test::Match::NameOrFirstState));
  for (int i = 0; i < 20 && !(Lock() && Lock()->playing); ++i) Type("wait 0.5");
  ASSERT_TRUE(Lock() && Lock()->playing) << out.str();

  int picks = 0;
  int misses = 0;
  for (int attempt = 0; attempt < 40 && picks < 6; ++attempt) {
    // Which way the dot turns, from two readings a moment apart.
    Type("wait 0.05");
    const LockLine first = *Lock();
    Type("wait 0.05");
    const LockLine now = *Lock();
    const bool down = std::fmod(first.dot - now.dot + 360, 360) < 180;
    const double ahead = std::fmod((down ? now.dot - now.pin : now.pin - now.dot) + 360, 360);
    Type("wait " + std::to_string(ahead / now.speed));
    if (DotTint() != "#00FF00") continue;
    Type("tap 2 -3");
    if (game->CashCounter->CashAmount == 10 * (picks + 1))
      ++picks;
    else
      ++misses;
  }
  EXPECT_EQ(picks, 6) << out.str();
  EXPECT_EQ(misses, 0);

  // The timer runs out on the game's clock; the lock opens for the pay.
  Type("wait 80");
  ASSERT_TRUE(RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10));
  EXPECT_GE(game->CashCounter->CashAmount, 60);
}

}  // namespace
