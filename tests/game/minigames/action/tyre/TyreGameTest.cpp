// The tyre game's rules on the scene's own levels: a fall and a spike each
// costing a life and restarting the track, a spike met while the tyre
// cannot be spiked setting the play going again for free, the lives a goal
// gives back, the end after the last level with no continue left to sell,
// the physics gravity given back with the scene, and a scene loaded
// without its job keys.
#include <gtest/gtest.h>

#include "TyreGameSupport.h"
#include "engine/Debug.h"
#include "game/minigames/action/dart/DartContent.h"
#include "game/minigames/action/tyre/TyreGameTrack.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

using namespace game;
using engine::GameObject;

namespace {

class TyreRulesTest : public tyre_test::TyreGameTest {
 protected:
  // Holds a finger on the tap area: the tyre is pushed down after every
  // contact and hugs the ground into the first gap.
  void HoldUntilFallen(int lives) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, -2, 0});
    world().input().TouchBegin(0, {s.x, s.y});
    const bool fell = RunUntil([&] { return Lives() == lives; }, 10);
    world().input().TouchEnd(0, {s.x, s.y});
    Frames(1);
    EXPECT_TRUE(fell) << "lives " << Lives();
  }
  // Drops the tyre onto the level's first spike.
  TyreGameSpike* OntoSpike() {
    auto* spike = Levels()->currentLevelObject->GetComponentInChildren<TyreGameSpike>();
    Tyre()->transform()->set_position(spike->transform()->position());
    Frames(2);
    return spike;
  }
  float TrackX() const { return Track()->transform()->localPosition().x; }
};

TEST_F(TyreRulesTest, AFallCostsALifeAndPutsTheTyreAndTheTrackBackAtTheirStarts) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  ASSERT_EQ(Lives(), 5);
  RunFor(1);
  ASSERT_LT(TrackX(), -4);
  HoldUntilFallen(4);
  EXPECT_NEAR(TrackX(), 0, 0.3f);
  EXPECT_FLOAT_EQ(Track()->speed, TyreGameLevelMovement::kResetSpeed);
  EXPECT_NEAR(Tyre()->transform()->position().x, -5, 0.1f);
  EXPECT_GT(Tyre()->transform()->position().y, 0);
  // Play goes on with the new tries: the next fall costs the next life.
  HoldUntilFallen(3);
  EXPECT_EQ(Cash(), 0);
}

// A touch counts on the tap area only, which ends below the salary
// counter; a press of the mouse slams from anywhere.
TEST_F(TyreRulesTest, ATouchSlamsOnlyOnTheTapAreaAndAMousePressAnywhere) {
  constexpr engine::Vector3 kAboveTapArea{0, 8, 0};
  const struct {
    const char* what;
    engine::Vector3 at;
    bool touch;
    bool slams;
  } cases[] = {
      {"a touch on the track", {0, -2, 0}, true, true},
      {"a touch above the tap area", kAboveTapArea, true, false},
      {"a mouse press above the tap area", kAboveTapArea, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Begin());
    ASSERT_FALSE(game_->coll->OverlapPoint({kAboveTapArea.x, kAboveTapArea.y}));
    ASSERT_TRUE(RunUntil(
        [this] { return Tyre()->transform()->position().y > 1 && Tyre()->rb2d->velocity().y > 2; },
        3));
    ASSERT_TRUE(Tyre()->canDown);
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(c.at);
    if (c.touch) {
      world().input().TouchBegin(0, {s.x, s.y});
      Frames(2);
      world().input().TouchEnd(0, {s.x, s.y});
    } else {
      Press(c.at);
      Frames(1);
    }
    EXPECT_EQ(Tyre()->canDown, !c.slams);
    // The push acts through the next physics step, which a frame may not
    // hold; untouched, the tyre is still rising by then.
    EXPECT_EQ(RunUntil([this] { return Tyre()->rb2d->velocity().y < 0; }, 0.05), c.slams);
  }
}

