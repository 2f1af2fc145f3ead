// The rocket job as the text view shows it: the level, its targets and
// queue, which way the next rocket points, and `tap X Y` firing it from
// anywhere on the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/rocket/RocketContent.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class RocketTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
    for (const auto& [key, value] : {std::pair{"job_id", "24"},
                                     {"user_job_id", "601"},
                                     {"salary_per_item", "20"},
                                     {"min_success_salary", "150"},
                                     {"job_level", "1"},
                                     {"job_name", "Rocket engineer"},
                                     {"description", "Hit every target"}})
      game::ParameterPassing::PutParameter(key, value);
    engine::SceneManager::LoadScene(game::RocketScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::RocketGameController>();
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  std::string NumberOf(const std::string& start) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name.find(start) != std::string::npos ||
          (!list[i].states.empty() && list[i].states[0].find(start) != std::string::npos))
        return std::to_string(i + 1);
    ADD_FAILURE() << start << " is not listed\n" << out.str();
    return "0";
  }
  int Queued() const {
    auto* level = game_->activeLevelObject->GetComponent<game::RocketGameLevel>();
    return static_cast<int>(level->rockets.size());
  }

  game::RocketGameController* game_ = nullptr;
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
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
