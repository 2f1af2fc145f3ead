// The backpack's résumé view and the level popup on the text view: the
// résumé's total, order and tiles with the sort buttons, and the level's
// texts with its reward.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/items/BackpackController.h"
#include "game/jobs/ResumePopup.h"
#include "game/passport/LevelUpPopup.h"
#include "game/ui/PopupsManager.h"

namespace {

// Gives canned replies to the game's scripts, opens a popup through PopupsManager, runs the game
// until that popup is ready, then prints the world through a TextView and searches the text for
// exact phrases. The fixture supplies the device, the camera rig and the translated term behind
// the résumé's total. Each test calls Answer before showing its popup and Screen only after its
// waits.
class BackpackResumeTextViewTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    // The placeholders take the diplomas earned and the jobs listed: one success among two jobs
    // reads "1 of 2 diplomas".
    src.SetTranslation(game::ResumePopup::kTotalTerm, "en", "[0] of [1] diplomas");
    // The move gives the source away, so its language and translation must be set before this.
    engine::LocalizationManager::AddSource(std::move(src));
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

TEST_F(BackpackResumeTextViewTest, TheResumeViewTellsItsTotalOrderTilesAndSortButtons) {
  Answer(game::BackpackController::kBackpackScript,
         R"({"success":true,"code":0,"data":{"backpack":{"owned_items_size":"0","size":"6",)"
         R"("image_url":""},"items":[]}})");
  // Porter's success, crown and user_job_id give "diploma, crown, opens the job"; Baker has zeros
  // and no user_job_id, and reads "not played".
  Answer(game::ResumePopup::kResumeScript,
         R"({"success":true,"code":0,"data":{"jobs":[)"
         R"({"id":1,"name":"Porter","job_level":1,"success":"1","has_crown":"1","user_job_id":11},)"
         R"({"id":3,"name":"Baker","job_level":1,"success":"0","has_crown":"0"}]}})");
  RunFor(0.5);
  game::PopupsManager::Instance()->ShowPopup(game::BackpackController::kSceneName, true, false,
                                             false, true);
  // The controller can still be null while the popup opens, so each poll checks it before reading
  // loadingItems.
  ASSERT_TRUE(RunUntil([] {
    auto* pack = game::BackpackController::Instance();
    return pack && !pack->loadingItems;
  }));
  game::BackpackController* pack = game::BackpackController::Instance();
  pack->EnableResume();
  // An ended load alone would not show that tiles were built, so both are awaited.
  ASSERT_TRUE(RunUntil([&] { return !pack->loadingJobs && !pack->JobTiles().empty(); }));
  RunFor(0.5);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Résumé: 1 of 2 diplomas, by diplomas, 2 tiles"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Porter (level 1): diploma, crown, opens the job"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Baker (level 1): not played"), std::string::npos) << screen;
  EXPECT_NE(screen.find("sorts the résumé by diplomas, shown"), std::string::npos) << screen;
  EXPECT_NE(screen.find("sorts the résumé by crowns"), std::string::npos) << screen;
}

TEST_F(BackpackResumeTextViewTest, TheLevelPopupTellsItsLevelTextsAndReward) {
  // The reward packs two amounts around a semicolon: "250;3" is told as 250 coins and 3 tickets.
  Answer(game::LevelUpPopup::kLevelUpScript,
         R"({"success":true,"code":0,"data":{"subtitle":"Seasoned guest",)"
         R"("unlocked_text":"Hotels","reward":"250;3"}})");
  RunFor(0.5);
  // The reply carries no level; the 3 in "Level 3" comes from this parameter, put in place before
  // the popup opens.
  game::ParameterPassing::PutParameter(game::LevelUpPopup::kLevelParameter, "3");
  game::PopupsManager::Instance()->ShowPopup(game::LevelUpPopup::kPopupName);
  ASSERT_TRUE(RunUntil([] {
    auto* popup = engine::FindObjectOfType<game::LevelUpPopup>();
    return popup && popup->Content->activeSelf();
  }));
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Level 3: Seasoned guest. Hotels. Reward: 250 coins and 3 tickets"),
            std::string::npos)
      << screen;
}

}  // namespace
