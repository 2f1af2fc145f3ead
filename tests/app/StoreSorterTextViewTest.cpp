// The store sorter job played by typed commands: its intro and start, the
// containers and the groceries on the band with where they are, a grocery
// dragged from its number onto its container, another dragged between
// world points, a thing of the kind Other dropped into a container for
// nothing, and time running out into the end popup.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/storesorter/StoreSorterContainer.h"
#include "game/minigames/action/storesorter/StoreSorterContent.h"
#include "game/minigames/action/storesorter/StoreSorterController.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

class StoreSorterTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    // Five per item against a minimum of 200 means the two paid groceries below earn 10, too
    // little for the diploma.
    LoadJob(game::StoreSorterScene::kSceneName, {.jobId = "28",
                                                 .userJobId = "701",
                                                 .salaryPerItem = "5",
                                                 .minSuccessSalary = "200",
                                                 .name = "Shelf stocker",
                                                 .description = "Sort the groceries"});
    // The lookup follows the load because the controller belongs to the loaded scene. It stays
    // null if none is found, which the test asserts against before using Cash().
    game_ = engine::FindObjectOfType<game::StoreSorterController>();
  }
  // The listed object whose line holds that, or none.
  const trekvale::Tappable* Listed(const std::string& state, std::string* number) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      // Rebuilds the name with each state in brackets, so a search can match a name, part of a
      // state or a whole one such as "(starts the game)". The number is left untouched when
      // nothing matches.
      std::string line = list[i].name;
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(state) == std::string::npos) continue;
      *number = std::to_string(i + 1);
      return &list[i];
    }
    return nullptr;
  }
  // Waits a tenth of a second at a time until the screen lists such an
  // object in the middle of the band.
  const trekvale::Tappable* WaitFor(const std::string& state, std::string* number) {
    // At most 200 steps of 0.1 s, about 20 s of game time. Listed returns the first match, so a
    // later match already in the middle is not considered while the first is outside it. An x of
    // -1.2 is accepted, 1.0 is not.
    for (int i = 0; i < 200; ++i) {
      Screen();
      const trekvale::Tappable* found = Listed(state, number);
      if (found && found->object && found->object->transform()->position().x < 1 &&
          found->object->transform()->position().x > -1.5f)
        return found;
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no " << state << " came\n" << out.str();
    return nullptr;
  }
  // A container that cannot be found gives the origin, so the drag would miss its target and the
  // cash check would fail.
  static engine::Vector3 Where(const char* container) {
    engine::GameObject* go = engine::GameObject::Find(container);
    return go ? go->transform()->position() : engine::Vector3{0, 0, 0};
  }
  int Cash() const { return game_->CashCounter->CashAmount; }

  game::StoreSorterController* game_ = nullptr;
};

