#pragma once
// The app-wide helper. Its static lookups (terms, numbers, device facts and
// the input-blocking flag) work before any instance exists.
#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "game/common/DateTime.h"

namespace game {

class TrekvaleManager {
 public:
  // The term's text in the current language (or the one given), or the term
  // itself when there is no translation.
  static std::string GetTranslatedTerm(const std::string& term, const std::string& language = "");
  // The term's text read as a number; 0 when missing or not a number.
  static float GetTranslatedFloat(const std::string& term);
  // Group separators, no decimals, in the culture named by the term "CULTURE".
  static std::string GetPrettyNumber(int64_t number);
  static engine::Rect SafeArea();
  // Never offered on this platform.
  static bool AppleSignInAvaliable() { return false; }
  // An activity report is in progress: taps are blocked.
  static bool& LoggingActivity();

  // Local notifications. The game's channel is registered once per run.
  static void InitAndroid();
  // 1 = local notifications on, 0 = off; an absent setting is stored as 1.
  static int GetNotificationSetting();
  // Schedules the message for that local time under the key, replacing the
  // key's earlier one. Does nothing while notifications are off.
  static void SchedulePush(const std::string& key, const std::string& message, const DateTime& time);
};

}  // namespace game
