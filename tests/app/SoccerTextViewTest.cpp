// The penalty kick played through the program's commands: the field's
// places in the tap camera's units, a kick dragged from the ball into the
// goal, and the end popup at time-up.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Clock.h"
#include "GameTextViewSupport.h"
#include "JobLaunch.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/soccer/SoccerContent.h"
#include "game/minigames/action/soccer/SoccerGameController.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

using testing_support::kNoon;

class SoccerTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  // The server's clock is fixed at the same noon the player is logged in with, so neither side
  // depends on the real time.
  void SetUp() override {
    GameTextViewTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
  }
};

TEST_F(SoccerTextViewTest, AKickDraggedFromTheBallScoresAndTheEndPopupFollows) {
  // The job's values are put in place before the scene is loaded, because the intro checked below
  // already shows them.
  testing_support::PutJobLaunch({.jobId = "27",
                                 .userJobId = "601",
                                 .salaryPerItem = "20",
                                 .minSuccessSalary = "200",
                                 .name = "Penalty taker",
                                 .description = "Beat the keeper"});
  engine::SceneManager::LoadScene(game::SoccerScene::kSceneName);
  RunFor(1);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Penalty taker; Beat the keeper"), std::string::npos) << screen;
  commands.Run(NumberOf("(starts the game)"));
  auto* game = engine::FindObjectOfType<game::SoccerGameController>();
  ASSERT_NE(game, nullptr);
  // The start button does not open play at once, so the test waits until the controller accepts a
  // kick.
  ASSERT_TRUE(RunUntil([game] { return game->canClick; }, 6));
  RunFor(1);
  screen = Screen();
  std::smatch at;
  // The first two groups capture the ball's position and the third the height of the goal's first
  // corner. The gauge must read 0.00, as no pull has begun.
  ASSERT_TRUE(std::regex_search(
      screen, at,
      std::regex("\nPenalty: the Football at \\((-?[0-9.]+), (-?[0-9.]+)\\), ready: drag from it "
                 "and let go to kick[^\n]*; the GoalKeeper at \\(-?[0-9.]+, -?[0-9.]+\\); the "
                 "goal from \\(-?[0-9.]+, (-?[0-9.]+)\\) to [^\n]*; the x2 target at [^\n]*; "
                 "power gauge 0.00\n")))
      << screen;
  const float x = std::stof(at[1]), y = std::stof(at[2]);
  EXPECT_GT(std::stof(at[3]), y) << "the goal stands beyond the ball";

  // Down and to the right, held for full power: high into the left of the
  // goal, over the keeper.
  std::ostringstream drag;
  // The drag is built from the ball's printed position, so it follows the ball if the layout
  // moves. A ball at (0, -3) would give "drag 0 -3 2.6 -5.2 0.6": a pull of about 3.4 units, the
  // last number being how long it takes.
  drag << "drag " << x << " " << y << " " << x + 2.6f << " " << y - 2.2f << " 0.6";
  commands.Run(drag.str());
  // The cash changes only when the ball has scored, some time after the drag ends, so it is
  // polled. One plain goal pays one salary of 20.
  ASSERT_TRUE(RunUntil([game] { return game->CashCounter->CashAmount > 0; }, 3));
  screen = Screen();
  EXPECT_NE(screen.find("; earned 20 (20 an item, diploma at 200)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nPenalty: GOAL!\n"), std::string::npos) << screen;

  // Nothing more is kicked, so the 20 earned stays far below the 200 needed and the popup reports
  // no diploma.
  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned 20; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("] FinishButton "), std::string::npos) << screen;
}

}  // namespace
