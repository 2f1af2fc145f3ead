#include "game/city/CityEvent.h"

#include <string>

#include "engine/World.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kIdField = "i";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
constexpr const char* kIdKey = "id";
constexpr const char* kNameKey = "name";
constexpr const char* kDescriptionKey = "description";
constexpr const char* kIconKey = "icon_image_url";
constexpr const char* kBundleKey = "event_bundle";
constexpr const char* kBundleObjectKey = "event_bundle_object_name";

struct PlayState {
  bool playing = false;
  int64_t rewardId = 0;
  int64_t eventId = 0;
  std::string iconUrl;
};
PlayState& Play() { return engine::World::Current().State<PlayState>(); }

}  // namespace

bool& CityEvent::IsPlayingEvent() { return Play().playing; }
int64_t& CityEvent::IsPlayingRewardId() { return Play().rewardId; }
int64_t& CityEvent::CurrentEventId() { return Play().eventId; }
std::string& CityEvent::EventImageIconUrl() { return Play().iconUrl; }

CityEvent CityEvent::FromJson(const Json& data) {
  CityEvent event;
  event.Id = JsonReader::Long(data, kIdKey);
  event.Name = JsonReader::String(data, kNameKey);
  event.Description = JsonReader::String(data, kDescriptionKey);
  event.IconImageUrl = JsonReader::String(data, kIconKey);
  event.EventBundle = JsonReader::String(data, kBundleKey);
  event.EventBundleObjectName = JsonReader::String(data, kBundleObjectKey);
  return event;
}

void CityEvent::Get(int64_t id, Callback callback) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kGetEventScript, FormFields{{kIdField, std::to_string(id)}},
      [callback = std::move(callback)](const std::optional<Json>& json) {
        // A refusal carries "success" false; it is no event.
        const bool ok = json && JsonReader::Bool(*json, kSuccessKey);
        const Json* data = ok ? JsonReader::Object(*json, kDataKey) : nullptr;
        std::optional<CityEvent> event;
        if (data && data->is_object()) event = FromJson(*data);
        // None came with its popup already; an object that is
        // no event is told here, or the page would just not open.
        if (json && !event)
          WwwManager::ReportUnusableReply(kGetEventScript, "no event in the reply");
        if (callback) callback(event);
      });
}

}  // namespace game
