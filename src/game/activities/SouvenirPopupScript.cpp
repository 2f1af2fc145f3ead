/*
 * Runs the card of one sight, from the id passed in as a parameter to the start of its play. Start
 * asks for the card, Render stores the reply and fills the texts, and LayoutButtons picks which
 * single obstacle or start button to show. A tap goes from SouvenirButtonScript to Play, which
 * takes the energy and asks the backend; Started then either undoes that or hands over to the quiz
 * or another scene. Weather changes and finished purchases lead back to LayoutButtons, so it must
 * be able to run repeatedly. Replies and coroutines can outlast the popup, hence the Ref checks
 * after each wait.
 */
#include "game/activities/SouvenirPopupScript.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/city/CityController.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyUpgradeController.h"
#include "game/economy/EnergyWeatherSymbols.h"
#include "game/net/AsyncImageScript.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionSouvenirImage.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

constexpr const char* kSouvenirIdKey = "souvenir_id";
constexpr int64_t kGuardedCities[] = {6, 34};
constexpr const char* kItemBoughtKey = "item_bought";
constexpr const char* kItemConsumedKey = "item_consumed";
constexpr const char* kBoostersBoughtKey = "boosters_bought";

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Only the first occurrence of the mark is replaced, and a text without the mark comes back
// unchanged.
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
  // The test is <= so that an entry after a trailing separator is still counted. For "0;2;5" the
  // pieces end at 1, 3 and 5, giving {0, 2, 5}; then from is 6 and the loop stops.
  while (from <= list.size()) {
    const size_t end = std::min(list.find(';', from), list.size());
    const std::optional<int64_t> n = JsonReader::ToLong(Json(list.substr(from, end - from)));
    needs.push_back(n ? static_cast<int>(*n) : 0);
    from = end + 1;
  }
  return needs;
}

bool JobRuleOn() {
  // Without a remote value the rule is on; only the exact text "0" turns it off.
  const std::optional<std::string> on =
      FirebaseManager::GetRemoteConfigStringValue(SouvenirPopupScript::kJobUnlocksEnabled);
  return !on || *on != "0";
}

int JobsDone() {
  const CurrencyState& s = CurrencyState::Current();
  return s.userLocationData ? s.userLocationData->Jobs : 0;
}

// Gives strings and whole numbers alike as text, so a flag sent as 1 or as "1" passes the same
// comparison in Render. A missing key or another kind of value gives an empty text.
std::string Text(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  if (const std::optional<int64_t> n = JsonReader::ToLong(*v)) return std::to_string(*n);
  return {};
}

// The guide of the city, when it is there and awake.
TutorialScript* CityGuide() {
  CityController* city = CityController::Instance();
  if (!city || !city->Tutorial) return nullptr;
  TutorialScript* guide = city->Tutorial.get();
  return guide->gameObject()->activeInHierarchy() ? guide : nullptr;
}

void FadeIn(const engine::Ref<engine::GameObject>& go, float seconds) {
  if (!go) return;
  // An object without an AlphaScript is left as it is, so whatever is to fade in must get that
  // component in BuildScene.
  if (auto* alpha = go->GetComponent<AlphaScript>()) alpha->Animate(0, 1, seconds);
}

// A remote picture fitted into a box of that size; without the box the
// loader never places the picture.
AsyncImageScript* FittedImage(const std::string& name, engine::GameObject* parent,
                              engine::Vector3 at, engine::Vector2 box) {
  engine::GameObject* go = scene::Child(name, parent, at);
  auto* image = go->AddComponent<AsyncImageScript>();
  image->Image = scene::Child("Picture", go)->AddComponent<engine::SpriteRenderer>();
  auto* frame = scene::Child("Frame", go, {0, 0, 0.01f})->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = box;
  image->MeasureImage = frame;
  return image;
}

engine::Routine ArmLater(engine::Ref<SouvenirButtonScript> button) {
  // The button may be destroyed during the wait, so the Ref is tested before the flag is written.
  co_await engine::WaitForSeconds{SouvenirButtonScript::kArmSeconds};
  if (button) button->clicked = false;
}

}  // namespace

