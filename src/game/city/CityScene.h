#pragma once
// The objects every city scene starts with, shared by the city scenes the
// game registers: the camera rig, the city's driver on the scene's root,
// the city's places, the HUD with its currency buttons, the city's name,
// the settings button and its sliding elements (the Pad, the monthly
// rewards, the live event, the news and the early access, each behind its
// storage flag), the currency display with its bursts, the music, the
// pinch zoom and the fireworks.
#include <functional>
#include <string>

#include "engine/Transform.h"
#include "game/city/CityController.h"

namespace game {

class CityScene {
 public:
  // The start city, built into the app rather than fetched.
  static constexpr const char* kRomeScene = "Rome";
  static constexpr int kRomeCityId = CityController::kStartCityId;
  // Italy's calling code, which the job phone call dials first.
  static constexpr const char* kRomeCountryCode = "39";

  static constexpr const char* kHudObject = "CityHUD";
  static constexpr const char* kCityHandlerObject = "CityHandler";
  static constexpr const char* kCoinsObject = "Coins";
  static constexpr const char* kTicketsObject = "Tickets";
  static constexpr const char* kEnergyObject = "Energy";
  static constexpr const char* kIconObject = "Icon";
  static constexpr const char* kCountObject = "Count";
  static constexpr const char* kCityNameObject = "CityName";
  static constexpr const char* kSettingsObject = "CitySettingsButton";
  static constexpr const char* kDailyRewardsObject = "DailyRewardsButton";
  static constexpr const char* kSettingsPopup = "SettingsPopup";
  static constexpr const char* kMusicObject = "CityMusic";
  static constexpr const char* kMusicSourceObject = "Music";
  static constexpr const char* kNoiseSourceObject = "StreetNoise";
  static constexpr const char* kPinchObject = "CityPinchController";
  static constexpr const char* kFireworksObject = "CityFireworks";
  static constexpr const char* kCurrencyObject = "CurrencyManager";
  static constexpr const char* kCoinBurstObject = "CoinParticles";
  static constexpr const char* kTicketBurstObject = "TicketParticles";
  static constexpr const char* kEnergyBurstObject = "EnergyParticles";
  // The sliding HUD elements and what they open.
  static constexpr const char* kPadObject = "PadButton";
  static constexpr const char* kPadPopup = "Pad";
  static constexpr const char* kPadPref = "MENU_STARS";
  static constexpr const char* kPassportObject = "PassportButton";
  static constexpr const char* kPassportPopup = "PassportNew";
  static constexpr const char* kPassportPref = "MENU_PASSPORT";
  static constexpr const char* kMonthlyRewardsObject = "MonthlyRewardsButton";
  static constexpr const char* kMonthlyRewardsPopup = "MonthlyRewardsPopup";
  static constexpr const char* kMonthlyRewardsPref = "ALLOW_DAILY_REWARDS";
  static constexpr const char* kEventObject = "EventButton";
  static constexpr const char* kEventTimeObject = "TimeLeft";
  static constexpr const char* kNewsObject = "NewsButton";
  static constexpr const char* kNewsPopup = "NewspaperPopup";
  static constexpr const char* kQuestButtonObject = "QuestButton";
  static constexpr const char* kQuestPopup = "QuestPopup";
  static constexpr const char* kNewsPref = "NEWSPAPER_UNLOCKED";
  static constexpr const char* kEarlyAccessObject = "EarlyAccessButton";
  static constexpr const char* kPassObject = "PassButton";
  static constexpr const char* kPassPopup = "TrekvalePassPopup";
  // The day track of a city is named after its scene.
  static constexpr const char* kDayTrackSuffix = " day";

  // Where the city menu's entry `fromRight` places stand (0 the rightmost),
  // for entries that other areas add to the row.
  static engine::Vector3 MenuSlot(int fromRight);

  // Builds the city into the scene being loaded; returns its driver.
  static CityController* Build(const std::string& sceneName, int cityId);

  // The jobs', the travel's and the tutorial's parts of the city, filled in by their
  // registrations; without them the city is built without them.
  struct Hooks {
    // The resume's menu button under the city's root.
    std::function<void(engine::GameObject* root)> buildResumeButton;
    // The older newspaper's in-scene twin, made once for the run.
    std::function<void()> buildJobNews;
    // The travel ticket under the HUD.
    std::function<void(engine::Transform* hud)> buildDepartureTicket;
    // The season pass's button in the HUD's pass slot.
    std::function<void(engine::GameObject* slot)> buildPassButton;
    // The city's tutorial runner, once every object it may point at is
    // built; it sets the city's `Tutorial`.
    std::function<void(engine::GameObject* root, CityController* city)> buildTutorial;
  };
  static Hooks& hooks();
};

}  // namespace game
