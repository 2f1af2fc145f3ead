#include "game/items/GuitarPopupScript.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

namespace game {
namespace {

constexpr const char* kMinutesField = "minutes";
constexpr int kDefaultMinutes = 15;

}  // namespace

GuitarPopupScript* GuitarPopupScript::Instance() {
  return engine::InstanceSlot<GuitarPopupScript>().get();
}

void GuitarPopupScript::Awake() { engine::InstanceSlot<GuitarPopupScript>() = this; }

void GuitarPopupScript::Remove15MinDone() {
  int minutes = FirebaseManager::GetRemoteConfigValue(FirebaseManager::kGuitarRemoveMinutes);
  if (minutes < 0) minutes = kDefaultMinutes;
  // The video paid for the shortening: a reply that is neither a yes nor a
  // refusal is asked again with the same request id, and given up on, it is
  // told and the totals, the guitar's wait among them, are the backend's own.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kRemoveGuitarTimeScript,
      FormFields{{kMinutesField, std::to_string(minutes)}},
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        const auto yes = success ? JsonReader::ToBool(*success) : std::nullopt;
        // A refusal is the backend's answer; asked again it says the same.
        if (yes == false)
          engine::Debug::LogWarning(std::string(kRemoveGuitarTimeScript) + " was refused");
        return yes.has_value();
      },
      [](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        if (reply) WwwManager::ReportUnusableReply(kRemoveGuitarTimeScript, "no yes in the reply");
        CurrencyManager::Refresh(true);
      });
}

}  // namespace game
