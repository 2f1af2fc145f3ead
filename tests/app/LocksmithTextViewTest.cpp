// The locksmith job as the text view shows it: the dot and the pin on the
// lock, `look` showing the dot green while it overlaps the pin, and
// `tap X Y` picking the lock then and missing otherwise.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/locksmith/LocksmithContent.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class LocksmithTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
    for (const auto& [key, value] : {std::pair{"job_id", "31"},
                                     {"user_job_id", "801"},
                                     {"salary_per_item", "10"},
                                     {"min_success_salary", "60"},
                                     {"job_level", "1"},
                                     {"job_name", "Locksmith"},
                                     {"description", "Pick every pin"}})
      game::ParameterPassing::PutParameter(key, value);
    engine::SceneManager::LoadScene(game::LocksmithScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::LocksmithController>();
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
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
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
