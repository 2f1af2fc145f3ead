// The paddle game: its field fitted to the view, what a game pays by its
// score, the speed table across games, the angle off the paddle, the
// player's paddle under a held finger, and the result keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PongGameSupport.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/action/pong/PongInput.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using pong_test::PongGameTest;

namespace {

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

TEST_F(PongGameTest, TheFieldFitsTheViewAndWaitsHiddenForTheFirstTap) {
  ASSERT_NE(Load(), nullptr);
  EXPECT_NEAR(game_->cameraHeight, 10, 1e-4);
  const float left = game_->cameraPositionX - game_->cameraWidth / 2;
  const float right = game_->cameraPositionX + game_->cameraWidth / 2;
  EXPECT_NEAR(game_->player->transform()->position().x, left + 1.25f, 1e-4);
  EXPECT_NEAR(game_->opponent->transform()->position().x, right - 1.25f, 1e-4);
  EXPECT_NEAR(GameObject::Find("ScoreWallRight")->transform()->position().x, right - 0.1f, 1e-4);
  // The wall that stood above the middle goes to the bottom edge.
  EXPECT_NEAR(GameObject::Find("OuterWallTop")->transform()->position().y, -4.9f, 1e-4);
  EXPECT_NEAR(GameObject::Find("OuterWallBottom")->transform()->position().y, 4.9f, 1e-4);
  EXPECT_EQ(game_->ball->GetComponent<engine::SpriteRenderer>()->alpha(), 0);
  EXPECT_FALSE(game_->afterGameContainer->activeSelf());
  EXPECT_EQ(game_->userJobId, 503);
  EXPECT_FALSE(ParameterPassing::GetParameterBundle()->contains("user_job_id"))
      << "the key is taken out of the bundle";

  ASSERT_TRUE(TapToPlay());
  EXPECT_EQ(game_->ball->GetComponent<engine::SpriteRenderer>()->alpha(), 1);
  RunFor(1.7);
  EXPECT_EQ(BallBody()->velocity().x, 0) << "the first serve waits 1.75 s";
  RunFor(0.1);
  EXPECT_NEAR(std::abs(BallBody()->velocity().x), 8, 1e-4);
  EXPECT_LE(std::abs(BallBody()->velocity().y), 6);
}

TEST_F(PongGameTest, AGamePaysTenAPointAndFiftyForTheWin) {
  const struct {
    const char* points;
    int cash;
    bool cashSound;
  } cases[] = {
      {"PPPPP", 100, true},
      {"POPOPOPOP", 100, true},
      {"OPOPOPOPO", 40, true},
      {"OOOOO", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(TapToPlay());
    Points(c.points);
    EXPECT_TRUE(game_->hasEnded);
    EXPECT_EQ(game_->currentCash, c.cash);
    EXPECT_EQ(game_->cashText->text, std::to_string(c.cash));
    EXPECT_EQ(game_->soundCash->isPlaying(), c.cashSound);
    EXPECT_TRUE(game_->afterGameContainer->activeSelf());
    auto* popup = game_->afterGameContainer->GetComponent<AfterMiniGamePopUp>();
    EXPECT_EQ(popup->numberOfCoinsObjects[0]->text, std::to_string(c.cash));
    EXPECT_EQ(Result("earned_cash"), std::optional<std::string>(std::to_string(c.cash)));
    EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("503"));
    // The last serve leaves the ball in the middle.
    RunFor(2);
    EXPECT_NEAR(game_->ball->transform()->position().x, 0, 1e-4);
    EXPECT_EQ(BallBody()->velocity().x, 0);
  }
}

TEST_F(PongGameTest, WithoutAJobKeyThatIsANumberTheResultCarriesZero) {
  for (const char* key : {"", "abc"}) {
    SCOPED_TRACE(key);
    ASSERT_NE(Load(key), nullptr);
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "Pong: user_job_id is no number"), *key != 0);
    ASSERT_TRUE(TapToPlay());
    Points("OOOOO");
    EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("0"));
    EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("0"));
  }
}

