#pragma once
// One city event as "get_event.php" describes it. For now the record holds
// what opening its page needs: the event and the page template's bundle and
// name; the missions come with the event page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

class CityEvent {
 public:
  static constexpr const char* kGetEventScript = "get_event.php";

  int64_t Id = 0;
  std::string Name;
  std::string Description;
  std::string IconImageUrl;
  std::string EventBundle;
  std::string EventBundleObjectName;

  using Callback = std::function<void(const std::optional<CityEvent>&)>;
  // Fetches the event; none on any failure.
  static void Get(int64_t id, Callback callback);
  // Builds the record from the reply's "data" object.
  static CityEvent FromJson(const Json& data);

  // The play state of an event's job, set by the event page before it
  // starts the job; the job's end flow writes the event's result keys and
  // resets the first three.
  static bool& IsPlayingEvent();
  static int64_t& IsPlayingRewardId();
  static int64_t& CurrentEventId();
  // May be empty.
  static std::string& EventImageIconUrl();
};

}  // namespace game
