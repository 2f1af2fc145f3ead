// The tourist center in the text view: after an arrival the guide's
// bubbles read on a tap, the gift shop opens from its button and lists
// its goods and totals, and the way back says when it takes a tap.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterStorePopup.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TutorialScript.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

// Plays one arrival in a tourist center through typed commands and checks what the text view
// prints. The fixture registers a player, builds the camera rig with its raycast handler and
// attaches the game's describers; the test then builds the Athens scene, taps through the guide's
// bubbles and opens the gift shop. Screen() redraws the view, NumberOf() turns a piece of a listed
// line into the number to type, and TapUntil() joins the two and waits for the effect. NumberOf()
// does not redraw, so a fresh Screen() has to come before it.
class TouristCenterTextViewTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    game::FirebaseManager::EnsureCreated();
    game::PopupsManager::Instance();
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    trekvale::AddGameDescribers(view);
    Frames(1);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // Builds each line as the name, then texts in quotes, then states in parentheses, so a search
  // for "(opens the gift shop)" can match a state by the parentheses added here. The first match
  // wins, and index 0 gives "1". A miss fails the test without stopping it and returns "0", which
  // TapUntil() still types.
  std::string NumberOf(const std::string& part) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& t : list[i].texts) line += " \"" + t + "\"";
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(part) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << part << " is not listed\n" << out.str();
    return "0";
  }
  void TapUntil(const std::string& part, const std::function<bool()>& until) {
    RunFor(0.5);
    const std::string before = Screen();
    commands.Run(NumberOf(part));
    EXPECT_TRUE(RunUntil(until, 10)) << "after tapping " << part << " on\n" << before;
  }

  // The order matters: the view is built on this stream and the commands on that view, and members
  // are built in the order they are declared.
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(TouristCenterTextViewTest, TheGuideSpeaksThenTheShopAndTheWayBackAreThere) {
  game::Player::Data().currentCityId = 7;
  game::TouristCenterController::FromArrivingScene() = true;
  game::TouristCenterController::BuildScene("AthensTouristCenter", "Athens");
  auto bubble = [] { return engine::GameObject::Find(game::SpeechBubble::kObjectName) != nullptr; };
  ASSERT_TRUE(RunUntil(bubble, 5));
  std::string screen = Screen();
  EXPECT_NE(screen.find("Welcome to Athens!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(leaves the tourist center (in a moment))"), std::string::npos) << screen;
  // The first tap keeps a bubble up and changes its words, so the wait is for a label that begins
  // with "The Acropolis"; rfind with position 0 tests only the start.
  TapUntil("Welcome to Athens!", [] {
    engine::GameObject* b = engine::GameObject::Find(game::SpeechBubble::kObjectName);
    return b && b->GetComponent<game::SpeechBubble>()
                        ->Container->GetComponent<engine::TextLabel>()
                        ->text.rfind("The Acropolis", 0) == 0;
  });
  // The second tap ends the speech: the wait is for no bubble object to be found.
  TapUntil("The Acropolis", [&bubble] { return !bubble(); });

  TapUntil("(opens the gift shop)", [] {
    auto* shop = game::TouristCenterStorePopup::Instance();
    return shop && shop->rendered;
  });
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("Gift shop: coins "), std::string::npos) << screen;
  EXPECT_NE(screen.find("goods: item "), std::string::npos) << screen;
  EXPECT_NE(screen.find("(buys item "), std::string::npos) << screen;
}

}  // namespace
