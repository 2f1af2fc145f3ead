#include "game/activities/QuestManager.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/activities/QuestPopupScript.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"

namespace game {
namespace {

struct QuestState {
  int64_t activeQuestId = -1;
};

struct Placement {
  int64_t id = 0;
  engine::Vector3 at{0, 0, 0};
};

// The character a code-0 object names; none when its id or a coordinate is
// missing or unreadable (coordinates are read as invariant decimals).
std::optional<Placement> ReadPlacement(const Json& quest) {
  const Json* data = JsonReader::Object(quest, "data");
  if (!data) return std::nullopt;
  const Json* id = JsonReader::Find(*data, "id");
  const std::optional<int64_t> questId = id ? JsonReader::ToLong(*id) : std::nullopt;
  if (!questId || *questId < 1) return std::nullopt;
  Placement p{*questId};
  float* axes[] = {&p.at.x, &p.at.y, &p.at.z};
  const char* keys[] = {"position_x", "position_y", "position_z"};
  for (int i = 0; i < 3; ++i) {
    const Json* v = JsonReader::Find(*data, keys[i]);
    const std::optional<double> d = v ? JsonReader::ToDouble(*v) : std::nullopt;
    if (!d) return std::nullopt;
    *axes[i] = static_cast<float>(*d);
  }
  return p;
}

PinPointScript* PlaceOf(engine::GameObject* character) {
  return character ? character->GetComponentInChildren<PinPointScript>(true) : nullptr;
}

}  // namespace

QuestManager* QuestManager::Instance() { return engine::InstanceSlot<QuestManager>().get(); }

int64_t& QuestManager::ActiveQuestId() {
  return engine::World::Current().State<QuestState>().activeQuestId;
}

QuestManager* QuestManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  engine::GameObject* obj = engine::GameObject::Create(
      kObjectPrefix + std::to_string(cityId) + kUidPart +
          engine::PlayerPrefs::GetString(PinPointManager::kUidPref) + ")",
      handler ? handler->transform() : nullptr);
  auto* manager = obj->AddComponent<QuestManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<QuestManager>() = manager;
  return manager;
}

void QuestManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

bool QuestManager::RenderQuest(const Json& baseObject) {
  const Json* code = JsonReader::Find(baseObject, "code");
  const bool placed = code && JsonReader::ToLong(*code) == 0;
  std::optional<Placement> placement;
  if (placed) {
    placement = ReadPlacement(baseObject);
    if (!placement) {
      engine::Debug::LogError(std::string(kBadQuestLog) + "no quest id or position");
      return false;
    }
    engine::GameObject* container = engine::GameObject::Find(kPinPointsObject);
    engine::GameObject* character = engine::GameObject::Find(CityPlaces::kQuestCharacter);
    PinPointScript* pin = PlaceOf(character);
    if (!container || !pin) {
      engine::Debug::LogError(kNoPinPointsLog);
    } else {
      character->transform()->set_localPosition(placement->at);
      // Hidden for now at night: the id stays, so the morning shows it.
      if (Player::Data().timeStatus == DayTime::Day)
        pin->Show();
      else
        pin->Hide(/*temporaryHide=*/true);
      pin->ObjectId = placement->id;
      ActivePinPoint = character;
    }
  }

  // The carried quest is known also where the HUD has no quest button.
  const Json* active = JsonReader::Find(baseObject, "active_quest");
  const int64_t carried = active ? JsonReader::ToLong(*active).value_or(0) : 0;
  ActiveQuestId() = carried > 0 ? carried : -1;
  CityHUD* hud = CityHUD::Instance();
  engine::GameObject* button = hud ? hud->QuestButton.get() : nullptr;
  if (!button) return true;
  auto* element = button->GetComponent<CityHUDElement>();
  if (carried > 0) {
    if (auto* script = button->GetComponent<ActiveQuestButtonScript>()) script->QuestId = carried;
    if (element) element->Show(false);
  } else if (element) {
    element->Hide(false);
  }
  return true;
}

void QuestManager::RefreshQuests() {
  engine::Ref<QuestManager> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kQuestsScript, FormFields{{"c", std::to_string(cityId)}},
      [self](const std::optional<Json>& reply) {
        if (self && reply && !self->RenderQuest(*reply))
          WwwManager::ReportUnusableReply(kQuestsScript, "its quest has no id or position");
      });
}

void QuestManager::RemovePinPoint() {
  if (PinPointScript* pin = PlaceOf(ActivePinPoint.get())) pin->Hide(/*temporaryHide=*/false);
  ActivePinPoint.reset();
}

engine::Routine QuestManager::DelayedHideAndRefresh() {
  if (ActivePinPoint) {
    co_await engine::WaitForSeconds(kHideWaitSeconds);
    if (PinPointScript* pin = PlaceOf(ActivePinPoint.get())) pin->PopIn();
    co_await engine::WaitForSeconds(kPopInSeconds);
    RemovePinPoint();
  }
  RefreshQuests();
}

void QuestManager::HidePinPointAndRefresh() { StartCoroutine(DelayedHideAndRefresh()); }

void QuestManager::CancelQuest() {
  engine::Ref<QuestManager> self = this;
  WwwManager::DoPostJson(WwwManager::API_URL() + kCancelScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (!self || !reply || !reply->is_object() ||
                               !JsonReader::Has(*reply, CurrencyReply::kSuccessKey))
                             return;
                           QuestPopupScript::CloseOpen();
                           ActiveQuestId() = -1;
                           self->RemovePinPoint();
                           self->RefreshQuests();
                         });
}

void QuestManager::CancelButtonCheck(engine::GameObject* objectToDestroy) {
  const int64_t id = ActiveQuestId();
  if (objectToDestroy && (id == kFirstQuest || id == kSecondCityQuest))
    engine::Destroy(objectToDestroy);
}

}  // namespace game
