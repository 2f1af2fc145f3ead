#include "game/city/CityContent.h"

#include "engine/SceneManager.h"
#include "game/city/CityMusic.h"
#include "game/city/CityPinchController.h"
#include "game/city/CityScene.h"
#include "game/city/WeatherPopUpController.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterCityContent() {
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
  engine::SceneManager::Register(CityScene::kRomeScene, [](engine::Scene&) {
    CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId)->CountryCode =
        CityScene::kRomeCountryCode;
  });
  engine::SceneManager::Register(WeatherPopUpController::kSceneName,
                                 [](engine::Scene&) { WeatherPopUpController::BuildScene(); });
}

}  // namespace game
