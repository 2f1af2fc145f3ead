// The rocket game's rules on the scene's own levels: a level restarting
// when its rockets are spent, a multi-rocket costing at most one life, the
// best time of each level kept under "RocketGame" + its index, and a scene
// loaded without its job keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RocketGameSupport.h"
#include "engine/PlayerPrefs.h"
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class RocketRulesTest : public rocket_test::RocketGameTest {};

TEST_F(RocketRulesTest, ALevelWhoseRocketsAreSpentStartsOverWithAllItsRocketsAndTargets) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  RocketGameLevel* level = Level();
  ASSERT_EQ(Queued(), 3);
  ASSERT_EQ(level->targets.size(), 2u);

  // The first rocket, still pointing down as it was spawned, flies off;
  // a second press at once fires nothing, as the next is not ready yet.
  Press();
  EXPECT_EQ(Queued(), 2);
  Press();
  EXPECT_EQ(Queued(), 2);
  RunFor(1.6);
  EXPECT_EQ(Lives(), 4);

  GameObject* hit = level->targets[0];
  ASSERT_TRUE(FireAt(hit));
  RunFor(0.5);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_EQ(Lives(), 4) << "a hit costs nothing";

  ASSERT_TRUE(FireAway());
  RunFor(1.4);
  EXPECT_TRUE(level->gameObject()->activeSelf());
  // The last rocket's miss: a life, and the level goes for 2 s.
  RunFor(0.2);
  EXPECT_EQ(Lives(), 3);
  EXPECT_FALSE(level->gameObject()->activeSelf());
  RunFor(1.7);
  EXPECT_FALSE(level->gameObject()->activeSelf());
  ASSERT_TRUE(LevelUp());
  EXPECT_EQ(game_->currentLevel, 0);
  EXPECT_EQ(Queued(), 3);
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_EQ(Cash(), 0);
}

// The third level opens with a carrier of three parts, each 25° from the
// next. When it points up, targets are put on the lines of the parts a row
// names, and the others far off; the last part to miss costs the one life.
TEST_F(RocketRulesTest, AMultiRocketCostsOneLifeWhenItsLastPartMissesAndNoneWhenAllHit) {
  const struct {
    const char* what;
    std::vector<bool> onLine;  // per part, left to right
    int lives;
    bool cleared;
  } cases[] = {
      {"two hit, the third misses", {true, true, false}, 4, false},
      {"all three miss", {false, false, false}, 4, false},
      {"all three hit", {true, true, true}, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Load(), nullptr);
    game_->currentLevel = 2;
    ASSERT_TRUE(Begin());
    auto* carrier = dynamic_cast<RocketGameMultiRocket*>(First());
    ASSERT_NE(carrier, nullptr);
    const std::vector<engine::Ref<GameObject>> parts = carrier->childRockets;
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_TRUE(RunUntil([carrier] { return carrier->transform()->up().y > 0.95f; }, 10));
    std::vector<GameObject*> targets;
    for (const auto& t : Level()->targets) targets.push_back(t);
    ASSERT_EQ(targets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      engine::Transform* part = parts[i]->transform();
      const Vector3 at = c.onLine[i] ? part->position() + 3.5f * part->up()
                                     : Vector3{40 + 5 * static_cast<float>(i), 0, 0};
      targets[i]->transform()->set_position(at);
    }
    Press();
    EXPECT_EQ(Queued(), 3) << "the carrier left the queue";
    RunFor(1.6);
    EXPECT_EQ(Lives(), c.lives);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(targets[i]->activeSelf(), !c.onLine[i]) << i;
    if (c.cleared) {
      // The last level: the job ends, and there is no level to continue.
      ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
      EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
      EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
      EXPECT_FALSE(MiniGameEndedPopup::Instance()->OffersContinue());
    } else {
      RunFor(1);
      EXPECT_TRUE(Level() != nullptr) << "play goes on with the plain rockets";
      EXPECT_EQ(Queued(), 3);
    }
  }
}

TEST_F(RocketRulesTest, EachLevelsBestTimeIsKeptUnderRocketGameAndItsIndex) {
  const struct {
    const char* what;
    int level;
    std::optional<float> stored;
    bool faster;  // the run beats what was stored
  } cases[] = {
      {"a first clear of the first level", 0, std::nullopt, true},
      {"a first clear of the second level", 1, std::nullopt, true},
      {"a faster run", 0, 999.0f, true},
      {"a slower run", 0, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    if (c.stored)
      engine::PlayerPrefs::SetFloat(RocketGameHighscoreManager::Key(c.level), *c.stored);
    ASSERT_NE(Load(), nullptr);
    game_->currentLevel = c.level;
    ASSERT_TRUE(Begin());
    RocketGameHighscoreManager* best = RocketGameHighscoreManager::instance();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->highscoreText->text,
              c.stored ? (*c.stored == 999 ? "999.00" : "0.50") : "0.00");
    ASSERT_TRUE(ClearLevel());
    const float run = std::stof(best->currentLevelTime->text);
    EXPECT_GT(run, 0.5f);
    const std::string key = "RocketGame" + std::to_string(c.level);
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat(key), c.faster ? run : *c.stored, 0.02f);
    // No other level's key was written.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RocketGame" + std::to_string(1 - c.level)));
    // Past the best, the running time shows red; within it, green.
    EXPECT_EQ(best->currentLevelTime->color(), (c.stored && *c.stored > run)
                                                   ? engine::Color(0, 1, 0, 1)
                                                   : engine::Color(1, 0, 0, 1));
    // The next level starts its own clock.
    ASSERT_TRUE(LevelUp());
    EXPECT_EQ(best->highscoreText->text, "0.00");
  }
}

TEST_F(RocketRulesTest, WithoutItsJobKeysTheGameSaysSoAndPlaysForNothing) {
  ASSERT_NE(Load("20", "150", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game_->SalaryPerItem, 0);
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 0);
  ASSERT_TRUE(LevelUp());
  EXPECT_EQ(game_->currentLevel, 1);
}

}  // namespace
