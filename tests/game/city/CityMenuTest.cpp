// The city menu: the jobs button's switch from the wheel to the newspaper
// as the remote settings say, entries that fade in once their key is set,
// the day rule of day-only entries, and scene buttons that react once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/city/CityMenuSceneButton.h"
#include "game/city/CityScene.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/OpenPopupButton.h"
#include "platform/CloudServicesStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr const char* kCity = "Lisbon";

class CityMenuTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }
  void LoadCity() {
    engine::SceneManager::Register(kCity, [](engine::Scene&) { CityScene::Build(kCity, 1); });
    engine::SceneManager::LoadScene(kCity);
    Frames(2);
    ASSERT_NE(GameObject::Find(CityMenuItem::kMenuObject), nullptr);
  }
  // Sets the value as the remote service serves it and as the table holds
  // it now, so a fetch during the test keeps it.
  static void Remote(const char* key, std::optional<std::string> value) {
    FirebaseManager::EnsureCreated();
    auto& table = *FirebaseManager::RemoteConfig();
    auto& served = platform::CloudServicesStandIn::Current().remoteValues;
    std::erase_if(served, [key](const auto& kv) { return kv.first == key; });
    if (value) {
      table[key] = *value;
      served.emplace_back(key, *value);
    } else {
      table.erase(key);
    }
  }
  static GameObject* Jobs() { return GameObject::Find(CityMenuJobsButton::kObjectName); }
  static bool Looks(const char* look) {
    GameObject* o = GameObject::Find(look);
    return o && o->activeInHierarchy();
  }
  // An entry of the menu with its collider, made for the case.
  static CityMenuItem* Item(const std::string& name, const std::string& pref, bool onlyDay) {
    // Set up before it wakes, as scene data is.
    engine::BuildScope scope;
    GameObject* menu = GameObject::Find(CityMenuItem::kMenuObject);
    GameObject* o = GameObject::Create(name, menu ? menu->transform() : nullptr);
    o->AddComponent<engine::BoxCollider2D>();
    auto* item = o->AddComponent<CityMenuItem>();
    item->RequiresPlayerPref = pref;
    item->OnlyDay = onlyDay;
    return item;
  }
  static bool Tappable(CityMenuItem* item) {
    return item->GetComponent<engine::BoxCollider2D>()->enabled();
  }
  static float Alpha(CityMenuItem* item) { return item->GetComponent<AlphaScript>()->alpha; }
};