// One set of hooks is shared by all popups and is created on first use. Either hook may be unset,
// so callers test it before the call.
SouvenirPopupScript::Hooks& SouvenirPopupScript::hooks() {
  static Hooks h;
  return h;
}

std::string SouvenirPopupScript::EnergyText(float cost) {
  // Rounds to the nearest whole number; in the default rounding mode a half goes to the even
  // neighbour, so 4.5 shows as "-4" and 5.5 as "-6".
  return "-" + std::to_string(static_cast<int64_t>(std::nearbyint(cost)));
}

bool SouvenirPopupScript::IsUnlocked() const {
  if (!JobRuleOn()) return true;
  const std::vector<int> needs = JobUnlocks();
  // souvenirOrder counts from 0. A position outside the configured list has no requirement, so
  // sights added beyond the end of the list are open.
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
  // Returning 1 for a requirement of 0 or less also keeps the division below from dividing by
  // zero. With 3 jobs done of 4 the result is 0.75; with 6 of 4 it is capped at 1, so the bar
  // never outgrows its frame.
  if (!JobRuleOn() || req <= 0) return 1;
  return std::min(static_cast<float>(JobsDone()) / static_cast<float>(req), 1.0f);
}

void SouvenirPopupScript::ShowBoosters() {
  // The pairs hold pointers to the view fields, so one loop can serve all three boosters. It runs
  // again from RefreshPopup, which is why both the enabled and the disabled state are written each
  // time.
  const std::pair<BoosterView*, const char*> boosters[] = {
      {&Booster5050, BoosterTypes::Booster5050},
      {&BoosterFreeze, BoosterTypes::BoosterFreeze},
      {&BoosterBullseye, BoosterTypes::BoosterBullseye}};
  for (auto& [view, type] : boosters) {
    const bool enabled = FirebaseManager::IsBoosterEnabled(type);
    SetActive(view->Button, enabled);
    SetActive(view->UnlockContainer, !enabled);
    if (!enabled)
      SetText(view->UnlockText,
              Replace(TrekvaleManager::GetTranslatedTerm(kUnlockDayTerm), "[0]",
                      std::to_string(FirebaseManager::GetBoosterEnabledDay(type))));
    const int64_t owned = CurrencyManager::GetBoosters(type);
    // Exactly one of the two badges shows: the plus when none is owned, the amount from 1 upwards.
    SetActive(view->PlusContainer, owned < 1);
    SetActive(view->AmountContainer, owned >= 1);
    SetText(view->AmountText, owned < 1 ? "0" : std::to_string(owned));
  }
}

void SouvenirPopupScript::Buy5050() { BuyBoostersPopup::Show(BoosterTypes::Booster5050, false); }
void SouvenirPopupScript::BuyFreeze() {
  BuyBoostersPopup::Show(BoosterTypes::BoosterFreeze, false);
}
void SouvenirPopupScript::BuyBullseye() {
  BuyBoostersPopup::Show(BoosterTypes::BoosterBullseye, false);
}

void SouvenirPopupScript::Awake() {
  Handle(Popup::kRefreshPopup, &SouvenirPopupScript::RefreshPopup);
}

void SouvenirPopupScript::Start() {
  AlreadyCompleted() = false;
  ShowBoosters();
  if (AlphaItemsScript) AlphaItemsScript->alpha = 1;
  SetActive(StartButtonContainer, false);
  SetActive(StartButton, false);
  SetActive(BuyBackpackButton, false);
  if (EnergyUpgradeButton) EnergyUpgradeButton->gameObject()->SetActive(false);
  SetActive(LockIcon, false);
  weatherEnergyFactor = Player::WeatherEnergyFactor();
  if (SouvenirPhotoAlpha) SouvenirPhotoAlpha->alpha = 0;
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  std::optional<int64_t> id;
  if (bundle)
    if (const auto it = bundle->find(kSouvenirIdKey); it != bundle->end())
      id = JsonReader::ToLong(Json(it->second));
  // The id is taken out once read, so it cannot be picked up by a later popup. Started puts it
  // back for the scene or quiz that follows.
  ParameterPassing::ClearParameter(kSouvenirIdKey);
  SouvenirId = id.value_or(0);
  engine::Debug::Log("IN Souvenirpopup with id = " + std::to_string(SouvenirId));
  // A missing or unreadable id became 0 above. There is no card to ask for, so the popup removes
  // itself before any request is sent.
  if (SouvenirId < 1) {
    engine::Destroy(gameObject());
    return;
  }
  // The reply can arrive after the popup was closed. The callback therefore holds a Ref and does
  // nothing once the object is gone.
  engine::Ref<SouvenirPopupScript> self = this;
  Souvenir::GetSouvenir(SouvenirId, [self](const Json* data) {
    if (self) self->Render(data);
  });
}

