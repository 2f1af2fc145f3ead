// The pipe runner played through the program's commands: the runner's
// line and the items ahead with how far round they are, and `hold` on the
// right or left half turning the runner onto a nugget, which pays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>

#include "Clock.h"
#include "GameTextViewSupport.h"
#include "JobLaunch.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/piperunner/PipeGameController.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/action/piperunner/PipeRunnerContent.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

using testing_support::kNoon;

// Plays the pipe runner by typed commands against nuggets put at known places. The fixture pins
// the server's account clock before it logs a player in. The test starts the job from its intro,
// and for each case clears the tube, places one nugget, reads its distance and angle from the
// screen, holds one side and waits for the cash. The helper works from the running game's player,
// so game_ must be set before it is called.
class PipeRunnerTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
  }
  // A nugget `distance` ahead of the runner and `turn` degrees round from
  // it, in the runner's segment or the next; the tube's own items cleared.
  void NuggetAhead(float distance, float turn) {
    game::PipeGamePlayer* p = game_->player;
    const auto& pipes = p->pipeSystem->pipes;
    // The generators go along with the items already placed, so that the nugget added below is the
    // only thing listed ahead.
    for (const auto& pipe : pipes) {
      pipe->generators.clear();
      for (engine::Transform* c : pipe->transform()->children()) engine::Destroy(c->gameObject());
    }
    Frames(1);
    // Length left in the current segment: the degrees of bend still to go over the degrees per
    // unit travelled. With a bend of 90, 30 done and 6 per unit, 10 units are left.
    const float left = (p->currentPipe->CurveAngle() - p->systemRotation) / p->deltaToRotation;
    game::PipeGamePipe* pipe = pipes[1];
    float frame = p->worldRotation;
    float bend = p->systemRotation + distance * p->deltaToRotation;
    // A spot past the segment's end, or within 0.3 of it, goes to the next one. With 3 units left,
    // a distance of 4 exceeds 2.7 and lands 1 unit into pipes[2]; at a curve radius of 10 that is
    // about 5.7 degrees of bend.
    if (distance > left - 0.3f) {
      pipe = pipes[2];
      // The next segment is rolled against the current one, so its roll joins the frame that is
      // subtracted to turn the runner's angle into the pipe's own.
      frame += pipe->RelativeRotation();
      bend = (distance - left) * 180 / (std::numbers::pi_v<float> * pipe->CurveRadius());
    }
    engine::GameObject* item =
        engine::Instantiate(engine::Resources::Load(game::PipeRunnerScene::kGoldNugget));
    item->GetComponent<game::PipeGameItem>()->Position(pipe, bend,
                                                       p->avatarRotation - frame + turn);
  }

  game::PipeGameController* game_ = nullptr;
};

TEST_F(PipeRunnerTextViewTest, HoldingEitherHalfTurnsTheRunnerOntoTheNuggetTheViewShows) {
  testing_support::PutJobLaunch({.jobId = "30",
                                 .userJobId = "701",
                                 .salaryPerItem = "10",
                                 .minSuccessSalary = "150",
                                 .name = "Pipe runner",
                                 .description = "Fly the tube"});
  engine::SceneManager::LoadScene(game::PipeRunnerScene::kSceneName);
  RunFor(1);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Pipe runner; Fly the tube"), std::string::npos) << screen;
  commands.Run(NumberOf("(starts the game)"));
  game_ = engine::FindObjectOfType<game::PipeGameController>();
  ASSERT_NE(game_, nullptr);
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused && game_->player->velocity > 0; }, 6));

  // The cash is a running total: at 10 per item the first nugget gives 10 and the second 20. The
  // holds match the turns at one rate, 90 degrees in 0.5 s being 180 a second, so 0.33 s gives
  // about 59.
  const struct {
    float turn;
    const char* hold;
    int cash;
  } nuggets[] = {{90, "hold 1 0 0.5", 10}, {-60, "hold -1 0 0.33", 20}};
  for (const auto& n : nuggets) {
    SCOPED_TRACE(n.hold);
    NuggetAhead(4, n.turn);
    screen = Screen();
    std::smatch m;
    // The line must end right after the angle, so a second item listed behind the nugget would
    // fail the match.
    ASSERT_TRUE(std::regex_search(
        screen, m, std::regex("\nPipe runner ahead: gold ([0-9.]+) on at ([-+][0-9.]+)\n")))
        << screen;
    EXPECT_NEAR(std::stof(m[1]), 4, 0.1);
    EXPECT_NEAR(std::stof(m[2]), n.turn, 0.1);
    EXPECT_NE(screen.find("\nPipe runner: speed 1."), std::string::npos) << screen;
    commands.Run(n.hold);
    ASSERT_TRUE(RunUntil([this, &n] { return game_->CashCounter->CashAmount == n.cash; }, 6))
        << Screen();
  }
}

}  // namespace
