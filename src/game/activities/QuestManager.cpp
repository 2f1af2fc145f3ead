/*
 * Turns the backend's quest object into a character in the city and a state of the HUD's quest
 * button. RenderQuest reads the placement before it changes anything, then PlaceCharacter loads
 * the picture, and the load's callback makes the character in placing_ the active one. The active
 * quest id lives in the world's state rather than in the manager, so it outlasts a city's manager.
 * Hiding and cancelling both take a standing character away first and then ask the backend again.
 */
#include "game/activities/QuestManager.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/activities/QuestPopupScript.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

struct QuestState {
  int64_t activeQuestId = -1;
};

}  // namespace

// The character a code-0 object names; none when its id or a coordinate is
// missing or unreadable (coordinates are read as invariant decimals).
std::optional<QuestManager::Placement> QuestManager::ReadPlacement(const Json& quest) {
  const Json* data = JsonReader::Object(quest, "data");
  if (!data) return std::nullopt;
  const Json* id = JsonReader::Find(*data, "id");
  const std::optional<int64_t> questId = id ? JsonReader::ToLong(*id) : std::nullopt;
  // Ids start at 1, so 0 or a negative number is refused like an unreadable one.
  if (!questId || *questId < 1) return std::nullopt;
  Placement p;
  p.id = *questId;
  // The two arrays run in parallel: keys[i] fills axes[i]. One missing or unreadable coordinate
  // drops the whole placement, so a character never stands at a half-read position.
  float* axes[] = {&p.at.x, &p.at.y, &p.at.z};
  const char* keys[] = {"position_x", "position_y", "position_z"};
  for (int i = 0; i < 3; ++i) {
    const Json* v = JsonReader::Find(*data, keys[i]);
    const std::optional<double> d = v ? JsonReader::ToDouble(*v) : std::nullopt;
    if (!d) return std::nullopt;
    *axes[i] = static_cast<float>(*d);
  }
  // The picture is not a condition for the placement: this value is passed on unchecked.
  p.imageUrl = JsonReader::String(*data, "character_image_url");
  return p;
}

namespace {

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
  // City 3 and a stored uid of 42 give the name "QuestManager (cityId: 3, uid: 42)".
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
  // A missing or non-zero code is no error. No character is placed, one already standing stays,
  // and the button below is still updated.
  const bool placed = code && JsonReader::ToLong(*code) == 0;
  std::optional<Placement> placement;
  if (placed) {
    placement = ReadPlacement(baseObject);
    // Returns before the active quest id or the button is touched, so a bad object leaves the last
    // state whole.
    if (!placement) {
      engine::Debug::LogError(std::string(kBadQuestLog) + "no quest id or position");
      return false;
    }
    engine::GameObject* container = engine::GameObject::Find(kPinPointsObject);
    // Without the container only the character is skipped; the quest id and the button still
    // follow the reply.
    if (!container) {
      engine::Debug::LogError(kNoPinPointsLog);
    } else {
      PlaceCharacter(*container, *placement);
    }
  }

