#include "game/activities/SightsManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "game/city/PinPointManager.h"
#include "game/city/SightSeeingAnimations.h"
#include "game/startup/Player.h"

namespace game {

SightsManager* SightsManager::Instance() { return engine::InstanceSlot<SightsManager>().get(); }

SightsManager* SightsManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  engine::GameObject* obj = engine::GameObject::Create(kObjectPrefix + std::to_string(cityId) + ")",
                                                       handler ? handler->transform() : nullptr);
  auto* manager = obj->AddComponent<SightsManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<SightsManager>() = manager;
  return manager;
}

void SightsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SightsManager::RenderSights(const Json& sightList) {
  sightPinpoints.clear();
  if (!sightList.is_array()) {
    engine::Debug::LogWarning("The city's sights are no list; the city shows none.");
    return;
  }
  for (const Json& sight : sightList) {
    const int64_t id = JsonReader::Long(sight, "id");
    const int64_t order = JsonReader::Long(sight, "order");
    const int64_t status = JsonReader::Long(sight, "status", 2);
    if (id <= 0) {
      engine::Debug::LogWarning("A sight without an id is skipped.");
      continue;
    }
    PinPointScript* pin = PinPointManager::ShowPinpoint(PinPointTypes::SIGHT, id, order, false);
    if (!pin) continue;
    auto* state = pin->GetComponent<SightSeeingPinPoint>();
    if (!state) state = pin->gameObject()->AddComponent<SightSeeingPinPoint>();
    state->Status = status == 0   ? SightPinPointStatus::Unlocked
                    : status == 1 ? SightPinPointStatus::Completed
                                  : SightPinPointStatus::Locked;
    if (state->Status == SightPinPointStatus::Unlocked) {
      if (!pin->AttentionAnimation)
        if (engine::Prefab flash = engine::Resources::Load(kCameraFlashTemplate))
          SightSeeingAnimations::InitPinpointAnimation(flash, pin);
      // A sight to visit wears its flash whenever it shows.
      pin->HighlightPinPoint();
    }
    sightPinpoints.emplace_back(pin);
  }
}

void SightsManager::ShowPinpoints() {
  for (auto& pin : sightPinpoints)
    if (pin) pin->Show();
}

void SightsManager::RefreshDayTime() {
  if (Player::Data().timeStatus == DayTime::Day) {
    ShowPinpoints();
    return;
  }
  for (auto& pin : sightPinpoints)
    if (pin) pin->PopIn();
}

}  // namespace game
