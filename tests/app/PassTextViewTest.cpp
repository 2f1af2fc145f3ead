// The season pass on the text view: the HUD button says it starts the
// season, then its time left; the open pass heads the screen with its
// tokens, the tiers with track, reward and state, and numbers the claims.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/city/CityScene.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/events/TrekvalePassPopup.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

namespace {

// Drives the season pass through its unstarted, running and opened states and reads each one back
// as text. The fixture loads a player record from scripted server replies, then builds a HUD with
// a pass button in it. The test starts the season, writes tokens and claimed tiers straight into
// the loaded record, and opens the popup. The screen text thus depends on the record, the world
// clock and the frames run after each change.
constexpr int64_t kNow = 1'700'000'000;

class PassTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    GiveDevice();
    game::RegisterGameContent();
    world().clock().Set(kNow, 0);
    game::FirebaseManager::EnsureCreated();
    game::CurrencyManager::SetTrekvaleDay(10);
    game::Player::Data().timeStatus = game::DayTime::Day;
    // The reply has to be in place before UserDataManager::Init, which loads the record from it.
    // ExpiresAt 0 with no tokens is the pass before its season has started, the state the first
    // check expects.
    server().Handle("get_user_additional_info.php", [](const backend::ScriptCall&) {
      return backend::Reply::Text(
          R"({"success":true,"code":0,"data":{"Pass":{"Season":1,"ExpiresAt":0,"Tokens":0}}})",
          backend::kJsonType);
    });
    Answer("set_user_additional_info.php", R"({"success":true,"code":0})");
    game::UserDataManager::Init();
    // A fatal failure in SetUp keeps the test body from running, so the body can use the loaded
    // record without checking it again.
    ASSERT_TRUE(RunUntil([] { return game::UserDataManager::Initialized(); }, 30));
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<game::CityHUD>();
    hud->Show();
    auto* slot = engine::GameObject::Create(game::CityScene::kPassObject, hud->transform());
    auto* element = slot->AddComponent<game::CityHUDElement>();
    element->SceneToOpen = game::TrekvalePassPopup::kSceneName;
    element->VisiblePosition = {-1.3f, 0, 0};
    game::CityScene::hooks().buildPassButton(slot);
    RunFor(1.5);
  }
  // Each call builds a new view over its own stream, so the text returned is one showing of the
  // present state, with nothing left from earlier calls.
  static std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
};

TEST_F(PassTextViewTest, TheButtonStartsTheSeasonAndThePassShowsItsTiersAndClaims) {
  EXPECT_NE(Screen().find("season pass: starts the season and opens TrekvalePassPopup"),
            std::string::npos)
      << Screen();

  ASSERT_TRUE(game::TrekvalePassManager::Instance()->StartPass());
  game::UserDataManager::GetPassData()->Tokens = 250;
  game::UserDataManager::GetPassData()->ClaimedTiers = std::vector<int>{1};
  // One hour after the start the button should read 29d 23h, an hour short of thirty days.
  world().clock().Set(kNow + 3600, 0);
  RunFor(1);
  const std::string hud = Screen();
  EXPECT_NE(hud.find("season pass: 29d 23h left"), std::string::npos) << hud;

  game::PopupsManager::Instance()->ShowPopup(game::TrekvalePassPopup::kSceneName);
  // The popup can be found before its tiers are filled, so the wait asks for both; the null test
  // covers the frames before it exists.
  ASSERT_TRUE(RunUntil(
      [] {
        auto* p = engine::FindObjectOfType<game::TrekvalePassPopup>();
        return p && !p->Tiers.empty();
      },
      10));
  RunFor(1.5);
  const std::string screen = Screen();
  // The text is matched from "h left" on, which leaves the exact time open. With 250 tokens, tier
  // 2 at 200 is passed and tier 3 needs 300, so 50 of the 100 between them are done.
  EXPECT_NE(screen.find("h left, 250 tokens, next tier 3 at 300 tokens (50/100)"),
            std::string::npos)
      << screen;
  // One tier for each state: 1 is in ClaimedTiers, 2 is covered by the 250 tokens but not claimed,
  // and 3 is still out of reach.
  EXPECT_NE(screen.find("Tiers 1-10: 1 F coins 1000 claimed, 2 F coins 2000 reached, 3 D coins "
                        "3000 locked"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("ClaimTierButton (claims tier 2: coins 2000)"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("claims tier 3"), std::string::npos) << "a locked tier offers no claim";
}

}  // namespace
