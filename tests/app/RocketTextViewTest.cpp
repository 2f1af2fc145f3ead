// The rocket job as the text view shows it: the level, its targets and
// queue, which way the next rocket points, and `tap X Y` firing it from
// anywhere on the screen.
#include <gtest/gtest.h>

#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/rocket/RocketContent.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace {

class RocketTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::RocketScene::kSceneName, {.jobId = "24",
                                            .userJobId = "601",
                                            .salaryPerItem = "20",
                                            .minSuccessSalary = "150",
                                            .name = "Rocket engineer",
                                            .description = "Hit every target"});
    game_ = engine::FindObjectOfType<game::RocketGameController>();
  }
  // Looked up by the name or the first state.
  std::string NumberOf(const std::string& text) {
    return GameTextViewTest::NumberOf(text, text_view_test::Match::NameOrFirstState);
  }
  int Queued() const {
    auto* level = game_->activeLevelObject->GetComponent<game::RocketGameLevel>();
    return static_cast<int>(level->rockets.size());
  }

  game::RocketGameController* game_ = nullptr;
};

TEST_F(RocketTextViewTest, TheScreenTellsTheLevelItsTargetsAndWhereATapFires) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Rocket engineer; Hit every target; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nJob game: Rocket engineer; earned 0 (20 an item, diploma at 150); "
                        "lives 5 of 5\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nRockets: level 1 of 3; the level is on its way\n"), std::string::npos)
      << screen;

  commands.Run(NumberOf("starts the game"));
  ASSERT_TRUE(RunUntil(
      [this] {
        auto* level = game_->activeLevelObject
                          ? game_->activeLevelObject->GetComponent<game::RocketGameLevel>()
                          : nullptr;
        return level && !level->rockets.empty() &&
               level->rockets[0]->GetComponent<game::RocketGameRocket>()->ready;
      },
      8));
  screen = Screen();
  EXPECT_NE(screen.find("\nRockets: level 1 of 3; 2 targets left at (-1.0, 1.5), (1.0, 2.5); 3 "
                        "rockets queued; best time 0.00\n"),
            std::string::npos)
      << screen;
  // Spawned turned about, it still points down as it enters the path.
  EXPECT_NE(screen.find("\nNext rocket: points down; tap X Y anywhere fires it straight that "
                        "way\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\n  the level's time, running\n"), std::string::npos) << screen;
  // The running clock is not read out: a quiet screen stays quiet.
  view.Refresh();
  Frames(2);
  EXPECT_FALSE(view.Refresh()) << out.str();
  commands.Run("look");
  EXPECT_NE(out.str().find("  Target1 (-1.0, 1.5) "), std::string::npos) << out.str();

  // A tap far from every rocket fires the first one down, off the screen:
  // a miss, and a life.
  commands.Run("tap 2 3");
  Frames(1);
  EXPECT_EQ(Queued(), 2);
  commands.Run("wait 1.6");
  screen = Screen();
  EXPECT_NE(screen.find("; lives 4 of 5\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("; 2 targets left at (-1.0, 1.5), (1.0, 2.5); 2 rockets queued"),
            std::string::npos)
      << screen;
}

}  // namespace
