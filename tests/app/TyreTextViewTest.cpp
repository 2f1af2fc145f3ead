// The tyre job as the text view shows it: the level, where the tyre is
// and what lies ahead of it, and `tap X Y` slamming the tyre down from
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
#include "game/minigames/action/tyre/TyreContent.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class TyreTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
    for (const auto& [key, value] : {std::pair{"job_id", "30"},
                                     {"user_job_id", "701"},
                                     {"salary_per_item", "20"},
                                     {"min_success_salary", "60"},
                                     {"job_level", "1"},
                                     {"job_name", "Tyre fitter"},
                                     {"description", "Bring the tyre home"}})
      game::ParameterPassing::PutParameter(key, value);
    engine::SceneManager::LoadScene(game::TyreScene::kSceneName);
    Frames(3);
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

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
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
