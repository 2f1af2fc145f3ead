/*
 * Adds up engine time into a total kept in the preferences and sends one event once that total
 * passes 180 minutes, after which a stored flag ends the measuring in later sessions too.
 */
#include "game/economy/PlayTime.h"

#include <cmath>
#include <cstdint>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/services/OrvexSingular.h"

namespace game {

void PlayTime::MeasurePlaytime() {
  if (loggedSessionLength || engine::Time::frameCount() % kPlaytimeFrames != 0) return;
  if (engine::PlayerPrefs::GetInt(kLoggedSessionLengthPref) == 1) {
    loggedSessionLength = true;
    return;
  }
  // A total of zero means nothing has been loaded yet, so the stored seconds are read first.
  if (totalTimePlayed == 0)
    totalTimePlayed = static_cast<float>(engine::PlayerPrefs::GetInt(kPlaytimePref));
  const auto now = static_cast<float>(engine::Time::time());
  totalTimePlayed += now - lastMeassure;
  // Stored in whole seconds, halves to even.
  engine::PlayerPrefs::SetInt(kPlaytimePref, static_cast<int32_t>(std::nearbyint(totalTimePlayed)));
  lastMeassure = now;
  if (totalTimePlayed / 60 > kSessionLengthMinutes) {
    loggedSessionLength = true;
    engine::PlayerPrefs::SetInt(kLoggedSessionLengthPref, 1);
    OrvexSingular::LogEvent(kSessionLengthEvent);
  }
}

}  // namespace game
