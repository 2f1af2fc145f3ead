// The backpack on the text view: the bag's fill and upgrade, the four tabs
// with the shown one, and the shown tab's tiles in rows of four with name,
// amount and "new" mark; the tabs and tiles are numbered to be tapped.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BackpackDescribers.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CameraHandler.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/ui/PopupsManager.h"

namespace {

// Builds a bag of five souvenirs as a canned reply, opens the backpack popup and checks the text
// view's lines for the fill, the tabs, the tile rows and the things to tap. The seeded texts give
// the labels their words, so they are loaded with the world, before the popup is shown. The seen
// mark and the reply must also be in place by then.
class BackpackTextViewTest : public testing_support::GameTest {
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
  // Each call prints through a new view into its own stream, so the text holds this one screen and
  // nothing from earlier calls.
  std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
};

TEST_F(BackpackTextViewTest, TellsTheFillTheTabsAndTheRowsOfTheShownTab) {
  std::string items;
  // Item ids run from 41 to 45 and user item ids from 1 to 5. Only the second has amount 2, which
  // its tile shows as "x2".
  for (int i = 1; i <= 5; ++i)
    items += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(40 + i) +
             R"(,"user_item_id":)" + std::to_string(i) + R"(,"amount":)" + (i == 2 ? "2" : "1") +
             R"(,"item_type":"SOUVENIR","local_name":"Thing )" + std::to_string(i) + R"("})";
  // Seen already: no mark.
  engine::PlayerPrefs::SetInt(std::string(game::BackpackItem::kSeenPrefPrefix) + "43", 3);
  // A bag with 12 of 12 places taken and a next_item_id of 6 is told as full, with "a bigger bag
  // (item 6)" to tap.
  Answer(game::BackpackController::kBackpackScript,
         R"({"success":true,"data":{"backpack":{"owned_items_size":12,"size":12,)"
         R"("next_item_id":6},"items":[)" +
             items + "]}}");
  RunFor(0.5);
  game::PopupsManager::Instance()->ShowPopup(game::BackpackController::kSceneName, true, false,
                                             false, true);
  // Waits for the items to load and also for Masker to be active.
  ASSERT_TRUE(RunUntil(
      [] {
        auto* pack = game::BackpackController::Instance();
        return pack && !pack->loadingItems && pack->Masker->activeSelf();
      },
      5));
  RunFor(0.5);
  const std::string screen = Screen();
  // The newlines at both ends make each text match a whole line. Five tiles in rows of four leave
  // Thing 5 alone in row 2, and Thing 3 stands without "(new)" because its id, 43, was stored as
  // seen.
  for (const char* line : {"\nBackpack: 12/12, a bigger bag on offer\n",
                           "\nTabs: [Souvenirs] Consumables Gift shop Gear\n",
                           "\nrow 1: Thing 1 (new) | Thing 2 x2 (new) | Thing 3 | Thing 4 (new)\n",
                           "\nrow 2: Thing 5 (new)\n"})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  for (const char* tap :
       {"tab Consumables", "tab Souvenirs, shown", "Thing 2 x2 (new)", "a bigger bag (item 6)"})
    EXPECT_NE(screen.find(tap), std::string::npos) << tap << "\n" << screen;
}

}  // namespace
