#include "game/city/WeatherPopUpNightButton.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

// Only a JSON true counts as the backend's yes.
bool Granted(const std::string& reply) {
  const std::optional<Json> root = JsonReader::ParseObject(reply);
  if (!root) {
    engine::Debug::LogWarning(std::string(WeatherPopUpNightButton::kUnreadableLog) +
                              "not a JSON object");
    return false;
  }
  const Json* success = JsonReader::Find(*root, "success");
  if (!success || !success->is_boolean()) {
    engine::Debug::LogWarning(std::string(WeatherPopUpNightButton::kUnreadableLog) +
                              "no \"success\" flag");
    return false;
  }
  if (!success->get<bool>()) engine::Debug::Log(WeatherPopUpNightButton::kRefusedLog);
  return success->get<bool>();
}

}  // namespace

void WeatherPopUpNightButton::Awake() {
  Handle(messages::kClicked, &WeatherPopUpNightButton::Clicked);
}

void WeatherPopUpNightButton::Clicked() {
  if (!mayClick) return;
  mayClick = false;
  engine::Ref<WeatherPopUpNightButton> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kGoToNightScript, std::nullopt,
                     [self](const std::optional<std::string>& reply) {
                       // A failed request has shown the client's error popup.
                       if (!reply || !Granted(*reply)) return;
                       // The reloaded totals carry the night to the city.
                       if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
                       if (self && self->objectToSetInactive)
                         engine::Destroy(self->objectToSetInactive.get(), kCloseDelaySeconds);
                     });
}

}  // namespace game