// In the guarded cities, while the kMenuBackpackPref preference is 0, closing is blocked as long
// as the start button shows. LayoutButtons calls this after each layout, so a card that stops
// being playable can be closed again.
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
  // The reply lives only as long as the callback, while the photo, the tutorial and later layouts
  // still read from it, so it is copied.
  results = *data;
  const int64_t order = JsonReader::Long(*data, "order_number");
  // The backend counts positions from 1 and the unlock list from 0: order_number 3 becomes index
  // 2. Anything below 1 falls back to index 0.
  souvenirOrder = order > 0 ? static_cast<int>(order - 1) : 0;
  const SightPinPointStatus status = SouvenirStatus();
  SetActive(SouvenirLockedContainer, status == SightPinPointStatus::Locked);
  SetActive(SouvenirContainer, status != SightPinPointStatus::Locked);
  const bool mayPlay = Text(*data, "allow_play") == "1";
  SouvenirViewType = Text(*data, "completed") == "1" ? kView : mayPlay ? kPlay : kLocked;
  // A completed sight that may not be played was set to kView just above. This line overrides it,
  // so allow_play decides first and completed only tells kView from kPlay.
  if (!mayPlay) SouvenirViewType = kLocked;
  // For other states only the containers matter. Returning here means no buttons are laid out, no
  // photo is loaded and no tutorial is said.
  if (status != SightPinPointStatus::Unlocked && status != SightPinPointStatus::Completed) return;
  SetText(SouvenirTitle, JsonReader::String(*data, "local_name"));
  if (SouvenirItemEnabled)
    SouvenirItemEnabled->LoadImage(JsonReader::String(*data, "item_image_url"));
  SetActive(SouvenirItemEnabledTick, status == SightPinPointStatus::Completed);
  if (const Json* price = JsonReader::Find(*data, "tickets_price")) {
    // A price that is absent or no number leaves both ticketsPrice and the label as they were.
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
  // With an energy of 10 and a weather factor of 1.5 the cost to show and to compare is 15, while
  // EnergyCost stays 10.
  EnergyCostWithFactor = weatherEnergyFactor * static_cast<float>(EnergyCost);
  SetText(EnergyCostText, EnergyText(EnergyCostWithFactor));
  JobId = JsonReader::Long(*data, "job_id");
  ItemBackpackSize = JsonReader::Long(*data, "item_backpack_size");
  // This has to come after the energy, the job id and the item size are read, because the layout
  // chooses its branch from them.
  LayoutButtons();
  ShowTutorial();
}

void SouvenirPopupScript::ShowTutorial() {
  const std::string id = Text(results, "id");
  if (IsUnlocked()) {
    const Json* texts = JsonReader::Find(results, "local_tutorial");
    // Without texts or an awake guide the method leaves before allowPlay is touched, so the start
    // is not held back for a speech that will not come.
    if (!texts || !texts->is_array() || !CityGuide()) return;
    std::vector<std::string> said;
    for (const Json& t : *texts)
      if (t.is_string()) said.push_back(t.get<std::string>());
    if (said.empty()) return;
    // The start waits until the guide has said his piece.
    allowPlay = false;
    StartCoroutine(SayLater(kTutorialPrefix + id + kTutorialSuffix, std::move(said), true));
    return;
  }
  // Said on every visit while the jobs still lock it.
  engine::PlayerPrefs::SetInt(kTutorialPrefix + id + kLockedTutorialPartSuffix, 0);
  // Here gatePlay is false: the jobs already keep the sight shut, so there is no start to hold
  // back.
  StartCoroutine(SayLater(kTutorialPrefix + id + kLockedTutorialSuffix,
                          {TrekvaleManager::GetTranslatedTerm(kJobsLockedDescTerm)}, false));
}