TEST_F(TyreRulesTest, ASpikeStopsTheTrackAndASecondLaterTakesALifeAndStartsItAgain) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(1);
  TyreGameSpike* spike = OntoSpike();
  EXPECT_TRUE(spike->cooldown);
  EXPECT_FALSE(Tyre()->SpriteShown());
  EXPECT_EQ(Track()->speed, 0);
  const float stopped = TrackX();
  RunFor(0.8);
  EXPECT_EQ(Lives(), 5) << "the life goes a second after the hit";
  EXPECT_EQ(TrackX(), stopped);
  RunFor(0.3);
  EXPECT_EQ(Lives(), 4);
  EXPECT_TRUE(Tyre()->SpriteShown());
  EXPECT_FLOAT_EQ(Track()->speed, TyreGameLevelMovement::kResetSpeed);
  EXPECT_NEAR(TrackX(), 0, 1);
  RunFor(0.6);
  EXPECT_FALSE(spike->cooldown);
}

// A hit that takes no life would leave the track stopped and the tyre
// hidden for good: a lives game has no timer to end that.
TEST_F(TyreRulesTest, ASpikeMetWhileTheTyreCannotBeSpikedStartsThePlayAgainWithoutALife) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(1);
  OntoSpike();
  Tyre()->canBeSpiked = false;
  RunFor(1.1);
  EXPECT_EQ(Lives(), 5);
  EXPECT_TRUE(Tyre()->SpriteShown());
  EXPECT_FLOAT_EQ(Track()->speed, TyreGameLevelMovement::kResetSpeed);
  const float x = TrackX();
  RunFor(0.5);
  EXPECT_LT(TrackX(), x - 2) << "the track runs again";
}

TEST_F(TyreRulesTest, AGoalPaysTheSalaryPerItemAndGivesTwoLivesBackUpToFive) {
  const struct {
    int before;
    int after;
  } cases[] = {{5, 5}, {4, 5}, {2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ASSERT_NE(Load("20", "60"), nullptr);
    ASSERT_TRUE(Begin());
    game_->Lives()->SetActiveLives(c.before);
    ASSERT_TRUE(PilotUntil([this] { return Cash() == 20; }, 15));
    EXPECT_EQ(Lives(), c.after);
    EXPECT_EQ(Levels()->currentLevel, 0);
    // 3 s after the pay the next level starts with the tyre back at its
    // start.
    ASSERT_TRUE(RunUntil([this] { return Levels()->currentLevel == 1; }, 3.5));
    EXPECT_TRUE(Tyre()->SpriteShown());
    EXPECT_TRUE(Tyre()->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_NEAR(Tyre()->transform()->position().x, -5, 0.1f);
    EXPECT_FALSE(Levels()->levels[0]->activeSelf());
    EXPECT_TRUE(Levels()->levels[1]->activeSelf());
  }
}

// The last level done leaves no level to play: the popup offers no
// continue, whatever the salary.
TEST_F(TyreRulesTest, TheLastLevelDoneEndsTheGameAtOnceWithTheSuccessOfItsSalary) {
  const struct {
    const char* minimum;
    bool success;
  } cases[] = {{"40", true}, {"60", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimum);
    ASSERT_NE(Load("20", c.minimum), nullptr);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(PilotUntil([this] { return Cash() == 40; }, 40));
    ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
    MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
    EXPECT_EQ(popup->Earned, 40);
    EXPECT_EQ(popup->Success, c.success);
    EXPECT_FALSE(popup->OffersContinue());
    EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);
    EXPECT_FALSE(Tyre()->gameObject()->activeSelf());
    EXPECT_FALSE(Levels()->levels[1]->activeSelf());
  }
}

TEST_F(TyreRulesTest, TheGameSetsItsOwnGravityAndGivesTheEarlierOneBackWhenItsSceneEnds) {
  const engine::Vector2 before = engine::Physics2D::gravity();
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(0.5);
  EXPECT_EQ(engine::Physics2D::gravity(), TyreScene::kGravity);
  ASSERT_NE(before, TyreScene::kGravity);
  engine::SceneManager::LoadScene(DartScene::kSceneName);
  Frames(3);
  EXPECT_EQ(engine::Physics2D::gravity(), before);
}

TEST_F(TyreRulesTest, WithoutItsJobKeysTheSceneLogsTheMissingKeysAndStillPlays) {
  ASSERT_NE(Load("20", "60", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(PilotUntil([this] { return Levels()->currentLevel == 1; }, 15));
  EXPECT_EQ(Cash(), 0);
}

}  // namespace
