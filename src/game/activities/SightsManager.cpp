#include "game/activities/SightsManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointManager.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/SightSeeingAnimations.h"
#include "game/common/Player.h"

namespace game {
namespace {

SightPinPointScript* SightOf(PinPointScript* pin) {
  return pin ? pin->gameObject()->GetComponentInChildren<SightPinPointScript>(true) : nullptr;
}

// A sight whose cinematic plays is the cinematic's to show.
bool Busy(PinPointScript* pin) {
  SightPinPointScript* sight = SightOf(pin);
  return sight && sight->RunningCinematic;
}

bool Allowed(const char* pref, int64_t id) {
  return engine::PlayerPrefs::GetInt(pref + std::to_string(id), 0) == 1;
}

// The sign over the sight. An open sight shows as open once a cinematic has
// unveiled it (the first needs none), a completed one its check mark once
// its own cinematic has played; until then each keeps the sign before.
void ShowMarks(PinPointScript* pin, SightPinPointStatus status, int64_t order) {
  SightPinPointScript* sight = SightOf(pin);
  if (!sight || sight->RunningCinematic) return;
  const int64_t id = pin->ObjectId;
  const bool open = status != SightPinPointStatus::Locked &&
                    (order <= 1 || Allowed(SightPinPointScript::kAllowedUnlockedMarkPref, id) ||
                     status == SightPinPointStatus::Completed);
  const bool done = status == SightPinPointStatus::Completed &&
                    Allowed(SightPinPointScript::kAllowedCheckMarkPref, id);
  if (sight->LockedObject) sight->LockedObject->SetActive(!open);
  if (sight->UnlockedObject) sight->UnlockedObject->SetActive(open && !done);
  if (sight->CompletedObject) sight->CompletedObject->SetActive(done);
}

}  // namespace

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
    ShowMarks(pin, state->Status, order);
    if (state->Status == SightPinPointStatus::Unlocked) {
      if (!pin->AttentionAnimation)
        if (engine::Prefab flash = engine::Resources::Load(CityPlaces::kCameraFlashTemplate))
          SightSeeingAnimations::InitPinpointAnimation(flash, pin);
      // A sight to visit wears its flash whenever it shows.
      pin->HighlightPinPoint();
    }
    sightPinpoints.emplace_back(pin);
  }
}

void SightsManager::ShowPinpoints() {
  for (auto& pin : sightPinpoints)
    if (pin && !Busy(pin.get())) pin->Show();
}

void SightsManager::RefreshDayTime() {
  if (Player::Data().timeStatus == DayTime::Day) {
    ShowPinpoints();
    return;
  }
  for (auto& pin : sightPinpoints)
    if (pin && !Busy(pin.get())) pin->PopIn();
}

}  // namespace game
