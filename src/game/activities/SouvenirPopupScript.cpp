#include "game/activities/SouvenirPopupScript.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionSouvenirImage.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

constexpr const char* kSouvenirIdKey = "souvenir_id";
constexpr int64_t kGuardedCities[] = {6, 34};
constexpr float kJobsBarWidth = 2.18f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  if (const size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), value);
  return text;
}

// The jobs each sight position needs; an entry that is no number needs none.
std::vector<int> JobUnlocks() {
  std::string list = FirebaseManager::GetRemoteConfigStringValue(SouvenirPopupScript::kJobUnlocks)
                         .value_or(SouvenirPopupScript::kDefaultJobUnlocks);
  std::vector<int> needs;
  size_t from = 0;
  while (from <= list.size()) {
    const size_t end = std::min(list.find(';', from), list.size());
    const std::optional<int64_t> n = JsonReader::ToLong(Json(list.substr(from, end - from)));
    needs.push_back(n ? static_cast<int>(*n) : 0);
    from = end + 1;
  }
  return needs;
}

bool JobRuleOn() {
  const std::optional<std::string> on =
      FirebaseManager::GetRemoteConfigStringValue(SouvenirPopupScript::kJobUnlocksEnabled);
  return !on || *on != "0";
}

int JobsDone() {
  const CurrencyState& s = CurrencyState::Current();
  return s.userLocationData ? s.userLocationData->Jobs : 0;
}

std::string Text(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  if (const std::optional<int64_t> n = JsonReader::ToLong(*v)) return std::to_string(*n);
  return {};
}

engine::Routine ArmLater(engine::Ref<SouvenirButtonScript> button) {
  co_await engine::WaitForSeconds{SouvenirButtonScript::kArmSeconds};
  if (button) button->clicked = false;
}

}  // namespace

std::string SouvenirPopupScript::EnergyText(float cost) {
  return "-" + std::to_string(static_cast<int64_t>(std::nearbyint(cost)));
}

bool SouvenirPopupScript::IsUnlocked() const {
  if (!JobRuleOn()) return true;
  const std::vector<int> needs = JobUnlocks();
  if (souvenirOrder < 0 || souvenirOrder >= static_cast<int>(needs.size())) return true;
  return JobsDone() >= needs[static_cast<size_t>(souvenirOrder)];
}

int SouvenirPopupScript::UnlockedReq() const {
  if (!JobRuleOn()) return 0;
  const std::vector<int> needs = JobUnlocks();
  if (souvenirOrder < 0 || souvenirOrder >= static_cast<int>(needs.size())) return 0;
  return needs[static_cast<size_t>(souvenirOrder)];
}

float SouvenirPopupScript::UnlockedFactor() const {
  const int req = UnlockedReq();
  if (!JobRuleOn() || req <= 0) return 1;
  return std::min(static_cast<float>(JobsDone()) / static_cast<float>(req), 1.0f);
}

void SouvenirPopupScript::Start() {
  AlreadyCompleted() = false;
  SetActive(StartButtonContainer, false);
  SetActive(StartButton, false);
  SetActive(LockIcon, false);
  weatherEnergyFactor = Player::WeatherEnergyFactor();
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  std::optional<int64_t> id;
  if (bundle)
    if (const auto it = bundle->find(kSouvenirIdKey); it != bundle->end())
      id = JsonReader::ToLong(Json(it->second));
  ParameterPassing::ClearParameter(kSouvenirIdKey);
  SouvenirId = id.value_or(0);
  engine::Debug::Log("IN Souvenirpopup with id = " + std::to_string(SouvenirId));
  if (SouvenirId < 1) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Ref<SouvenirPopupScript> self = this;
  Souvenir::GetSouvenir(SouvenirId, [self](const Json* data) {
    if (self) self->Render(data);
  });
}

void SouvenirPopupScript::GuardClosing(bool startShown) {
  if (engine::PlayerPrefs::GetInt(kMenuBackpackPref, 0) != 0) return;
  const int64_t city = Player::Data().currentCityId;
  bool guarded = false;
  for (int64_t c : kGuardedCities) guarded = guarded || c == city;
  if (!guarded) return;
  // Only a sight the player can start keeps him here; a card he cannot
  // play must let him go.
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = startShown;
  SetActive(CloseButton, !startShown);
}

