/*
 * Collects one city's souvenirs and answers lookups and counts by scanning the list in insertion
 * order. Flags are registered under the same folder and prefix that the flag lookup searches, so a
 * lookup finds only what was registered beforehand.
 */
#include "game/items/SouvenirItem.h"

#include <algorithm>
#include <utility>

#include "engine/SceneManager.h"

namespace game {
namespace {

// The countries the backend names its cities by.
constexpr const char* kCountries[] = {"PT", "JP", "KE", "IT", "GR", "IS", "US"};

}  // namespace

SouvenirItem::SouvenirItem(int32_t cityId, std::string cityName, std::string countryName)
    : cityId(cityId), cityName(std::move(cityName)), countryName(std::move(countryName)) {}

void SouvenirItem::addSouvenir(const Souvenir& souvenir) { souvenirs.push_back(souvenir); }

const Souvenir* SouvenirItem::getSouvenir(int32_t souvenirId) const {
  const auto it = std::find_if(souvenirs.begin(), souvenirs.end(),
                               [souvenirId](const Souvenir& s) { return s.id == souvenirId; });
  // Points into the vector, so it must not be kept across an addSouvenir call, which may
  // reallocate.
  return it == souvenirs.end() ? nullptr : &*it;
}

int32_t SouvenirItem::getSouvenirClaimedCount() const {
  return static_cast<int32_t>(std::count_if(souvenirs.begin(), souvenirs.end(),
                                            [](const Souvenir& s) { return s.hasClaimed; }));
}

// The match is exact: countryName "PT" finds only a sprite named "Flag_PT", so the name must be
// the code, not a written-out country.
std::shared_ptr<engine::Sprite> SouvenirItem::getFlagImage() const {
  const std::string name = kFlagPrefix + countryName;
  for (const auto& sprite : engine::Resources::LoadAllSprites(kFlagFolder))
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

void SouvenirItem::RegisterFlags() {
  for (const char* country : kCountries) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(kFlagPrefix) + country;
    engine::Resources::RegisterSprite(std::string(kFlagFolder) + sprite->name, sprite);
  }
}

}  // namespace game