// The key and the texts are taken by value because the coroutine goes on after ShowTutorial has
// returned and its locals are gone.
engine::Routine SouvenirPopupScript::SayLater(std::string key, std::vector<std::string> texts,
                                              bool gatePlay) {
  engine::Ref<SouvenirPopupScript> self(this);
  co_await Yielders::Get(kTutorialDelaySeconds);
  if (!self) co_return;
  TutorialScript* guide = CityGuide();
  if (!guide) {
    // The guide may have gone during the delay. The gate must be opened here too, or Play would
    // refuse each tap for as long as the popup lives.
    if (gatePlay) allowPlay = true;
    co_return;
  }
  guide->ShowTexts(key, texts, [self, gatePlay] {
    if (self && gatePlay) self->allowPlay = true;
  });
}

void SouvenirPopupScript::ReadWeather() {
  weatherEnergyFactor = Player::WeatherEnergyFactor();
  EnergyCostWithFactor = weatherEnergyFactor * static_cast<float>(EnergyCost);
  SetText(EnergyCostText, EnergyText(EnergyCostWithFactor));
  if (EnergySymbols) EnergySymbols->Refresh();
  // The card is laid out again when the new cost exceeds the energy in hand, which swaps the start
  // for the energy button. JobId is above 0 only once a card was rendered, so a change of weather
  // before the reply lays out nothing.
  if (EnergyCostWithFactor > static_cast<float>(CurrencyState::Current().energy) && JobId > 0)
    LayoutButtons();
}

void SouvenirPopupScript::Update() {
  if (engine::Time::frameCount() % kWeatherCheckFrames != 0) return;
  // The stored factor is a plain copy of an earlier reading, so an exact comparison of floats is
  // enough to notice a change.
  if (Player::WeatherEnergyFactor() != weatherEnergyFactor) ReadWeather();
}

engine::Routine SouvenirPopupScript::LoadPhoto(float alpha) {
  engine::Ref<SouvenirPopupScript> self(this);
  SetActive(PhotoLoadingObject, true);
  co_await Yielders::Get(kPhotoDelaySeconds);
  // Both the popup and its photo field are checked after the delay, as the members used below
  // belong to the popup.
  if (!self || !SouvenirPhoto) co_return;
  const engine::Ref<engine::GameObject> loading = PhotoLoadingObject;
  const engine::Ref<AlphaScript> fade = SouvenirPhotoAlpha;
  // The callback captures the two objects it touches rather than the popup, and each is checked on
  // its own when the picture arrives.
  SouvenirPhoto->LoadImage(JsonReader::String(results, "image_url"), [loading, fade, alpha] {
    SetActive(loading, false);
    if (fade) fade->Animate(0, alpha, kFadeInSeconds);
  });
}

