// The item popup and the bag button on the text view: the item's name and
// purchase line, the use button with its energy and the sell button with
// its price, numbered to be tapped; the bag button tells a full bag in red.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "game/common/CameraHandler.h"
#include "game/economy/Item.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackUpgradeController.h"
#include "game/ui/Popup.h"

namespace {

class ItemPopupTextViewTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    ASSERT_TRUE(LoadSeededTexts());
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    game::CameraHandler::BuildRig();
    Frames(1);
  }
  std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
};

TEST_F(ItemPopupTextViewTest, TellsTheItemAndWhatEachButtonDoes) {
  Answer(game::Item::kInfoScript,
         R"({"success":true,"data":{"name":"Energy drink","description":"Fresh.",)"
         R"("consumable":"1","consumable_energy":"50","sell_price":"10"}})");
  RunFor(0.5);
  game::BackpackItemPopUp::ShowBackpackItemPopup(5);
  ASSERT_TRUE(RunUntil(
      [] {
        auto* go = engine::GameObject::Find(game::BackpackItemPopUp::kSceneName);
        return go && go->GetComponent<game::Popup>()->AllowShow;
      },
      5));
  RunFor(1);
  const std::string screen = Screen();
  for (const char* line :
       {"\nItem: Energy drink\n", "\n  Fresh.\n", "use (+50 energy)", "sell for 10 coins"})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
}

TEST_F(ItemPopupTextViewTest, TellsAFullBagInRed) {
  auto* bag = game::BackpackUpgradeController::Build(engine::GameObject::Create("Bag"));
  bag->SetCurrentBackpack("", true, 6, 20, 20);
  Frames(2);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("bag 20/20 (full, in red), buy a bigger bag (item 6)"), std::string::npos)
      << screen;
}

}  // namespace
