// The locksmith job as the text view shows it: the dot and the pin on the
// lock, `look` showing the dot green while it overlaps the pin, and
// `tap X Y` picking the lock then and missing otherwise.
#include <gtest/gtest.h>

#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/locksmith/LocksmithContent.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

class LocksmithTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::LocksmithScene::kSceneName, {.jobId = "31",
                                               .userJobId = "801",
                                               .salaryPerItem = "10",
                                               .minSuccessSalary = "60",
                                               .name = "Locksmith",
                                               .description = "Pick every pin"});
    game_ = engine::FindObjectOfType<game::LocksmithController>();
  }
  // Looked up by the name or the first state.
  std::string NumberOf(const std::string& text) {
    return GameTextViewTest::NumberOf(text, text_view_test::Match::NameOrFirstState);
  }
  // The dot's tint as `look` lists it.
  std::string DotTint() {
    out.str("");
    commands.Run("look");
    const std::string look = out.str();
    const size_t dot = look.find("  DotSprite (");
    if (dot == std::string::npos) return "not listed:\n" + look;
    return look.substr(look.find(')', dot) + 2, 7);
  }
  game::LocksmithDot* Dot() const { return game_->locksmithDot.get(); }

  game::LocksmithController* game_ = nullptr;
};

TEST_F(LocksmithTextViewTest, LookShowsTheDotGreenOverThePinAndATapThenPicksTheLock) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nLock: the dot at 0°, the pin at 180°; the dot turns 100° a second; "
                        "taps pick nothing now\n"),
            std::string::npos)
      << screen;

  commands.Run(NumberOf("starts the game"));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick && !Dot()->IsInsideDot(); }, 8));
  EXPECT_EQ(DotTint(), "#FFFFFF");
  EXPECT_NE(Screen().find("; the dot is white: a tap now misses and stops it\n"), std::string::npos)
      << out.str();

  ASSERT_TRUE(RunUntil([this] { return Dot()->IsInsideDot(); }, 8));
  EXPECT_EQ(DotTint(), "#00FF00");
  EXPECT_NE(Screen().find("; the dot is green: tap X Y picks the lock now\n"), std::string::npos)
      << out.str();
  commands.Run("tap 2 -3");
  Frames(1);
  EXPECT_EQ(game_->CashCounter->CashAmount, 10);
  EXPECT_FLOAT_EQ(Dot()->speed, 125);

  // Away from the pin a tap misses: no pay, and the dot stops.
  ASSERT_TRUE(RunUntil([this] { return !Dot()->IsInsideDot(); }, 2));
  commands.Run("tap 2 -3");
  Frames(1);
  EXPECT_EQ(game_->CashCounter->CashAmount, 10);
  EXPECT_LT(Dot()->speed, 20);
}

}  // namespace