// Picks one state by priority: missing jobs, then a locked view, then too little energy, then a
// full backpack, and only then the start. An earlier obstacle hides the later ones, so a player
// short of both energy and space is told about the energy first.
void SouvenirPopupScript::LayoutButtons() {
  description = JsonReader::String(
      results, SouvenirViewType == kLocked ? "local_locked_description" : "local_description");
  // Everything the branches may show is hidden first, so that a repeated layout leaves nothing
  // behind from the previous state.
  SetActive(StartButtonContainer, false);
  SetActive(StartButton, false);
  SetActive(BuyBackpackButton, false);
  if (EnergyUpgradeButton) EnergyUpgradeButton->gameObject()->SetActive(false);
  SetActive(LockedJobsContainer, false);
  SetActive(LockIcon, false);
  SetText(LockedJobsBarText, "");
  const CurrencyState& s = CurrencyState::Current();
  bool startShown = false;
  float photoAlpha = 1;
  if (!IsUnlocked()) {
    SetActive(LockedJobsContainer, true);
    SetText(LockedJobsText, Replace(TrekvaleManager::GetTranslatedTerm(kJobsLockedTerm), "[0]",
                                    std::to_string(UnlockedReq())));
    if (LockedJobsBar) LockedJobsBar->size = {UnlockedFactor() * kJobsBarWidth, kJobsBarHeight};
    SetText(LockedJobsBarText, std::to_string(JobsDone()) + "/" + std::to_string(UnlockedReq()));
  } else if (SouvenirViewType == kLocked) {
    // The container shows without its start button, but StartTap inside it still receives taps.
    // Playable turns those down, because the view type is kLocked.
    SetActive(StartButtonContainer, true);
    FadeIn(StartButtonContainer, kFadeInSeconds);
    SetActive(LockIcon, true);
    if (engine::PlayerPrefs::GetInt(kMenuBackpackPref, 0) == 0) SetActive(IntroFinger, false);
  } else if (EnergyCostWithFactor > static_cast<float>(s.energy)) {
    if (EnergyUpgradeButton) {
      EnergyUpgradeButton->gameObject()->SetActive(true);
      EnergyUpgradeButton->SetCurrentEnergyItem();
    }
    description = TrekvaleManager::GetTranslatedTerm(
        CurrencyManager::Data().energyItems < 1 ? kNoEnergyNoItemTerm : kNoEnergyHasItemTerm);
  } else if (s.backpackCapacity < ItemBackpackSize + s.ownedItemsSize) {
    photoAlpha = kDimPhotoAlpha;
    if (AlphaItemsScript) AlphaItemsScript->alpha = kDimPhotoAlpha;
    // A nextBackpackId below 1 means there is no larger backpack to offer, so the button stays
    // hidden and the text is the one for the largest size.
    if (s.nextBackpackId >= 1 && BuyBackpackButton) {
      SetActive(BuyBackpackButton, true);
      if (hooks().setBackpack)
        hooks().setBackpack(BuyBackpackButton.get(), s.backpackImageUrl, true, s.nextBackpackId,
                            s.ownedItemsSize, s.backpackCapacity);
      FadeIn(BuyBackpackButton, kFadeInSeconds);
    }
    description = TrekvaleManager::GetTranslatedTerm(
        s.nextBackpackId >= 1 ? kBackpackFullTerm : kBackpackFullLargestTerm);
  } else {
    // An earlier layout may have dimmed the item for a full backpack, so its alpha is restored.
    if (AlphaItemsScript) AlphaItemsScript->alpha = 1;
    SetActive(StartButtonContainer, true);
    SetActive(StartButton, true);
    FadeIn(StartButtonContainer, kFadeInSeconds);
    startShown = true;
  }
  GuardClosing(startShown);
  // The photo is requested by the first layout only. Later layouts just set its alpha, which
  // avoids a second load and another fade.
  if (!photoAsked_) {
    photoAsked_ = true;
    StartCoroutine(LoadPhoto(photoAlpha));
  } else if (SouvenirPhotoAlpha) {
    SouvenirPhotoAlpha->alpha = photoAlpha;
  }
  // Written last because the energy and backpack branches replace the description chosen at the
  // top.
  SetText(SouvenirDescription, description);
}

// Covers what the card itself must provide. Jobs, energy and backpack are not tested here, since
// LayoutButtons hides the whole start container in those cases.
bool SouvenirPopupScript::Playable() const {
  const SightPinPointStatus status = SouvenirStatus();
  return (status == SightPinPointStatus::Unlocked || status == SightPinPointStatus::Completed) &&
         SouvenirViewType != kLocked && !SceneName.empty() && JobId > 0;
}

