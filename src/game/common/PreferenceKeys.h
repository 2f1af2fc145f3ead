#pragma once
// Preference keys and scene names that areas below their owner read. The
// owner inherits its set, so its own code keeps the names it always had.
namespace game {

// Owned by StartupScript.
struct StartupKeys {
  static constexpr const char* kSceneName = "SplashScene";
  static constexpr const char* kAccountRemovedScene = "AccountRemoved";
  static constexpr const char* kAccountRemovedPref = "ACCOUNT_REMOVED";
  static constexpr const char* kChangedSettingsPref = "CHANGED_SETTINGS";
  static constexpr const char* kSaveBatteryPref = "SAVE_BATTERY";
  static constexpr const char* kGraphicsQualityPref = "GRAPHICS_QUALITY";
};

// Owned by CityController.
struct CityKeys {
  static constexpr const char* kBlockIntroTutorialPref = "BLOCK_INTRO_TUTORIAL";
  static constexpr const char* kAllowDailyRewardsPref = "ALLOW_DAILY_REWARDS";
};

// Owned by MoviesManager, the cinema.
struct MoviesKeys {
  static constexpr const char* kFilmAvailablePref = "MOVIES_FILM_AVAILABLE";
};

// Owned by NewspaperPopup.
struct NewspaperKeys {
  static constexpr const char* kTemplatePath = "Newspaper";
};

// Owned by JobsController.
struct JobsKeys {
  static constexpr const char* kSceneName = "JobsPopup";
};

// Owned by Trekvale, the session.
struct TrekvaleKeys {
  static constexpr const char* kUidPref = "uid";
  static constexpr const char* kAppleConnectedPref = "AppleConnected";
  static constexpr const char* kJustLoggedInPref = "JUST_LOGGED_IN";
};

}  // namespace game
