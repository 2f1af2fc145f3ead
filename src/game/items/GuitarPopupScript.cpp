#include "game/items/GuitarPopupScript.h"

#include <string>

#include "engine/InstanceSlot.h"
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
  WwwManager::DoPost(WwwManager::API_URL() + kRemoveGuitarTimeScript,
                     FormFields{{kMinutesField, std::to_string(minutes)}});
}

}  // namespace game
