#pragma once
// The player's total playtime, kept in the preferences and measured every
// kPlaytimeFrames frames by the city's currency display, and the one-off
// event at three hours.
namespace game {

struct PlayTime {
  // Playtime in whole seconds, despite its name, and the once-only flag of
  // the three-hour event.
  static constexpr const char* kPlaytimePref = "TOTAL_PLAYTIME_MIN";
  static constexpr const char* kLoggedSessionLengthPref = "LOGGED_SESSION_LENGTH";
  static constexpr const char* kSessionLengthEvent = "Session_Length_3h";
  static constexpr long kPlaytimeFrames = 60;
  static constexpr float kSessionLengthMinutes = 180;

  // The running total (seconds), the engine time of the last measurement,
  // and whether the three-hour event is done with.
  float totalTimePlayed = 0;
  float lastMeassure = 0;
  bool loggedSessionLength = false;

  // Adds the time since the last measurement on every kPlaytimeFrames-th
  // frame, until the three-hour event is sent.
  void MeasurePlaytime();
};

}  // namespace game
