#include "game/activities/PostSouvenirPopupScript.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/travel/TimelineController.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

constexpr const char* kSouvenirIdKey = "souvenir_id";
constexpr const char* kEarnedCashKey = "earned_cash";
constexpr const char* kCorrectAnswersKey = "correct_answers";
constexpr double kFastScale = 5;
constexpr double kFirstFastScale = 3;

std::optional<int64_t> Parameter(const char* key) {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return JsonReader::ToLong(Json(it->second));
}

// One of the four whole numbers the reveal needs; none when missing or not
// a whole number.
std::optional<int64_t> Whole(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

PinPointScript* SightPlace(int64_t order) {
  if (!PinPointManager::Instance()) return nullptr;
  return PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, order);
}

void SetPopupClosing(engine::GameObject* go, bool disabled) {
  if (auto* popup = go->GetComponent<Popup>()) popup->DisableClosing = disabled;
}

}  // namespace

void PostSouvenirPopupScript::Start() {
  engine::PlayerPrefs::SetInt(kSightPlayedPref, 1);
  SouvenirId = Parameter(kSouvenirIdKey).value_or(SouvenirId);
  EarnedCash = Parameter(kEarnedCashKey).value_or(EarnedCash);
  CorrectAnswers = Parameter(kCorrectAnswersKey).value_or(CorrectAnswers);
  for (const char* key : {kSouvenirIdKey, kEarnedCashKey, kCorrectAnswersKey})
    ParameterPassing::ClearParameter(key);
  CurrencyState::Current().pendingPopup = false;
  SetPopupClosing(gameObject(), true);
  if (SouvenirId < 1) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Ref<PostSouvenirPopupScript> self = this;
  Souvenir::SaveSouvenirResults(SouvenirId, EarnedCash, CorrectAnswers, [self](const Json* reply) {
    if (SightsManager* sights = SightsManager::Instance()) sights->RefreshSights();
    if (self) self->Saved(reply);
  });
}

void PostSouvenirPopupScript::Saved(const Json* reply) {
  // The reveal reads four whole numbers; a reply without them is a failed
  // save, so that the popup never stays up unable to close.
  const Json* data = reply ? JsonReader::Find(*reply, "data") : nullptr;
  bool usable = data && data->is_object();
  for (const char* key : {"coins_gained", "souvenir_id", "order_number", "success"})
    usable = usable && Whole(*data, key).has_value();
  if (!usable) {
    if (reply) {
      engine::Debug::LogWarning(std::string(kUnusableSaveLog) + reply->dump());
      WwwManager::ReportUnusableReply(Souvenir::kSaveScript,
                                      "its data lacks a whole coins, sight, order or success");
    }
    engine::Destroy(gameObject());
    return;
  }
  StartCoroutine(reveal(*data));
}

void PostSouvenirPopupScript::Clicked() {
  if (waitingForTap) {
    TappedToContinue();
    return;
  }
  if (!shouldFastForward) return;
  shouldFastForward = false;
  engine::Time::set_timeScale(kFastScale);
}

engine::Routine PostSouvenirPopupScript::reveal(Json data) {
  co_await engine::WaitForSeconds{1};
  shouldFastForward = true;
  coinsGained = *Whole(data, "coins_gained");
  orderNumber = *Whole(data, "order_number");
  souvenirCompleted = *Whole(data, "success") == 1;
  const int64_t sightId = *Whole(data, "souvenir_id");
  UserDataManager::IncreasePiggy(coinsGained);
  // A first completion changes the timeline: it is read again.
  if (souvenirCompleted && !SouvenirPopupScript::AlreadyCompleted())
    TimelineController::Model().reset();
  CurrencyManager::LogCoinsReceived(coinsGained, "sight");
  if (!SouvenirPopupScript::AlreadyCompleted())
    if (PinPointScript* next = SightPlace(orderNumber + 1)) next->Hide(false);
  if (PinPointScript* own = SightPlace(orderNumber))
    if (own->transform()->parent())
      engine::PlayerPrefs::SetInt(
          kCheckMarkPrefPrefix + own->transform()->parent()->gameObject()->name(), 1);
  Kelm::TrackParametricEvent(souvenirCompleted ? "sight_success" : "sight_fail", "sight_id",
                             sightId);
  if (SouvenirTitle) SouvenirTitle->text = JsonReader::String(data, "local_name");
  co_await engine::WaitForSeconds{1};
  if (Content) Content->SetActive(true);
  if (GlowSystem) GlowSystem->SetActive(souvenirCompleted);
  co_await engine::WaitForSeconds{2.8f};
  if (JobEarnings) JobEarnings->text = std::to_string(coinsGained);
  shouldFastForward = false;
  engine::Time::set_timeScale(1);
  co_await engine::WaitForSeconds{1};
  SetPopupClosing(gameObject(), false);
  if (TapToContinue) TapToContinue->SetActive(true);
  waitingForTap = true;
}

void PostSouvenirPopupScript::TappedToContinue() {
  if (ended || !waitingForTap) return;
  ended = true;
  if (TapToContinue) TapToContinue->SetActive(false);
  StartCoroutine(close());
}

engine::Routine PostSouvenirPopupScript::close() {
  engine::Time::set_timeScale(1);
  co_await engine::WaitForSeconds{1};
  CurrencyManager::Refresh(true);
  co_await engine::WaitForSeconds{0.6f};
  engine::PlayerPrefs::SetInt(kMenuBackpackPref, 1);
  if (souvenirCompleted && !SouvenirPopupScript::AlreadyCompleted())
    if (PinPointScript* own = SightPlace(orderNumber))
      if (auto* sight = own->gameObject()->GetComponentInChildren<SightPinPointScript>(true))
        sight->StartHalo(SightPlace(orderNumber + 1), orderNumber == kLastOrder);
  engine::Destroy(gameObject());
}

void PostSouvenirFastForward::Awake() {
  Handle(messages::kClicked, &PostSouvenirFastForward::Clicked);
}

void PostSouvenirFastForward::Clicked() {
  if (engine::PlayerPrefs::GetInt(PostSouvenirPopupScript::kFastForwardPref, 0) == 1) {
    engine::Time::set_timeScale(kFastScale);
  } else {
    engine::Time::set_timeScale(kFirstFastScale);
    engine::PlayerPrefs::SetInt(PostSouvenirPopupScript::kFastForwardPref, 1);
  }
  engine::Destroy(gameObject());
}

void PostSouvenirPopupScript::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<PostSouvenirPopupScript>();
  // The whole popup takes taps: one speeds the reveal, one continues.
  GameObject* backdrop = scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 4});
  engine::Ref<PostSouvenirPopupScript> self = popup;
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  popup->Content = content;
  popup->SouvenirTitle = scene::Label("SouvenirTitle", content->transform(), {0, 1.5f, 0});
  popup->JobEarnings = scene::Label("JobEarnings", content->transform(), {0, -1, 0}, "0");
  popup->GlowSystem = scene::Child("GlowSystem", content, {0, 0.3f, 0}, false);
  popup->TapToContinue = scene::Child("TapToContinue", content, {0, -1.6f, 0}, false);
  scene::Label("Text", popup->TapToContinue->transform(), {0, 0, 0}, "Tap to continue");
  GameObject* fast =
      scene::Button("FastForward", root->transform(), {2.2f, -1.8f, 0}, {0.8f, 0.8f});
  fast->AddComponent<engine::SpriteRenderer>();
  fast->AddComponent<PostSouvenirFastForward>();
  root->SetActive(true);
}

}  // namespace game
