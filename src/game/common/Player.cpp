/*
 * Holds one session record in the current world's state and fills its language fields on first
 * access. The other functions reach the record through Data(), so it is filled before they read or
 * change it, and a write through the returned reference changes the session itself.
 */
#include "game/common/Player.h"

#include "engine/ContentBundles.h"
#include "engine/Localization.h"
#include "engine/World.h"

namespace game {
namespace {

struct PlayerSlot {
  PlayerRecord record;
  bool initialised = false;
};

// Screens wider than this take the high-definition variant first.
constexpr int kHdMinScreenWidth = 1100;

}  // namespace

PlayerRecord& Player::Data() {
  auto& slot = engine::World::Current().State<PlayerSlot>();
  if (!slot.initialised) {
    // Raised before the localisation calls, so a nested call to Data() would not fill the record a
    // second time.
    slot.initialised = true;
    slot.record.language = engine::LocalizationManager::CurrentLanguageCode();
    slot.record.languageLong = engine::LocalizationManager::CurrentLanguage();
  }
  return slot.record;
}

float Player::WeatherEnergyFactor() {
  const PlayerRecord& p = Data();
  // An item counts only against its own weather: in snow with a stored factor of 1.5, HasSunItem
  // alone still gives 1.5.
  switch (p.weather) {
    case WeatherTypes::Sun:
      return p.HasSunItem ? 1.0f : p.weatherEnergyFactor;
    case WeatherTypes::Rain:
      return p.HasRainItem ? 1.0f : p.weatherEnergyFactor;
    case WeatherTypes::Snow:
      return p.HasSnowItem ? 1.0f : p.weatherEnergyFactor;
    default:
      return p.weatherEnergyFactor;
  }
}

void Player::SetWeatherEnergyFactor(float factor) { Data().weatherEnergyFactor = factor; }

void Player::SetLanguage(const std::string& lang) {
  using engine::LocalizationManager;
  PlayerRecord& p = Data();
  p.languageLong = LocalizationManager::GetLanguageFromCode(lang, true);
  p.language = lang;

  // A width of exactly 1100 puts sd first; 1101 puts hd first.
  bool wide = engine::World::Current().device().screenWidth > kHdMinScreenWidth;
  engine::ContentBundles::SetActiveVariants(
      {wide ? "hd" : "sd", wide ? "sd" : "hd", "loc_" + lang});

  std::string name = LocalizationManager::GetSupportedLanguage(p.languageLong);
  // With either name empty the library call is skipped; the record and the variants are already
  // set by then.
  if (!p.languageLong.empty() && !name.empty())
    LocalizationManager::SetLanguageAndCode(name, lang, true);
}

}  // namespace game
