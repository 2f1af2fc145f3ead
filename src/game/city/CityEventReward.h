#pragma once
// One mission of a city event. For now only the save of a finished event
// game's result, which the city's result dispatch makes.
#include <cstdint>
#include <functional>

namespace game {

class CityEventReward {
 public:
  static constexpr const char* kSaveScript = "save_event_reward.php";

  // Stores the result reached for the mission; on success the totals are
  // reloaded (with the counting animation) before the callback gets true.
  static void Save(int64_t id, int64_t result, std::function<void(bool)> callback);
};

}  // namespace game
