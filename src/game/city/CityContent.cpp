#include "game/city/CityContent.h"

#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/city/WeatherPopUpController.h"

namespace game {

void RegisterCityContent() {
  engine::SceneManager::Register(CityScene::kRomeScene, [](engine::Scene&) {
    CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId)->CountryCode =
        CityScene::kRomeCountryCode;
  });
  engine::SceneManager::Register(WeatherPopUpController::kSceneName,
                                 [](engine::Scene&) { WeatherPopUpController::BuildScene(); });
}

}  // namespace game
