#pragma once
// The souvenirs of one city, with the city's and its country's names.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "game/activities/Souvenir.h"

namespace game {

class SouvenirItem {
 public:
  // Where the flags are, and how each is named before its country.
  static constexpr const char* kFlagFolder = "PopUp/Flags/";
  static constexpr const char* kFlagPrefix = "Flag_";

  int32_t cityId = 0;
  std::string cityName;
  std::string countryName;
  std::vector<Souvenir> souvenirs;

  SouvenirItem(int32_t cityId, std::string cityName, std::string countryName);

  void addSouvenir(const Souvenir& souvenir);
  // The first souvenir of that id; null when there is none.
  const Souvenir* getSouvenir(int32_t souvenirId) const;
  int32_t getSouvenirClaimedCount() const;
  const std::string& getCityName() const { return cityName; }
  // "Flag_" + the country among the flags; null without one.
  std::shared_ptr<engine::Sprite> getFlagImage() const;

  // Registers a flag for each country of the seeded world.
  static void RegisterFlags();
};

}  // namespace game