void SouvenirPopupScript::Render(const Json* data) {
  if (!data) {
    engine::Destroy(gameObject());
    return;
  }
  results = *data;
  const int64_t order = JsonReader::Long(*data, "order_number");
  souvenirOrder = order > 0 ? static_cast<int>(order - 1) : 0;
  const SightPinPointStatus status = SouvenirStatus();
  SetActive(SouvenirLockedContainer, status == SightPinPointStatus::Locked);
  SetActive(SouvenirContainer, status != SightPinPointStatus::Locked);
  const bool mayPlay = Text(*data, "allow_play") == "1";
  SouvenirViewType = Text(*data, "completed") == "1" ? kView : mayPlay ? kPlay : kLocked;
  if (!mayPlay) SouvenirViewType = kLocked;
  if (status != SightPinPointStatus::Unlocked && status != SightPinPointStatus::Completed) return;
  SetText(SouvenirTitle, JsonReader::String(*data, "local_name"));
  if (const Json* price = JsonReader::Find(*data, "tickets_price")) {
    if (const std::optional<int64_t> n = JsonReader::ToLong(*price)) {
      ticketsPrice = *n;
      SetActive(SouvenirTicketPriceContainer, *n >= 1);
      SetText(SouvenirTicketPriceText, std::to_string(*n));
    }
  }
  AlreadyCompleted() = status == SightPinPointStatus::Completed;
  SceneName = JsonReader::String(*data, "scene_name");
  SetText(SouvenirImageDescription,
          JsonReader::String(*data, "local_name") + ", " + JsonReader::String(*data, "city_name"));
  EnergyCost = JsonReader::Long(*data, "energy");
  EnergyCostWithFactor = weatherEnergyFactor * static_cast<float>(EnergyCost);
  SetText(EnergyCostText, EnergyText(EnergyCostWithFactor));
  JobId = JsonReader::Long(*data, "job_id");
  ItemBackpackSize = JsonReader::Long(*data, "item_backpack_size");
  LayoutButtons();
}

void SouvenirPopupScript::LayoutButtons() {
  description = JsonReader::String(
      results, SouvenirViewType == kLocked ? "local_locked_description" : "local_description");
  SetActive(StartButtonContainer, false);
  SetActive(StartButton, false);
  SetActive(LockedJobsContainer, false);
  SetActive(LockIcon, false);
  SetText(LockedJobsBarText, "");
  const CurrencyState& s = CurrencyState::Current();
  bool startShown = false;
  if (!IsUnlocked()) {
    SetActive(LockedJobsContainer, true);
    SetText(LockedJobsText, Replace(TrekvaleManager::GetTranslatedTerm(kJobsLockedTerm), "[0]",
                                    std::to_string(UnlockedReq())));
    LockedJobsBarWidth = UnlockedFactor() * kJobsBarWidth;
    SetText(LockedJobsBarText, std::to_string(JobsDone()) + "/" + std::to_string(UnlockedReq()));
  } else if (SouvenirViewType == kLocked) {
    SetActive(StartButtonContainer, true);
    SetActive(LockIcon, true);
  } else if (EnergyCostWithFactor > static_cast<float>(s.energy)) {
    description = TrekvaleManager::GetTranslatedTerm(
        CurrencyManager::Data().energyItems < 1 ? kNoEnergyNoItemTerm : kNoEnergyHasItemTerm);
  } else if (s.backpackCapacity < ItemBackpackSize + s.ownedItemsSize) {
    description = TrekvaleManager::GetTranslatedTerm(
        s.nextBackpackId >= 1 ? kBackpackFullTerm : kBackpackFullLargestTerm);
  } else {
    SetActive(StartButtonContainer, true);
    SetActive(StartButton, true);
    startShown = true;
  }
  GuardClosing(startShown);
  SetText(SouvenirDescription, description);
}

bool SouvenirPopupScript::Playable() const {
  const SightPinPointStatus status = SouvenirStatus();
  return (status == SightPinPointStatus::Unlocked || status == SightPinPointStatus::Completed) &&
         SouvenirViewType != kLocked && !SceneName.empty() && JobId > 0;
}

void SouvenirPopupScript::Play() {
  if (!allowPlay) return;
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  if (!Playable()) return;
  CurrencyState& s = CurrencyState::Current();
  if (s.tickets < ticketsPrice) {
    CurrencyManager::ShowInsufficientTicketsPopUp(ticketsPrice - s.tickets);
    return;
  }
  if (EnergyCost > 0 && StartButtonContainer)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease,
                               static_cast<int64_t>(std::nearbyint(EnergyCostWithFactor)),
                               StartButtonContainer->transform()->position(), nullptr, 1);
  s.energy = std::max<int64_t>(0, s.energy - EnergyCost);
  s.shouldAnimate = true;
  engine::Ref<SouvenirPopupScript> self = this;
  Souvenir::StartSouvenir(SouvenirId, ticketsPrice,
                          [self](bool ok, int64_t missing, const Json* data) {
                            if (self) self->Started(ok, missing, data);
                          });
}

