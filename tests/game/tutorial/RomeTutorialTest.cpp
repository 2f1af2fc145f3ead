// The start city's introduction for a new player: the travel center's
// place, the Pad and the globe button stay hidden through the welcome and
// open, without a restart, at "LEAVE_ROME", which waits for the first job
// played; a player whose city has opened everything gets no introduction.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuItem.h"
#include "game/city/PinPointManager.h"
#include "game/tutorial/RomeTutorial.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 10;

class RomeTutorialTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    CityEntry::SetUp();
    server().accounts().SetClock([] { return kNoon; });
  }
  static std::string Progress(const char* key) {
    return std::to_string(
        PlayerPrefs::GetInt(std::string(key) + TutorialChainItem::kProgressSuffix));
  }
  static bool BubbleUp() { return GameObject::Find(SpeechBubble::kObjectName) != nullptr; }
  void Read() {
    GameObject* o = GameObject::Find(SpeechBubble::kObjectName);
    ASSERT_NE(o, nullptr);
    o->GetComponent<SpeechBubble>()->Clicked();
    Frames(2);
  }
  // What "LEAVE_ROME" opens, as the player sees it.
  static bool TravelCenterShown() {
    PinPointScript* place = PinPointManager::GetPinpoint(PinPointTypes::TRAVEL_CENTER);
    return place && place->IsShown();
  }
  static bool PadShown() {
    CityHUD* hud = CityHUD::Instance();
    return hud && hud->Pad && hud->Pad->IsVisible;
  }
  static bool GlobeShown() {
    GameObject* globe = GameObject::Find("GlobeButton");
    auto* item = globe ? globe->GetComponent<CityMenuItem>() : nullptr;
    return item && !item->hidden && !item->showing;
  }
  static bool AnyOpened() { return TravelCenterShown() || PadShown() || GlobeShown(); }
  static bool AllOpened() { return TravelCenterShown() && PadShown() && GlobeShown(); }
};

TEST_F(RomeTutorialTest, LeaveRomeOpensTheTravelCenterThePadAndTheGlobeAfterTheFirstJob) {
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  EnterCity(CityArrival::FromStartScreen);
  CityController* city = CityController::Instance();
  ASSERT_NE(city->Tutorial.get(), nullptr);

  // The welcome: two texts, the second pointing at the jobs button.
  ASSERT_TRUE(RunUntil(BubbleUp, kLimit));
  EXPECT_EQ(Progress(RomeTutorial::kWelcomeKey), "1");
  EXPECT_FALSE(AnyOpened());
  Read();
  ASSERT_TRUE(RunUntil(BubbleUp, kLimit));
  EXPECT_EQ(Progress(RomeTutorial::kWelcomeKey), "2");
  ASSERT_EQ(city->Tutorial->TutorialHighlights.size(), 1u);
  EXPECT_EQ(city->Tutorial->TutorialHighlights[0]->gameObject()->name(), "JobsButton");
  Read();

  // No job played yet: the chain waits, and so do the places.
  city->Tutorial->Refresh();
  RunFor(2);
  EXPECT_FALSE(BubbleUp());
  EXPECT_EQ(Progress(RomeTutorial::kLeaveKey), "0");
  EXPECT_FALSE(AnyOpened());

  // The first job's result is in, and its popup has closed.
  PlayerPrefs::SetInt(RomeTutorial::kHasPlayedJobPref, 1);
  city->Tutorial->Refresh();
  ASSERT_TRUE(RunUntil(BubbleUp, kLimit));
  EXPECT_EQ(Progress(RomeTutorial::kLeaveKey), "1");
  EXPECT_TRUE(RunUntil(AllOpened, kLimit)) << TravelCenterShown() << PadShown() << GlobeShown();
  for (const char* flag : {"TRAVEL_CENTER_UNLOCKED", "MENU_STARS", "MENU_GLOBE"})
    EXPECT_EQ(PlayerPrefs::GetInt(flag), 1) << flag;
  Read();
  ASSERT_TRUE(RunUntil(BubbleUp, kLimit));
  EXPECT_EQ(Progress(RomeTutorial::kLeaveKey), "2");
  ASSERT_FALSE(city->Tutorial->TutorialHighlights.empty());
  EXPECT_EQ(city->Tutorial->TutorialHighlights.back()->gameObject()->name(), "TRAVEL_CENTER");
}

// A player who logged in finds the city opened and hears no introduction.
TEST_F(RomeTutorialTest, ALoggedInPlayerGetsNoIntroduction) {
  ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 40).empty());
  EnterCity(CityArrival::FromStartScreen);
  RunFor(3);
  EXPECT_FALSE(BubbleUp());
  EXPECT_EQ(Progress(RomeTutorial::kWelcomeKey), "0");
  EXPECT_TRUE(RunUntil(AllOpened, kLimit));
}

}  // namespace
