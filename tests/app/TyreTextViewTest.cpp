// The tyre job as the text view shows it: the level, where the tyre is
// and what lies ahead of it, and `tap X Y` slamming the tyre down from
// anywhere on the screen.
#include <gtest/gtest.h>

#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/tyre/TyreContent.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"

namespace {

class TyreTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::TyreScene::kSceneName, {.jobId = "30",
                                          .userJobId = "701",
                                          .salaryPerItem = "20",
                                          .minSuccessSalary = "60",
                                          .name = "Tyre fitter",
                                          .description = "Bring the tyre home"});
  }
  // Looked up by the name or the first state.
  std::string NumberOf(const std::string& text) {
    return GameTextViewTest::NumberOf(text, text_view_test::Match::NameOrFirstState);
  }
};

TEST_F(TyreTextViewTest, TheScreenTellsTheTyreAndWhatLiesAheadAndATapSlamsIt) {
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nJob game: Tyre fitter; earned 0 (20 an item, diploma at 60); "
                        "lives 5 of 5\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nTyre: level 1 of 2; the track is on its way\n"), std::string::npos)
      << screen;

  commands.Run(NumberOf("starts the game"));
  game::TyreGameTyre* tyre = nullptr;
  ASSERT_TRUE(RunUntil(
      [&tyre] {
        tyre = game::TyreGameTyre::instance();
        return tyre && tyre->gameObject()->activeSelf() && tyre->canDown &&
               tyre->transform()->position().y > 1 && tyre->rb2d->velocity().y > 2;
      },
      10));
  screen = Screen();
  EXPECT_NE(screen.find("\nTyre: level 1 of 2; the tyre at ("), std::string::npos) << screen;
  EXPECT_NE(screen.find(" going up; the track runs left\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nAhead: a gap from x "), std::string::npos) << screen;
  EXPECT_NE(screen.find(", a spike at x "), std::string::npos) << screen;
  EXPECT_NE(screen.find("\ntap X Y slams the tyre down\n"), std::string::npos) << screen;

  // A tap far from the tyre slams it all the same: on its way up, it falls
  // at once, and a second tap before it lands does nothing more.
  commands.Run("tap 2 3");
  Frames(1);
  EXPECT_LT(tyre->rb2d->velocity().y, 0);
  EXPECT_FALSE(tyre->canDown);
  screen = Screen();
  EXPECT_NE(screen.find("\ntap X Y slams the tyre down (once it has touched the ground again)\n"),
            std::string::npos)
      << screen;
}

}  // namespace
