// A language chosen in the settings is kept by the backend and reloads the
// city, whose HUD then reads in that language.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/TextLabel.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/TrekvaleDayMarker.h"
#include "game/common/Player.h"
#include "game/services/LanguageSettings.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"
#include "game/startup/BuiltInTexts.h"
#include "game/startup/LocalisationSourceLoader.h"
#include "game/ui/ListScrollScript.h"

namespace {

using engine::GameObject;
using testing_support::CityArrival;

// Switches a running city to German through the settings popup and follows the choice into the
// player data, the backend call and the rebuilt city. SetUp loads the texts before any city is
// entered, and Click and Choose then press buttons by sending "Clicked" to scene objects. Slow
// steps are awaited with RunUntil, for at most this limit.
constexpr double kLimit = 30;

class LanguageSwitchTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    CityEntry::SetUp();
    ASSERT_FALSE(GiveDevice().empty());
    // The texts as the program has them: its own, then the bundle's.
    game::AddBuiltInTexts();
    game::LocalisationSourceLoader::Load(BaseUrl() + "bundles/");
    // Loading goes on after Load returns; the log line is the sign that the texts are in.
    ASSERT_TRUE(RunUntil(
        [&] { return Logged(engine::LogLevel::Info, game::LocalisationSourceLoader::kLoadedLog); },
        kLimit));
  }

  void Click(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SendMessage("Clicked");
  }
  // Gives an empty text while there is no marker or label, so a comparison fails instead of
  // crashing.
  static std::string DayWord() {
    auto* marker = engine::FindObjectOfType<game::TrekvaleDayMarker>();
    return marker && marker->DayText ? marker->DayText->text : "";
  }
  // Picks the row of that code in the open list and closes the list.
  void Choose(const std::string& code) {
    auto* list = engine::FindObjectOfType<game::SettingsLanguagePopup>(true);
    ASSERT_NE(list, nullptr);
    // The rows are read only once the list's scroller is enabled.
    ASSERT_TRUE(RunUntil([&] { return list->Scroller && list->Scroller->enabled(); }, kLimit));
    game::SettingsLanguageItem* row = nullptr;
    for (const auto& item : list->SelectListItems)
      if (item->LanguageCode == code) row = item.get();
    ASSERT_NE(row, nullptr) << code;
    row->SendMessage("Clicked");
    RunFor(3);
    Click("LanguageCloseButton");
  }
};

TEST_F(LanguageSwitchTest, GermanChosenInTheSettingsReloadsTheCityInGerman) {
  EnterCity(CityArrival::FromStartScreen);
  EXPECT_EQ(DayWord(), "Day");
  // Held as a Ref, which turns false when the old city is destroyed; a plain pointer could not
  // tell.
  const engine::Ref<game::CityController> before(game::CityController::Instance());

  Click(game::CityScene::kSettingsObject);
  ASSERT_TRUE(
      RunUntil([] { return engine::FindObjectOfType<game::SettingsPopup>() != nullptr; }, kLimit));
  RunFor(1);
  Click("LanguageRow");
  Choose("de");
  EXPECT_EQ(game::Player::Data().language, "de");

  // A new city, built in German.
  ASSERT_TRUE(RunUntil(
      [&] {
        auto* city = game::CityController::Instance();
        // Without the check on the old city, its own initiated flag could end the wait before the
        // reload.
        return !before && city && city->initiated;
      },
      kLimit));
  RunFor(2);
  // The backend receives the full locale "de_DE", while the player data and the texts use "de".
  EXPECT_EQ(Calls(game::LanguageSettings::kScript).at(0).Field("nl"), "de_DE");
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguageCode(), "de");
  EXPECT_EQ(DayWord(), "Tag");
}

}  // namespace