void SouvenirPopupScript::Started(bool ok, int64_t missingTickets, const Json* data) {
  CurrencyState& s = CurrencyState::Current();
  if (!ok) {
    s.energy += EnergyCost;
    if (missingTickets > 0) {
      CurrencyManager::ShowInsufficientTicketsPopUp(missingTickets);
    } else {
      // Any other refusal leaves the popup open: the energy is the
      // player's again and the button may be tapped again.
      engine::Debug::LogWarning(kFailedStartLog + std::to_string(SouvenirId));
      if (StartButtonContainer)
        if (auto* button = StartButtonContainer->GetComponent<SouvenirButtonScript>())
          button->clicked = false;
    }
    return;
  }
  CurrencyManager::LogTicketsSpent(ticketsPrice, "sight");
  s.tickets -= ticketsPrice;
  const Json empty = Json::object();
  const Json& reply = data && data->is_object() ? *data : empty;
  ParameterPassing::PutParameter("souvenir_sprite_name", JsonReader::String(reply, "sprite_name"));
  ParameterPassing::PutParameter("souvenir_item_image_url",
                                 JsonReader::String(reply, "item_image_url"));
  ParameterPassing::PutParameter("souvenir_image_url", JsonReader::String(reply, "image_url"));
  ParameterPassing::PutParameter(kSouvenirIdKey, std::to_string(SouvenirId));
  ParameterPassing::PutParameter("job_id", std::to_string(JobId));
  s.blockAdsUntilNextCity = true;
  engine::PlayerPrefs::SetInt(SightsManager::PlayedKey(SouvenirId, CurrencyManager::TrekvaleDay()),
                              1);
  if (SceneName != kQuizScene) {
    SceneLoadingScript::Load(SceneName, false, false);
    return;
  }
  s.pendingPopup = true;
  QuestionController* quiz = QuestionController::Instance();
  if (quiz && quiz->QuestionSouvenirImage && SouvenirImageDescription)
    if (auto* image = quiz->QuestionSouvenirImage->GetComponent<QuestionSouvenirImage>())
      if (image->SouvenirName) image->SouvenirName->text = SouvenirImageDescription->text;
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject(), false);
  if (quiz) {
    quiz->InOnboarding = false;
    quiz->Show(true, SouvenirId == 10);
  }
}

void SouvenirPopupScript::RefreshPopup() {
  if (StartButtonContainer)
    if (auto* button = StartButtonContainer->GetComponent<SouvenirButtonScript>())
      button->clicked = false;
}

void SouvenirButtonScript::Awake() { Handle(messages::kClicked, &SouvenirButtonScript::Clicked); }

void SouvenirButtonScript::OnEnable() {
  clicked = true;
  StartCoroutine(ArmLater(this));
}

void SouvenirButtonScript::Clicked() {
  if (clicked || !souvenirPopup || !souvenirPopup->allowPlay) return;
  clicked = true;
  souvenirPopup->Play();
}

void SouvenirPopupScript::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<SouvenirPopupScript>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 4});
  GameObject* content = scene::Child("SouvenirContainer", root, {0, 0, 0}, false);
  popup->SouvenirContainer = content;
  popup->SouvenirLockedContainer = scene::Child("SouvenirLockedContainer", root, {0, 0, 0}, false);
  engine::Transform* c = content->transform();
  popup->SouvenirTitle = scene::Label("SouvenirTitle", c, {0, 1.5f, 0});
  popup->SouvenirImageDescription = scene::Label("SouvenirImageDescription", c, {0, 1.1f, 0});
  popup->SouvenirDescription = scene::Label("SouvenirDescription", c, {0, 0.6f, 0});
  popup->EnergyCostText = scene::Label("EnergyCostText", c, {-1, 0.1f, 0});
  GameObject* price = scene::Child("SouvenirTicketPriceContainer", content, {1, 0.1f, 0}, false);
  popup->SouvenirTicketPriceContainer = price;
  popup->SouvenirTicketPriceText = scene::Label("SouvenirTicketPriceText", price->transform());
  GameObject* jobs = scene::Child("LockedJobsContainer", content, {0, -0.5f, 0}, false);
  popup->LockedJobsContainer = jobs;
  popup->LockedJobsText = scene::Label("LockedJobsText", jobs->transform());
  popup->LockedJobsBarText = scene::Label("LockedJobsBarText", jobs->transform(), {0, -0.3f, 0});
  GameObject* start = scene::Child("StartButtonContainer", content, {0, -1.2f, 0}, false);
  popup->StartButtonContainer = start;
  popup->LockIcon = scene::Child("LockIcon", start, {0, 0, 0}, false);
  GameObject* button = scene::Button("StartButton", start->transform(), {0, 0, 0}, {2, 0.8f});
  button->AddComponent<engine::SpriteRenderer>();
  scene::Label("Text", button->transform(), {0, 0, 0}, "Start");
  popup->StartButton = button;
  // The whole container takes the tap, as its button's collider sits in it:
  // a tap reaches only the collider hit, which hands it on.
  GameObject* tap = scene::Button("StartTap", start->transform(), {0, 0, 0}, {2, 0.8f});
  auto* starter = start->AddComponent<SouvenirButtonScript>();
  starter->souvenirPopup = popup;
  for (GameObject* face : {button, tap})
    face->AddComponent<OnClickEvent>()->Receiver.push_back(
        [to = engine::Ref<SouvenirButtonScript>(starter)] {
          if (to) to->Clicked();
        });
  GameObject* close =
      scene::Button("CloseButton", root->transform(), {2.2f, 1.8f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  popup->CloseButton = close;
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

}  // namespace game
