#include "game/city/CityContent.h"

#include "engine/SceneManager.h"
#include "game/city/CityScene.h"

namespace game {

void RegisterCityContent() {
  engine::SceneManager::Register(CityScene::kRomeScene, [](engine::Scene&) {
    CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId);
  });
}

}  // namespace game