void SouvenirPopupScript::Play() {
  if (!allowPlay) return;
  // The block on closing set by GuardClosing is lifted before anything else, so that the popup can
  // be closed when the play begins.
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
  if (!Playable()) return;
  CurrencyState& s = CurrencyState::Current();
  // Tickets are checked here to spare a request that would be refused. With 2 tickets and a price
  // of 5 the popup asks for the missing 3.
  if (s.tickets < ticketsPrice) {
    CurrencyManager::ShowInsufficientTicketsPopUp(ticketsPrice - s.tickets);
    return;
  }
  if (EnergyCost > 0 && StartButtonContainer)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease,
                               static_cast<int64_t>(std::nearbyint(EnergyCostWithFactor)),
                               StartButtonContainer->transform()->position(), nullptr, 1);
  // The energy goes down before the backend has answered, so the display reacts at once, and it
  // never drops below 0. Tickets are different: Started takes them only after a success.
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
    // Play lowered the energy ahead of the reply, so a refusal adds EnergyCost to it again.
    s.energy += EnergyCost;
    if (missingTickets > 0) {
      CurrencyManager::ShowInsufficientTicketsPopUp(missingTickets);
    } else {
      // Any other refusal leaves the popup open: the energy is the
      // player's again and the button may be tapped again.
      engine::Debug::LogWarning(kFailedStartLog + std::to_string(SouvenirId));
      // The tap set clicked, and while it stays set further taps are ignored, so it has to be
      // cleared for another attempt. In the ticket case above that is left to RefreshPopup.
      if (StartButtonContainer)
        if (auto* button = StartButtonContainer->GetComponent<SouvenirButtonScript>())
          button->clicked = false;
    }
    return;
  }
  CurrencyManager::LogTicketsSpent(ticketsPrice, "sight");
  s.tickets -= ticketsPrice;
  const Json empty = Json::object();
  // Both choices are const objects that already exist, so the reference binds without a copy. That
  // is why the empty object has a name of its own. With it, the reads below need no null check.
  const Json& reply = data && data->is_object() ? *data : empty;
  ParameterPassing::PutParameter("souvenir_sprite_name", JsonReader::String(reply, "sprite_name"));
  ParameterPassing::PutParameter("souvenir_item_image_url",
                                 JsonReader::String(reply, "item_image_url"));
  ParameterPassing::PutParameter("souvenir_image_url", JsonReader::String(reply, "image_url"));
  ParameterPassing::PutParameter(kSouvenirIdKey, std::to_string(SouvenirId));
  ParameterPassing::PutParameter("job_id", std::to_string(JobId));
  s.blockAdsUntilNextCity = true;
  // The key combines the sight with the Trekvale day, so the mark counts for that day only.
  engine::PlayerPrefs::SetInt(SightsManager::PlayedKey(SouvenirId, CurrencyManager::TrekvaleDay()),
                              1);
  // Other scenes are loaded from here and read the parameters stored above. The quiz is a
  // controller in the current scene and is opened in place instead.
  if (SceneName != kQuizScene) {
    SceneLoadingScript::Load(SceneName, false, false);
    return;
  }
  s.pendingPopup = true;
  QuestionController* quiz = QuestionController::Instance();
  // The caption is copied from this popup's own label, so it must happen before the popup is
  // closed below.
  if (quiz && quiz->QuestionSouvenirImage && SouvenirImageDescription)
    if (auto* image = quiz->QuestionSouvenirImage->GetComponent<QuestionSouvenirImage>())
      if (image->SouvenirName) image->SouvenirName->text = SouvenirImageDescription->text;
  // From here on the popup may be on its way out; what follows uses only the quiz controller and
  // the id.
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject(), false);
  if (quiz) {
    quiz->InOnboarding = false;
    quiz->Show(true, SouvenirId == 10);
  }
}

// Runs on the kRefreshPopup message. It makes the start button usable again and reads the result
// bundle to see whether something was bought or used.
void SouvenirPopupScript::RefreshPopup() {
  if (StartButtonContainer)
    if (auto* button = StartButtonContainer->GetComponent<SouvenirButtonScript>())
      button->clicked = false;
  const std::optional<Bundle> result = ParameterPassing::GetResultBundle();
  auto said = [&result](const char* key, bool one) {
    if (!result) return false;
    const auto it = result->find(key);
    return it != result->end() && (!one || it->second == "1");
  };
  // The two item keys must carry "1" to count, while for boosters the mere presence of the key is
  // enough.
  if (said(kItemBoughtKey, true) || said(kItemConsumedKey, true) || said(kBoostersBoughtKey, false))
    StartCoroutine(RefreshLater());
  ShowBoosters();
}

