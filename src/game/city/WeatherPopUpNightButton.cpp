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

enum class Answer { Granted, Refused, Unusable };

// Only a JSON true counts as the backend's yes, and only with a "data" that,
// when sent, is the object the script sends.
Answer Read(const std::string& reply) {
  const std::optional<Json> root = JsonReader::ParseObject(reply);
  const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
  if (!success || !success->is_boolean()) {
    WwwManager::ReportUnusableReply(WeatherPopUpNightButton::kGoToNightScript,
                                    root ? "no \"success\" flag" : "not a JSON object");
    return Answer::Unusable;
  }
  if (!success->get<bool>()) {
    engine::Debug::Log(WeatherPopUpNightButton::kRefusedLog);
    return Answer::Refused;
  }
  const Json* data = JsonReader::Find(*root, "data");
  if (data && !data->is_object()) {
    WwwManager::ReportUnusableReply(WeatherPopUpNightButton::kGoToNightScript,
                                    "data that is no object");
    return Answer::Unusable;
  }
  return Answer::Granted;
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
                       // A reply that could not be used has shown the error
                       // popup; the button may be tried again. A refusal is
                       // the backend's word for the day and keeps it spent.
                       const Answer answer = reply ? Read(*reply) : Answer::Unusable;
                       if (answer == Answer::Unusable && self) self->mayClick = true;
                       if (answer != Answer::Granted) return;
                       // The reloaded totals carry the night to the city.
                       if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
                       if (self && self->objectToSetInactive)
                         engine::Destroy(self->objectToSetInactive.get(), kCloseDelaySeconds);
                     });
}

}  // namespace game
