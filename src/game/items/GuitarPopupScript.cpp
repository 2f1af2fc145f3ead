#include "game/items/GuitarPopupScript.h"

#include "engine/World.h"
#include <string>

#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

namespace game {
namespace {

constexpr const char* kMinutesField = "minutes";
constexpr int kDefaultMinutes = 15;

struct GuitarPopupScriptSlot {
  engine::Ref<GuitarPopupScript> instance;
};

engine::Ref<GuitarPopupScript>& Slot() { return engine::World::Current().State<GuitarPopupScriptSlot>().instance; }

}  // namespace

GuitarPopupScript* GuitarPopupScript::Instance() { return Slot().get(); }

void GuitarPopupScript::Awake() { Slot() = this; }

void GuitarPopupScript::Remove15MinDone() {
  int minutes = FirebaseManager::GetRemoteConfigValue(FirebaseManager::kGuitarRemoveMinutes);
  if (minutes < 0) minutes = kDefaultMinutes;
  WwwManager::DoPost(WwwManager::API_URL() + kRemoveGuitarTimeScript,
                     FormFields{{kMinutesField, std::to_string(minutes)}});
}

}  // namespace game