TEST_F(PongGameTest, PaddleHitsClimbTheSpeedTableAcrossGamesAndAngleOffCentre) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(TapToPlay());
  const float table[] = {6, 7, 8, 9, 10, 11, 11.5f, 12, 12.5f, 13, 13.5f, 14, 14, 14};
  GameObject* paddles[] = {game_->opponent, game_->player};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Toward the paddle: sent back the other way at the table's speed.
    const float toward = i % 2 == 0 ? 5 : -5;
    HitPaddle(paddles[i % 2], {toward, 2}, 0);
    EXPECT_EQ(BallBody()->velocity().x, toward > 0 ? -table[i] : table[i]);
    EXPECT_FLOAT_EQ(BallBody()->velocity().y, 1) << "the centre keeps half";
  }
  HitPaddle(game_->player, {-5, 2}, 0.2f);
  EXPECT_FLOAT_EQ(BallBody()->velocity().y, 2) << "0.2 off the centre adds 1";

  // A new game after a try-again serves at 8 but goes on along the table.
  Points("OOOOO");
  game_->gameObject()->SendMessage(PongController::kResetGame);
  EXPECT_FALSE(game_->hasEnded);
  EXPECT_EQ(game_->currentCash, 0);
  EXPECT_EQ(game_->scoreLeftText->text, "0");
  RunFor(1.8);
  EXPECT_NEAR(std::abs(BallBody()->velocity().x), 8, 1e-4);
  for (int i = 8; i < 14; ++i) {
    HitPaddle(game_->opponent, {5, 0}, 0);
    EXPECT_EQ(BallBody()->velocity().x, -table[i]) << i;
  }
}

TEST_F(PongGameTest, AHeldFingerMovesThePaddleTowardItWithinTheView) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(TapToPlay());
  const Vector3 start = game_->player->transform()->position();
  // Above the paddle: it climbs at 10 a second until the finger.
  world().input().PointerDown(OnScreen({start.x, 2, 0}));
  Frames(1);
  ASSERT_TRUE(game_->player->GetComponent<PongInput>()->isSelected);
  RunFor(0.1);
  EXPECT_NEAR(game_->player->transform()->position().y, 1, 0.25);
  RunFor(0.5);
  EXPECT_NEAR(game_->player->transform()->position().y, 2, 0.15) << "stops at the finger";
  // Far below the view: down to the lowest place, no further.
  world().input().PointerMove(OnScreen({start.x, -30, 0}));
  RunFor(1.5);
  EXPECT_NEAR(game_->player->transform()->position().y, -3.75f, 1e-3);
  world().input().PointerUp(OnScreen({start.x, -30, 0}));
  Frames(2);
  EXPECT_FALSE(game_->player->GetComponent<PongInput>()->isSelected);
  const float y = game_->player->transform()->position().y;
  RunFor(0.5);
  EXPECT_NEAR(game_->player->transform()->position().y, y, 1e-4) << "let go, it stops";
}

}  // namespace

namespace {

TEST_F(PongGameTest, TheBallLeavesASideWallAndTheComputerTracksItWithinTheView) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(TapToPlay());
  // Inside the upper wall and still moving up: sent down, and kept so.
  GameObject* upper = GameObject::Find("OuterWallBottom");
  ASSERT_GT(upper->transform()->position().y, 0);
  game_->ball->transform()->set_position({0, upper->transform()->position().y, -0.2f});
  BallBody()->set_position({0, upper->transform()->position().y});
  BallBody()->set_velocity({-1, 3});
  Frames(3);
  EXPECT_NEAR(BallBody()->velocity().y, -3, 1e-4) << "bounced on entering";
  // Turned up again while still inside: no new entry, yet sent down.
  BallBody()->set_velocity({-1, 3});
  Frames(2);
  EXPECT_NEAR(BallBody()->velocity().y, -3, 1e-4);

  // Held high on the computer's side, far from its jink line: it climbs
  // toward the ball and stops at the top of the view.
  const float x = game_->opponent->transform()->position().x;
  for (int i = 0; i < 240; ++i) {
    game_->ball->transform()->set_position({x - 3, 20, -0.2f});
    BallBody()->set_position({x - 3, 20});
    BallBody()->set_velocity({0, 0});
    Frames(1);
  }
  EXPECT_NEAR(game_->opponent->transform()->position().y, game_->PaddleMaxY(), 1e-3);
}

}  // namespace