engine::Routine SouvenirPopupScript::RefreshLater() {
  engine::Ref<SouvenirPopupScript> self(this);
  // While the currency is still loading, energy and backpack figures may be old, and a layout
  // could show the wrong button. The popup may close during any of these waits, so it is checked
  // after each one.
  while (CurrencyState::Current().loading) {
    co_await Yielders::Get(kCurrencyPollSeconds);
    if (!self) co_return;
  }
  CurrencyState::Current().shouldRefresh = true;
  // A JobId of 0 means that no card has been rendered yet, so there is nothing to lay out.
  if (JobId > 0) LayoutButtons();
}

void SouvenirButtonScript::Awake() { Handle(messages::kClicked, &SouvenirButtonScript::Clicked); }

// The button starts out as if already clicked and is armed by ArmLater after kArmSeconds. A tap
// made just as the container appears therefore does not start the play.
void SouvenirButtonScript::OnEnable() {
  clicked = true;
  StartCoroutine(ArmLater(this));
}

void SouvenirButtonScript::Clicked() {
  // allowPlay is tested before clicked is set. A tap during the guide's speech is thus simply
  // ignored and does not use up the button.
  if (clicked || !souvenirPopup || !souvenirPopup->allowPlay) return;
  clicked = true;
  souvenirPopup->Play();
}

