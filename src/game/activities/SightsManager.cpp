/*
 * Turns the backend's sight list into map pins and keeps them in step with the day. Init makes the
 * manager for one city; RefreshSights fetches the list, checks its form and passes it to
 * RenderSights, which walks it once, carrying along whether the entry before was completed. The
 * pins gathered in sightPinpoints are what NextPinpoint, ShowPinpoints and RefreshDayTime work on,
 * so these find nothing before a list has been drawn. The unlock and check marks live in
 * PlayerPrefs under the sight's id and so outlast the manager.
 */
#include "game/activities/SightsManager.h"

#include <optional>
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
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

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

// A mark is stored under the preference's name followed by the sight's id; one not yet written
// reads as 0, so as not allowed.
bool Allowed(const char* pref, int64_t id) {
  return engine::PlayerPrefs::GetInt(pref + std::to_string(id), 0) == 1;
}

void Allow(const char* pref, int64_t id, bool allowed) {
  engine::PlayerPrefs::SetInt(pref + std::to_string(id), allowed ? 1 : 0);
}

void SetLooks(PinPointScript* pin, bool locked, bool unlocked, bool completed) {
  SightPinPointScript* sight = SightOf(pin);
  if (!sight) return;
  if (sight->LockedObject) sight->LockedObject->SetActive(locked);
  if (sight->UnlockedObject) sight->UnlockedObject->SetActive(unlocked);
  if (sight->CompletedObject) sight->CompletedObject->SetActive(completed);
}

}  // namespace

SightsManager* SightsManager::Instance() { return engine::InstanceSlot<SightsManager>().get(); }

// Without a city handler the object is made with no parent. The newest manager takes the slot, so
// Instance answers with the last one made.
SightsManager* SightsManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  const std::string uid = engine::PlayerPrefs::GetString("uid", "");
  engine::GameObject* obj =
      engine::GameObject::Create(kObjectPrefix + std::to_string(cityId) + ", uid: " + uid + ")",
                                 handler ? handler->transform() : nullptr);
  auto* manager = obj->AddComponent<SightsManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<SightsManager>() = manager;
  return manager;
}

void SightsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SightsManager::RenderSights(const Json& sightList) {
  if (!sightList.is_array()) {
    engine::Debug::LogWarning("The city's sights are no list; the sights stay as they were.");
    return;
  }
  // Starts as true so that the first entry, having none before it, can open. With completed values
  // 1, 0, 0 the entries become Completed, Unlocked and Locked.
  bool previousCompleted = true;
  for (const Json& sight : sightList) {
    const bool completed = JsonReader::Long(sight, "completed") == 1;
    const Json* orderValue = sight.is_object() ? JsonReader::Find(sight, "order_number") : nullptr;
    const std::optional<int64_t> order =
        orderValue ? JsonReader::ToLong(*orderValue) : std::nullopt;
    if (!order) {
      engine::Debug::LogWarning("A sight without an order number is passed over.");
      // previousCompleted keeps its value here, so the next entry is judged against the one before
      // the skipped entry; an entry that lacks only its id does count.
      continue;
    }
    const Json* idValue = JsonReader::Find(sight, "id");
    const std::optional<int64_t> id = idValue ? JsonReader::ToLong(*idValue) : std::nullopt;
    if (!id) {
      engine::Debug::LogWarning("A sight without an id is passed over.");
      previousCompleted = completed;
      continue;
    }
    const char* unlockPref = SightPinPointScript::kAllowedUnlockedMarkPref;
    const char* checkPref = SightPinPointScript::kAllowedCheckMarkPref;
    if (*order == 1) Allow(unlockPref, *id, true);
    // Only the first drawn list sets the marks from the states. A completed entry after a
    // completed one first has its unlock mark cleared, unless its order is 1, and then gets both
    // marks from the second if, so the order of the two matters.
    if (firstLoad) {
      if (!completed && previousCompleted)
        Allow(unlockPref, *id, true);
      else if (*order != 1)
        Allow(unlockPref, *id, false);
      if (completed && previousCompleted) {
        Allow(unlockPref, *id, true);
        Allow(checkPref, *id, true);
      } else {
        Allow(checkPref, *id, false);
      }
    }
    PinPointScript* pin = PinPointManager::ShowPinpoint(PinPointTypes::SIGHT, *id, *order, false);
    if (!pin) {
      previousCompleted = completed;
      continue;
    }
    auto* state = pin->GetComponent<SightSeeingPinPoint>();
    if (!state) state = pin->gameObject()->AddComponent<SightSeeingPinPoint>();
    // Read after the marks are settled above. An open sight whose unlock mark is not yet set keeps
    // its locked look, although its Status is Unlocked and it can be clicked.
    const bool unlockAllowed = Allowed(unlockPref, *id);
    if (!completed && previousCompleted) {
      SetLooks(pin, !unlockAllowed, unlockAllowed, false);
      state->Status = SightPinPointStatus::Unlocked;
      // A pin that already has its animation is left alone, so drawing the list again does not set
      // it up twice. A missing flash template costs only the flash; the highlight still comes.
      if (!pin->AttentionAnimation) {
        if (engine::Prefab flash = engine::Resources::Load(CityPlaces::kCameraFlashTemplate))
          SightSeeingAnimations::InitPinpointAnimation(flash, pin);
        pin->HighlightPinPoint();
      }
      pin->ShouldShowHighlightAnimation = true;
      pin->mayClick = true;
    } else if (completed && previousCompleted) {
      SetLooks(pin, false, true, Allowed(checkPref, *id));
      pin->ShouldShowHighlightAnimation = false;
      pin->mayClick = true;
      pin->StopHighlight(true);
      state->Status = SightPinPointStatus::Completed;
    } else {
      SetLooks(pin, true, false, false);
      pin->ShouldShowHighlightAnimation = false;
      pin->mayClick = false;
      pin->StopHighlight(true);
      state->Status = SightPinPointStatus::Locked;
      pin->shouldShow = false;
      pin->Hide();
    }
    bool tracked = false;
    // A redraw meets the same pins again; each is kept once in the list, compared by address.
    for (auto& known : sightPinpoints) tracked = tracked || known.get() == pin;
    if (!tracked) sightPinpoints.emplace_back(pin);
    pin->ObjectId = *id;
    if (Player::Data().timeStatus != DayTime::Day || !unlockAllowed) {
      if (!completed && !Busy(pin)) pin->PopIn();
    } else {
      pin->Show();
    }
    pin->mayClick = previousCompleted;
    previousCompleted = completed;
  }
  firstLoad = false;
}

void SightsManager::RefreshSights() {
  engine::Ref<SightsManager> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kSightsScript, FormFields{{"c", std::to_string(cityId)}},
      [self](const std::optional<Json>& reply) {
        if (!reply || !self) return;
        const Json* success = JsonReader::Find(*reply, "success");
        const Json* data = JsonReader::Find(*reply, "data");
        if (!success || !JsonReader::ToBool(*success).value_or(false) || !data) {
          engine::Debug::LogError(std::string(kSightsScript) + " refused: " + reply->dump());
          return;
        }
        bool list = data->is_array();
        // One entry that is no object refuses the whole list; an empty list passes, draws nothing
        // and ends firstLoad.
        if (list)
          for (const Json& sight : *data) list = list && sight.is_object();
        if (!list) {
          WwwManager::ReportUnusableReply(kSightsScript, "its data is no list of sights");
          return;
        }
        self->RenderSights(*data);
      });
}

// Sight 7 on day 120 gives PlayedSight_7_120, so a new day brings a key not yet written and the
// sight counts as unplayed again.
std::string SightsManager::PlayedKey(int64_t sightId, int64_t day) {
  return kPlayedSightPref + std::to_string(sightId) + "_" + std::to_string(day);
}

engine::GameObject* SightsManager::NextPinpoint() const {
  for (const auto& pin : sightPinpoints)
    if (pin && pin->ShouldShowHighlightAnimation &&
        engine::PlayerPrefs::GetInt(PlayedKey(pin->ObjectId, CurrencyManager::TrekvaleDay()), 0) ==
            0)
      return pin->gameObject();
  return nullptr;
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
