/*
 * Holds the fixed table of cities, built once on first use, and finds an entry by scanning for an
 * exact scene name; entries are handed out from that one static vector, so a found pointer stays
 * valid afterwards.
 */
#include "game/city/CityScenes.h"

#include "game/city/CityScene.h"

namespace game {

const std::vector<CityScenes::Entry>& CityScenes::All() {
  static const std::vector<Entry> cities = {
      {CityScene::kRomeScene, CityScene::kRomeCityId, CityScene::kRomeCountryCode,
       "RomeTouristCenter"},
      {"Lisbon", 1, "351", "LisbonTouristCenter"},
      {"Kyoto", 2, "81", "KyotoTouristCenter"},
      {"Mombasa", 3, "254", "MombasaTouristCenter"},
      {"Athens", 7, "30", "AthensTouristCenter"},
      {"Washington", 34, "1", "WashingtonTouristCenter"},
      {"New York", 88, "1", "NewYorkTouristCenter"},
  };
  return cities;
}

const CityScenes::Entry* CityScenes::Find(const std::string& sceneName) {
  for (const Entry& e : All())
    if (sceneName == e.sceneName) return &e;
  return nullptr;
}

}  // namespace game