// Builds the whole popup in code and connects the fields that the methods above rely on. The root
// stays inactive meanwhile and is activated on the last line, when the fields are set.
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
  // The photo fades in once loaded; a full backpack dims it and the item.
  AsyncImageScript* photoImage =
      FittedImage("SouvenirPhoto", content, {-1.4f, 1.1f, -0.01f}, {1.2f, 0.8f});
  popup->SouvenirPhoto = photoImage;
  popup->SouvenirPhotoAlpha = photoImage->gameObject()->AddComponent<AlphaScript>();
  popup->PhotoLoadingObject =
      scene::Child("PhotoLoadingObject", content, {-1.4f, 1.1f, -0.02f}, false);
  GameObject* items = scene::Child("Items", content, {1.4f, 1.1f, -0.01f});
  popup->AlphaItemsScript = items->AddComponent<AlphaScript>();
  popup->SouvenirItemEnabled = FittedImage("SouvenirItemEnabled", items, {0, 0, 0}, {0.6f, 0.6f});
  popup->SouvenirItemEnabledTick =
      scene::Picture("SouvenirItemEnabledTick", items->transform(), {0.3f, -0.3f, -0.01f})
          ->gameObject();
  popup->SouvenirItemEnabledTick->SetActive(false);
  popup->EnergyCostText = scene::Label("EnergyCostText", c, {-1, 0.1f, 0});
  GameObject* weather = scene::Child("EnergySymbols", content, {-1.5f, 0.1f, 0});
  popup->EnergySymbols = weather->AddComponent<EnergyWeatherSymbols>();
  engine::Ref<SouvenirPopupScript> card = popup;
  auto booster = [&](const std::string& type, float x, void (SouvenirPopupScript::*buy)()) {
    BoosterView view;
    GameObject* b =
        scene::Button("Booster" + type + "Button", c, {x, -0.25f, -0.01f}, {0.6f, 0.6f});
    scene::Sprite(b, "Booster" + type);
    // The receiver outlives this function, so it captures the Ref and the method pointer by value,
    // although the surrounding lambda works by reference.
    b->AddComponent<OnClickEvent>()->Receiver.push_back([card, buy] {
      if (card) (card.get()->*buy)();
    });
    view.Button = b;
    view.AmountContainer = scene::Child("AmountContainer", b, {0.25f, 0.25f, -0.01f}, false);
    view.AmountText = scene::Label("Text", view.AmountContainer->transform());
    view.PlusContainer = scene::Child("PlusContainer", b, {0.25f, 0.25f, -0.01f}, false);
    scene::Label("Text", view.PlusContainer->transform(), {0, 0, 0}, "+");
    // This is a child of the content and not of the button, because ShowBoosters hides the button
    // of a disabled booster and the unlock text must still show.
    view.UnlockContainer =
        scene::Child("Booster" + type + "Unlock", content, {x, -0.25f, -0.01f}, false);
    view.UnlockText = scene::Label("Text", view.UnlockContainer->transform());
    return view;
  };
  popup->Booster5050 = booster("5050", -1, &SouvenirPopupScript::Buy5050);
  popup->BoosterFreeze = booster("Freeze", 0, &SouvenirPopupScript::BuyFreeze);
  popup->BoosterBullseye = booster("Bullseye", 1, &SouvenirPopupScript::BuyBullseye);
  GameObject* price = scene::Child("SouvenirTicketPriceContainer", content, {1, 0.1f, 0}, false);
  popup->SouvenirTicketPriceContainer = price;
  popup->SouvenirTicketPriceText = scene::Label("SouvenirTicketPriceText", price->transform());
  GameObject* jobs = scene::Child("LockedJobsContainer", content, {0, -0.5f, 0}, false);
  popup->LockedJobsContainer = jobs;
  popup->LockedJobsText = scene::Label("LockedJobsText", jobs->transform());
  GameObject* bar = scene::Child("LockedJobsBar", jobs, {0, -0.3f, 0.01f});
  popup->LockedJobsBar = scene::Sprite(bar, "LockedJobsBar");
  popup->LockedJobsBar->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  // The bar starts with no width; LayoutButtons sets it to UnlockedFactor times kJobsBarWidth.
  popup->LockedJobsBar->size = {0, kJobsBarHeight};
  popup->LockedJobsBarText = scene::Label("LockedJobsBarText", jobs->transform(), {0, -0.3f, 0});
  GameObject* start = scene::Child("StartButtonContainer", content, {0, -1.2f, 0}, false);
  // FadeIn needs this component on the container, as it does on the backpack button further down.
  start->AddComponent<AlphaScript>();
  popup->StartButtonContainer = start;
  popup->IntroFinger = scene::Child("IntroFinger", start, {0.6f, -0.4f, -0.05f}, false);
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
  // Both colliders report to the same starter, so a tap that reached both would still start only
  // once, thanks to the clicked flag.
  for (GameObject* face : {button, tap})
    face->AddComponent<OnClickEvent>()->Receiver.push_back(
        [to = engine::Ref<SouvenirButtonScript>(starter)] {
          if (to) to->Clicked();
        });
  // Both sit where the start button would: at most one of the three shows.
  GameObject* bag = scene::Child("BuyBackpackButton", content, {0, -1.2f, -0.01f}, false);
  bag->AddComponent<AlphaScript>();
  if (hooks().buildBackpackButton) hooks().buildBackpackButton(bag);
  popup->BuyBackpackButton = bag;
  GameObject* energy = scene::Child("EnergyUpgradeButton", content, {0, -1.2f, -0.01f}, false);
  auto* drink = energy->AddComponent<EnergyUpgradeController>();
  drink->ParentController = root;
  drink->PlusIcon = scene::Child("PlusIcon", energy, {0.3f, 0.3f, -0.01f}, false);
  scene::Label("Text", drink->PlusIcon->transform(), {0, 0, 0}, "+");
  drink->AmountObject = scene::Child("AmountObject", energy, {0.3f, 0.3f, -0.01f}, false);
  drink->AmountText = scene::Label("AmountText", drink->AmountObject->transform());
  GameObject* drinkTap =
      scene::Button("EnergyItemButton", energy->transform(), {0, 0, 0}, {0.8f, 0.8f});
  scene::Sprite(drinkTap, "EnergyItem");
  // The game:: prefix is needed: inside this class the bare name EnergyUpgradeButton finds the
  // field, not the type.
  drinkTap->AddComponent<game::EnergyUpgradeButton>()->ButtonController = drink;
  popup->EnergyUpgradeButton = drink;
  GameObject* close =
      scene::Button("CloseButton", root->transform(), {2.2f, 1.8f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  popup->CloseButton = close;
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    // The handler holds a Ref to the root, so a tap that comes when the popup is already gone does
    // nothing.
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

}  // namespace game