  // The carried quest is known also where the HUD has no quest button.
  const Json* active = JsonReader::Find(baseObject, "active_quest");
  // A missing, unreadable, zero or negative value ends as -1 below, while 37 stays 37.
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

void QuestManager::PlaceCharacter(engine::GameObject& container, const Placement& placement) {
  const engine::Prefab prefab = engine::Resources::Load(QuestPinpointScript::kTemplatePath);
  // Checked before the old character is removed, so a missing template leaves him standing.
  if (!prefab) {
    engine::Debug::LogError(std::string(kNoTemplateLog) + QuestPinpointScript::kTemplatePath);
    return;
  }
  // One character at a time: a new rendering replaces the one standing or
  // still loading.
  RemovePinPoint();
  engine::GameObject* character = engine::Instantiate(prefab);
  engine::Transform* t = character->transform();
  // The template's own scale is read before the parenting and put back after it, so the character
  // keeps it.
  const engine::Vector3 scale = t->localScale();
  t->SetParent(container.transform(), false);
  t->set_localPosition(placement.at);
  t->set_localScale(scale);
  // Must be set before the picture is asked for: the callback may run at once, and it compares
  // against placing_.
  placing_ = character;
  PinPointManager::ResetPinpoints();
  auto* script = character->GetComponent<QuestPinpointScript>();
  engine::Ref<QuestManager> self = this;
  engine::Ref<engine::GameObject> placed = character;
  const int64_t id = placement.id;
  auto ready = [self, placed, id] {
    // A picture that comes in after a newer rendering finds another character in placing_ and
    // changes nothing.
    if (!self || !placed || self->placing_.get() != placed.get()) return;
    if (PinPointScript* pin = PlaceOf(placed.get())) {
      // Hidden for now at night: the id stays, so the morning shows it.
      if (Player::Data().timeStatus == DayTime::Day)
        pin->Show();
      else
        pin->Hide(/*temporaryHide=*/true);
      pin->ObjectId = id;
    }
    // placing_ is left set, so from here both references name the same object. RemovePinPoint
    // allows for that.
    self->ActivePinPoint = placed;
  };
  if (script)
    script->SetCharacterResource(placement.imageUrl, ready);
  else
    ready();
}

void QuestManager::RefreshQuests() {
  engine::Ref<QuestManager> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kQuestsScript, FormFields{{"c", std::to_string(cityId)}},
      [self](const std::optional<Json>& reply) {
        // A missing reply is passed over here; a report is made only when RenderQuest refuses the
        // object.
        if (self && reply && !self->RenderQuest(*reply))
          WwwManager::ReportUnusableReply(kQuestsScript, "its quest has no id or position");
      });
}

void QuestManager::RemovePinPoint() {
  // Once the picture is in, both references hold one object. The comparison keeps it from being
  // destroyed twice.
  if (placing_ && placing_.get() != ActivePinPoint.get()) engine::Destroy(placing_.get());
  if (ActivePinPoint) engine::Destroy(ActivePinPoint.get());
  placing_.reset();
  ActivePinPoint.reset();
}

engine::Routine QuestManager::DelayedHideAndRefresh() {
  // With a character standing, the refresh goes out after 1 + 0.5 = 1.5 seconds, when he has
  // popped in and been destroyed. Without one it goes out at once.
  if (ActivePinPoint) {
    co_await engine::WaitForSeconds(kHideWaitSeconds);
    // The character may have gone during the wait; PlaceOf then answers null and the pop is
    // skipped.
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
                           // Cleared here rather than left to the refresh, whose reply may not
                           // come.
                           ActiveQuestId() = -1;
                           self->RemovePinPoint();
                           self->RefreshQuests();
                         });
}

void QuestManager::CancelButtonCheck(engine::GameObject* objectToDestroy) {
  const int64_t id = ActiveQuestId();
  // Ids 1 and 37 lose the button. With any other id, or -1 for no quest, it stays.
  if (objectToDestroy && (id == kFirstQuest || id == kSecondCityQuest))
    engine::Destroy(objectToDestroy);
}

void CancelQuestButton::Awake() { Handle(messages::kClicked, &CancelQuestButton::Clicked); }

void CancelQuestButton::Clicked() {
  if (QuestManager* quests = QuestManager::Instance()) quests->CancelQuest();
  PopupsManager* stack = PopupsManager::Existing();
  if (stack && questPopup) {
    // The confirmation, and a popup it may sit in.
    engine::Transform* up = questPopup->transform()->parent();
    // Looked up before the close, while the confirmation still has its parent. Starting at the
    // parent keeps the search from finding a Popup on the confirmation itself.
    Popup* holder = up ? up->gameObject()->GetComponentInParent<Popup>() : nullptr;
    stack->ClosePopup(questPopup.get(), false);
    if (holder) stack->ClosePopup(holder->gameObject(), false);
  }
  // The quest popup goes too, not cached.
  QuestPopupScript::CloseOpen();
}

}  // namespace game
