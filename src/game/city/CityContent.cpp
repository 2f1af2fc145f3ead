/*
 * Connects the city to the rest of the game by filling in callbacks and scene builders; no city
 * object is made until one of them runs. RegisterCityContent sets the hooks of the currency, popup
 * and button code, then registers a builder for each city scene and for two popup scenes. The
 * callbacks look up the current city objects when they are called, so they can be registered
 * before a city exists and do nothing, or report not ready, without one.
 */
#include "game/city/CityContent.h"

#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityMusic.h"
#include "game/city/CityPinchController.h"
#include "game/city/CityScene.h"
#include "game/city/CityScenes.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/city/PinPointManager.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/WeatherPopUpController.h"
#include "game/common/Player.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

// Null both when no city is loaded and when the city has no tutorial, so callers need a single
// test.
TutorialScript* CityGuide() {
  CityController* city = CityController::Instance();
  return city ? city->Tutorial.get() : nullptr;
}

// The economy's record and display reach the city's places, guide and
// start-up through these.
void RegisterCurrencyHooks() {
  CurrencyManager::Hooks& currency = CurrencyManager::hooks();
  currency.startCityPlaces = [](CurrencyManager& display) {
    // An existing registry is kept, so calling the hook again in the same city does not start the
    // places a second time.
    if (!PinPointManager::Instance()) PinPointManager::Init(Player::Data().currentCityId, &display);
  };
  // Every star claimed: the travel center calls the player on, and nothing
  // is left to hold the tutorial's steps back.
  currency.showClaimedStars = [](int32_t claimed) {
    if (!PinPointManager::Instance()) return;
    PinPointScript* travelCenter = PinPointManager::GetPinpoint(PinPointTypes::TRAVEL_CENTER);
    // Exactly 5 highlights the travel center and frees the tutorial steps; with 4 claimed, or any
    // other count, the highlight is stopped instead. The guide is handled apart from the place, so
    // the steps are freed even where the travel center is missing.
    if (claimed == 5) {
      if (travelCenter) travelCenter->HighlightPinPoint();
      if (TutorialScript* guide = CityGuide()) guide->EnableAllSteps();
    } else if (travelCenter) {
      travelCenter->StopHighlight(false);
    }
  };
  currency.cityGuide = CityGuide;
  currency.cityReadyForHud = [] {
    const CityController* city = CityController::Instance();
    // The HUD has to wait for both: SlowStart must have set initiated, and no sight cinematic may
    // be pending.
    return city && city->initiated && !SightPinPointScript::PendingCinematic();
  };
}

// The economy's popups and the menu's buttons reach the city's guide,
// music and day-only items through these.
void RegisterMenuHooks() {
  BuyEnergyPopup::hooks().cityGuide = CityGuide;
  // Over a quiz the city's music goes quiet, street noise and all.
  BuyBoostersPopup::hooks().silenceCityMusic = [] {
    if (CityMusic* music = engine::FindObjectOfType<CityMusic>()) {
      music->StopTuneUpAndSilence();
      if (music->NoiceSource) music->NoiceSource->Stop();
      // Puts the music object found by the search into the instance slot, the place from which a
      // later lookup through that slot takes it.
      engine::InstanceSlot<CityMusic>() = music;
    }
  };
  OpenPopupButton::hooks().tapRefused = [](engine::GameObject& button) {
    auto* item = button.GetComponent<CityMenuItem>();
    if (!item || !item->OnlyDay) return false;
    // Returning true swallows the tap. A day-only item with energy 0 is refused by day, and with
    // energy 3 it is refused at night; with energy 3 by day the tap goes through. Buttons without
    // the component, or not limited to the day, are let through above.
    if (CurrencyManager::Energy() >= 1 && Player::Data().timeStatus != DayTime::Night) return false;
    item->RefreshDayState();
    return true;
  };
}

}  // namespace

void RegisterCityContent() {
  RegisterCurrencyHooks();
  RegisterMenuHooks();
  PopupsManager::Listeners& popups = PopupsManager::Hooks();
  popups.defaultZoom = [] {
    if (auto* pinch = CityPinchController::Instance()) pinch->DefaultZoom();
  };
  popups.musicDown = [](bool silence) {
    if (CityMusic* music = CityMusic::Instance()) {
      if (silence)
        music->Silence();
      else
        music->TuneDown();
    }
  };
  popups.musicUp = [] {
    if (CityMusic* music = CityMusic::Instance()) music->TuneUp();
  };
  popups.refreshFireworks = [] {
    if (auto* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  };
  // The entry is captured by value because the builder runs long after this loop has ended. The
  // country code is set on the built city directly after Build, ready for the controller's Start,
  // which copies it into the shared state.
  for (const CityScenes::Entry& city : CityScenes::All())
    engine::SceneManager::Register(city.sceneName, [city](engine::Scene&) {
      CityScene::Build(city.sceneName, city.cityId)->CountryCode = city.countryCode;
    });
  engine::SceneManager::Register(WeatherPopUpController::kSceneName,
                                 [](engine::Scene&) { WeatherPopUpController::BuildScene(); });
  engine::SceneManager::Register(DailyRewardsPopup::kPopupName,
                                 [](engine::Scene&) { DailyRewardsPopup::BuildScene(); });
}

}  // namespace game
