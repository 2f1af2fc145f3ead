#pragma once
// What the two end popups share: the six parameter keys that carry a
// game's end from its entry point into the popup scene, the placeholder of
// their texts, and how a popup takes itself away.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct EndPopupParameters {
  static constexpr const char* kJobLevel = "job_level";
  static constexpr const char* kJobId = "job_job_id";
  static constexpr const char* kUserJobId = "job_user_job_id";
  static constexpr const char* kEarned = "job_earned";
  static constexpr const char* kSuccess = "job_success";
  static constexpr const char* kIsGame = "job_is_game";

  int32_t jobLevel = 0;
  int64_t jobId = 0;
  int64_t userJobId = 0;
  int64_t earned = 0;
  bool success = false;
  bool isGame = false;

  // Into the parameter bundle, numbers in decimal, flags as "1" or "0".
  static void Put(const EndPopupParameters& values);
  // None when the bundle lacks one of the first five keys; a value that is
  // no whole number reads 0, a missing "job_is_game" false.
  static std::optional<EndPopupParameters> Read();
};

// Replaces every placeholder in text by the number.
void ReplacePlaceholder(std::string& text, const std::string& placeholder, int64_t value);

// Closes a popup by itself, out of the stack: its object goes and its scene
// is unloaded; the stack notices the gap and moves the next one in.
void ClosePopupObject(engine::GameObject* popup);

}  // namespace game