TEST_F(CityMenuTest, TheJobsButtonOpensTheNewspaperOnlyWhenTheRemoteSettingsSaySo) {
  const struct {
    const char* name;
    std::optional<std::string> value;
    bool newspaper;
  } cases[] = {
      {"newspaper", "newspaper", true},
      {"wheel", "wheel", false},
      {"missing", std::nullopt, false},
      {"letter case", "Newspaper", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Remote(FirebaseManager::kJobSearchType, c.value);
    LoadCity();
    Frames(2);
    auto* open = Jobs()->GetComponent<OpenPopupButton>();
    EXPECT_EQ(open->SceneToOpen,
              c.newspaper ? NewspaperPopup::kTemplatePath : JobsController::kSceneName);
    EXPECT_EQ(open->IsResourcePrefab, c.newspaper);
    EXPECT_EQ(Looks(CityMenuJobsButton::kNewspaperLook), c.newspaper);
    EXPECT_EQ(Looks(CityMenuJobsButton::kWheelLook), !c.newspaper);
  }
}

TEST_F(CityMenuTest, TheWheelSwitchesToTheNewspaperWithinASecondAndNeverBack) {
  Remote(FirebaseManager::kJobSearchType, "wheel");
  LoadCity();
  RunFor(3);
  EXPECT_TRUE(Looks(CityMenuJobsButton::kWheelLook));
  Remote(FirebaseManager::kJobSearchType, "newspaper");
  RunFor(1.1);
  EXPECT_TRUE(Looks(CityMenuJobsButton::kNewspaperLook));
  EXPECT_EQ(Jobs()->GetComponent<OpenPopupButton>()->SceneToOpen, NewspaperPopup::kTemplatePath);
  Remote(FirebaseManager::kJobSearchType, "wheel");
  RunFor(3);
  EXPECT_TRUE(Looks(CityMenuJobsButton::kNewspaperLook));
  EXPECT_FALSE(Looks(CityMenuJobsButton::kWheelLook));
}

TEST_F(CityMenuTest, AnEntryWaitsHiddenForItsKeyAndFadesInOnceItIsSet) {
  LoadCity();
  PlayerPrefs::SetInt("MENU_GLOBE", 0);
  CityMenuItem* item = Item("LateEntry", "MENU_GLOBE", false);
  CityMenuItem* debug = Item("DebugEntry", "NEVER_SET", false);
  debug->DebugShow = true;
  EXPECT_TRUE(item->hidden);
  EXPECT_EQ(Alpha(item), 0);
  EXPECT_FALSE(Tappable(item));
  RunFor(2);
  EXPECT_TRUE(item->hidden);
  EXPECT_FALSE(debug->hidden);
  EXPECT_TRUE(Tappable(debug));

  // Written during the scene, as the unlock set or a tutorial step does.
  PlayerPrefs::SetInt("MENU_GLOBE", 1);
  Frames(static_cast<int>(CityMenuItem::kCheckFrames) + 2);
  EXPECT_FALSE(item->hidden);
  EXPECT_TRUE(Tappable(item));
  EXPECT_LT(Alpha(item), 1);
  RunFor(CityMenuItem::kRevealSeconds + 0.1);
  EXPECT_EQ(Alpha(item), 1);
  EXPECT_FALSE(item->showing);
  // Shown for the rest of the scene.
  PlayerPrefs::SetInt("MENU_GLOBE", 0);
  RunFor(1);
  EXPECT_FALSE(item->hidden);
  EXPECT_TRUE(Tappable(item));
}

TEST_F(CityMenuTest, DayOnlyEntriesGreyAtNightOrWithoutEnergyUnlessEnergyComesWithTime) {
  const struct {
    const char* name;
    DayTime time;
    int64_t energy;
    const char* timeBased;
    bool tappable;
    float alpha;
  } cases[] = {
      {"day with energy", DayTime::Day, 5, "0", true, 1},
      {"night", DayTime::Night, 5, "0", false, CityMenuItem::kGreyedAlpha},
      {"no energy", DayTime::Day, 0, "0", false, CityMenuItem::kGreyedAlpha},
      {"night, energy by time", DayTime::Night, 0, "1", true, 1},
  };
  LoadCity();
  PlayerPrefs::SetInt("MENU_STORE", 1);
  CityMenuItem* keyed = Item("StoreEntry", "MENU_STORE", true);
  CityMenuItem* keyless = Item("KeylessEntry", "", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Remote(FirebaseManager::kTimeBasedEnergy, c.timeBased);
    // The currency record carries the day state; the case's comes after it.
    CurrencyManager::RenderCurrency(Json{{"energy", c.energy}});
    Player::Data().timeStatus = c.time;
    Frames(static_cast<int>(CityMenuItem::kCheckFrames) + 1);
    EXPECT_EQ(Tappable(keyed), c.tappable);
    EXPECT_FLOAT_EQ(Alpha(keyed), c.alpha);
    EXPECT_EQ(keyed->lastSeenEnergy, c.energy);
    // Without a key only a tap applies the rule.
    EXPECT_TRUE(Tappable(keyless));
  }
  keyless->RefreshDayState();
  EXPECT_TRUE(Tappable(keyless));
  Remote(FirebaseManager::kTimeBasedEnergy, "0");
  keyless->RefreshDayState();
  EXPECT_FALSE(Tappable(keyless));
  // Before the city knows day or night the rule changes nothing.
  CurrencyManager::RenderCurrency(Json{{"energy", 7}});
  Player::Data().timeStatus = DayTime::NONE;
  keyed->RefreshDayState();
  EXPECT_EQ(keyed->lastSeenEnergy, 0);
}

// A tap at night or without energy greys the jobs button, which has no
// key; it is tappable again within a check once the day or the energy is
// back.
TEST_F(CityMenuTest, AJobsButtonGreyedByATapComesBackWithTheDayOrTheEnergy) {
  const struct {
    const char* name;
    DayTime time;
    int64_t energy;
  } cases[] = {{"no energy by day", DayTime::Day, 0}, {"night", DayTime::Night, 5}};
  Remote(FirebaseManager::kTimeBasedEnergy, "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCity();
    auto* jobs = Jobs()->GetComponent<CityMenuItem>();
    CurrencyManager::RenderCurrency(Json{{"energy", c.energy}});
    Player::Data().timeStatus = c.time;
    Jobs()->SendMessage("Clicked");
    ASSERT_FALSE(Tappable(jobs));
    CurrencyManager::RenderCurrency(Json{{"energy", 5}});
    Player::Data().timeStatus = DayTime::Day;
    Frames(static_cast<int>(CityMenuItem::kCheckFrames));
    EXPECT_TRUE(Tappable(jobs));
    EXPECT_FLOAT_EQ(Alpha(jobs), 1);
  }
}

TEST_F(CityMenuTest, ASceneButtonReactsToItsFirstTapOnly) {
  int loads = 0;
  engine::SceneManager::Register("MenuTarget", [&loads](engine::Scene&) {
    ++loads;
    GameObject::Create("MenuTargetRoot");
  });
  auto* button = GameObject::Create("SceneButton")->AddComponent<CityMenuSceneButton>();
  button->SceneName = "MenuTarget";
  button->Fast = true;
  button->gameObject()->SendMessage("Clicked");
  button->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("MenuTargetRoot") != nullptr; }, 10));
  RunFor(2);
  EXPECT_EQ(loads, 1);
}

}  // namespace