TEST_F(StoreSorterTextViewTest, GroceriesAreDraggedOntoTheirContainersByNumberOrWorldPoints) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Shelf stocker; Sort the groceries; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nStore sorter: containers SalladContainer at (-2.1, -2.6), "
                        "CandyContainer at (-0.7, -2.6), MeatContainer at (0.7, -2.6), "
                        "BreadContainer at (2.1, -2.6); the band is stopped\n"
                        "On the band: nothing\n"),
            std::string::npos)
      << screen;

  std::string number;
  // The start button is found by its described state, so the test does not depend on its name or
  // number.
  ASSERT_NE(Listed("(starts the game)", &number), nullptr) << screen;
  commands.Run(number);
  commands.Run("wait 6");
  screen = Screen();
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("; the band runs at [0-9.]+; drag each grocery onto the container of "
                         "its kind \\(drag X1 Y1 X2 Y2, or drag N DX DY from its number\\); let "
                         "other things ride past\n")))
      << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nOn the band: [A-Za-z]+ \\((salad|candy|"
                                                   "meat|bread|other)\\) at \\(")))
      << screen;

  // From its number, by the distance to its container.
  const trekvale::Tappable* grocery = WaitFor(": drag it onto ", &number);
  ASSERT_NE(grocery, nullptr);
  const std::string& state = grocery->states.front();
  // The state names the target object: ": drag it onto MeatContainer" yields "MeatContainer", the
  // 5 being the length of "onto ". That name is then looked up in the scene.
  const std::string into = state.substr(state.find("onto ") + 5);
  const engine::Vector3 from = grocery->object->transform()->position();
  const engine::Vector3 to = Where(into.c_str());
  std::ostringstream drag;
  // A drag from a number takes a distance, not a destination. A grocery at (0.5, -1) bound for
  // (0.7, -2.6) needs 0.2 and -1.6.
  drag << "drag " << number << ' ' << to.x - from.x << ' ' << to.y - from.y;
  commands.Run(drag.str());
  EXPECT_EQ(Cash(), 5) << state;
  screen = Screen();
  EXPECT_NE(screen.find("; earned 5 (5 an item"), std::string::npos) << screen;

  // Between world points, from where the band line puts a grocery.
  const std::regex onBand(
      "([A-Za-z]+) \\((salad|candy|meat|bread)\\) at \\((-?[0-9.]+), "
      "(-?[0-9.]+)\\)");
  // Translates the kind printed on the band line into the name of the container object. The
  // pattern above leaves out "other", so each kind it captures has a row here.
  const char* containerOf[][2] = {{"salad", game::StoreSorterContainer::kSalladName},
                                  {"candy", game::StoreSorterContainer::kCandyName},
                                  {"meat", game::StoreSorterContainer::kMeatName},
                                  {"bread", game::StoreSorterContainer::kBreadName}};
  std::string line;
  // Waits until a grocery of a paid kind is in the middle of the band, then stops as soon as a
  // command has been built.
  for (int i = 0; i < 200 && line.empty(); ++i) {
    commands.Run("wait 0.1");
    screen = Screen();
    // Groups 2, 3 and 4 are kind, x and y. The iterator reads from `screen`, which therefore must
    // not be reassigned inside this loop.
    for (std::sregex_iterator it(screen.begin(), screen.end(), onBand), end; it != end; ++it)
      if (std::stod((*it)[3]) < 1 && std::stod((*it)[3]) > -1.5) {
        for (const auto& row : containerOf)
          if ((*it)[2] == row[0]) {
            const engine::Vector3 at = Where(row[1]);
            std::ostringstream command;
            // Four numbers mean start and end points in the world, so the printed position is used
            // as it stands and no list number is needed.
            command << "drag " << (*it)[3] << ' ' << (*it)[4] << ' ' << at.x << ' ' << at.y;
            line = command.str();
          }
        break;
      }
  }
  ASSERT_FALSE(line.empty()) << screen;
  commands.Run(line);
  // The second grocery adds another 5 to the first.
  EXPECT_EQ(Cash(), 10) << line;

  // Something of no kind: into the bread container, for nothing.
  const trekvale::Tappable* other = WaitFor(": let it ride past", &number);
  ASSERT_NE(other, nullptr);
  const engine::Vector3 stray = other->object->transform()->position();
  const engine::Vector3 bread = Where(game::StoreSorterContainer::kBreadName);
  std::ostringstream wrong;
  wrong << "drag " << number << ' ' << bread.x - stray.x << ' ' << bread.y - stray.y;
  commands.Run(wrong.str());
  // Still 10: the stray thing was let go on the bread container, yet it neither earns nor costs
  // anything.
  EXPECT_EQ(Cash(), 10);

  ASSERT_TRUE(WaitForEndPopup("wait 80"));
  screen = Screen();
  // The total repeats the two paid drags, and 10 falls short of the 200 asked for.
  EXPECT_NE(screen.find("\nGame over: earned 10; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("; the band is stopped\n"), std::string::npos) << screen;
}

}  // namespace
