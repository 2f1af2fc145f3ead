/*
 * Asks the backend for an encounter, keeps at most one waiting and reports those completed. Init
 * creates the manager for a city and sends the first request; a good reply fills the slot that
 * ShowEncounter checks and the popup later empties. Daybreak clears the day's flags and asks
 * again.
 */
#include "game/activities/EncountersManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

struct EncounterState {
  std::optional<Encounter> next;
  bool dayTried = false;
  bool played = false;
};

// The state belongs to the World and not to the component, so the static methods work even when no
// manager exists.
EncounterState& S() { return engine::World::Current().State<EncounterState>(); }

// "success" true and code 0; anything else keeps nothing.
bool Served(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return false;
  const Json* success = JsonReader::Find(*reply, "success");
  const Json* code = JsonReader::Find(*reply, "code");
  // A code that does not read gives an empty optional, which is not equal to 0, so the reply is
  // refused.
  return success && JsonReader::ToBool(*success).value_or(false) && code &&
         JsonReader::ToLong(*code) == 0;
}

}  // namespace

EncountersManager::Hooks& EncountersManager::hooks() {
  static Hooks h;
  return h;
}

EncountersManager* EncountersManager::Instance() {
  return engine::InstanceSlot<EncountersManager>().get();
}

EncountersManager* EncountersManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  auto* object = engine::GameObject::Create(kObjectPrefix + std::to_string(cityId) + ")",
                                            handler ? handler->transform() : nullptr);
  auto* manager = object->AddComponent<EncountersManager>();
  // Must be set before RefreshEncounters, which posts it.
  manager->cityId = cityId;
  engine::InstanceSlot<EncountersManager>() = manager;
  manager->RefreshEncounters();
  return manager;
}

void EncountersManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

bool& EncountersManager::QzDayTried() { return S().dayTried; }

bool& EncountersManager::PlayedToday() { return S().played; }

std::optional<Encounter>& EncountersManager::NextEncounter() { return S().next; }

// The flag is set before the post, so a lost or refused reply is not asked for again until
// Daybreak.
void EncountersManager::RefreshEncounters() {
  if (QzDayTried() || NextEncounter()) return;
  QzDayTried() = true;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kEncountersScript, FormFields{{"c", std::to_string(cityId)}},
      [](const std::optional<Json>& reply) {
        // A refusal is dropped silently; only an accepted reply whose data does not parse is
        // reported.
        if (!Served(reply)) return;
        const Json* data = JsonReader::Find(*reply, "data");
        std::optional<Encounter> e = data ? Encounter::Parse(*data) : std::nullopt;
        if (!e) {
          WwwManager::ReportUnusableReply(kEncountersScript, "its data is no encounter");
          return;
        }
        engine::Debug::Log("Encounter waiting: " + e->ToString());
        NextEncounter() = std::move(e);
      });
}

// The flags are cleared first, because RefreshEncounters returns while QzDayTried is set. An
// encounter still waiting is kept, and no request goes out.
void EncountersManager::Daybreak() {
  QzDayTried() = false;
  PlayedToday() = false;
  if (EncountersManager* manager = Instance()) manager->RefreshEncounters();
}

void EncountersManager::ShowEncounter() {
  if (!NextEncounter()) return;
  PopupsManager::Instance()->ShowPopup(kEncounterPopup, true, true, false, false, true);
}

// Sends the player's current city, not the cityId of a manager.
void EncountersManager::Success(int64_t encounterId) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kSuccessScript,
      FormFields{{"i", std::to_string(encounterId)},
                 {"c", std::to_string(Player::Data().currentCityId)}},
      [](const std::optional<Json>& reply) {
        engine::Debug::Log(std::string(kSuccessScript) + ": " +
                           (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
      });
}

}  // namespace game
