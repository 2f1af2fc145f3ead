/*
 * Runs one place from its creation to the outcome of a click. Awake settles the starting state,
 * Update completes a show that was waiting for an unlock and then polls the mouse, and a press and
 * release on the same place start clickedEnumerator, which branches on the place's type. The
 * animator's flags hold what is visible, while mayClick, shouldShow and ObjectId hold whether the
 * place reacts and what it is bound to. The show and hide methods change these together, so a
 * caller that sets one alone can leave the sign and the click state disagreeing.
 */
#include "game/city/PinPointScript.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/city/CityMusic.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/city/PinPointManager.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/city/SouvenirStorePinpoint.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/MoveCityFirstTime.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Kept in the current world's state, so all places share one flag for a held press, while
// thisMouseDown tells which place took it.
struct PinPointFlags {
  bool mouseDown = false;
};

bool IsSouvenirStore(PinPointTypes t) {
  return t == PinPointTypes::SOUVENIR_STORE_CLOSED || t == PinPointTypes::SOUVENIR_STORE_OPEN;
}

bool IsJob(PinPointTypes t) { return t == PinPointTypes::JOB_QUIZ || t == PinPointTypes::JOB_GAME; }

// Popups of these types are resource templates; the rest grow out of the
// place.
bool OpensTemplatePopup(PinPointTypes t) {
  switch (t) {
    case PinPointTypes::SINGLEQUESTION:
    case PinPointTypes::HOTEL:
    case PinPointTypes::SLEEP_ON_STREET:
    case PinPointTypes::QUEST:
    case PinPointTypes::GUITAR:
    case PinPointTypes::CITY_DIPLOMA:
      return true;
    default:
      return false;
  }
}

// Compares by address with the tutorial's own list, so a highlight component that is not listed
// there does not count.
bool IsCurrentHighlight(const TutorialHighlight* h) {
  TutorialScript* tutorial = TutorialScript::Instance();
  if (!tutorial || !h) return false;
  return std::any_of(tutorial->TutorialHighlights.begin(), tutorial->TutorialHighlights.end(),
                     [h](const engine::Ref<TutorialHighlight>& r) { return r.get() == h; });
}

// The highlight in the tutorial's list on the object or above it.
TutorialHighlight* ListedHighlight(GameObject* hit) {
  // The collider may sit on a child of the highlighted object, so the walk climbs the parents; the
  // nearest listed highlight wins, and a null hit yields null.
  for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (auto* h = t->gameObject()->GetComponent<TutorialHighlight>(); IsCurrentHighlight(h))
      return h;
  return nullptr;
}

}  // namespace

PinPointScript::Hooks& PinPointScript::hooks() {
  // Built on first use, so other areas can fill in the hooks whatever the order of static
  // initialization.
  static Hooks h;
  return h;
}

bool PinPointScript::EncounterWaiting() {
  // Calling an empty std::function throws, hence the test before the call.
  return hooks().encounterWaiting && hooks().encounterWaiting();
}

bool& PinPointScript::MouseDown() {
  return engine::World::Current().State<PinPointFlags>().mouseDown;
}

// ---- state -----------------------------------------------------------------

void PinPointScript::SetParam(const char* name, bool value) {
  if (animator_) animator_->SetBool(name, value);
}

bool PinPointScript::GetParam(const char* name) const {
  // Without an animator both flags read false, so IsShown then depends on mayClick alone.
  return animator_ && animator_->GetBool(name);
}

bool PinPointScript::HideFlag() const { return GetParam(kHideParam); }
bool PinPointScript::PopInFlag() const { return GetParam(kPopInParam); }

void PinPointScript::SetSleeping(bool on) {
  if (SleepingParticleSystem) SleepingParticleSystem->SetActive(on);
}

bool PinPointScript::IsTypeUnlocked() const {
  const int64_t city = Player::Data().currentCityId;
  // Outside cities 6 and 34 every type counts as unlocked and storage is not read. In city 6 a
  // JOB_QUIZ place needs "JOB_QUIZ_UNLOCKED" to be 1; a missing flag reads as 0, which is locked.
  if (city != kOnboardingCityId && city != kSecondLockedCityId) return true;
  const std::string key = pinPointTypeUnlocked.empty()
                              ? PinPointTypeName(PinpointType) + kUnlockedSuffix
                              : pinPointTypeUnlocked;
  return PlayerPrefs::GetInt(key, 0) == 1;
}

// Undoes all that Hide sets except ObjectId, which the caller binds, and the highlight, which Show
// decides afterwards.
void PinPointScript::ShowVisible() {
  if (nightObject) SetSleeping(true);
  SetParam(kPopInParam, false);
  SetParam(kHideParam, false);
  hiddenByDefault = false;
  mayClick = true;
  shouldShow = true;
}

void PinPointScript::Show() {
  // A locked sight leaves before pendingShow is set, so this request is dropped, not postponed. A
  // locked type is remembered instead and shown by the next Update or IsShown that finds its flag
  // set.
  if (auto* sight = GetComponent<SightSeeingPinPoint>();
      sight && sight->Status == SightPinPointStatus::Locked)
    return;
  if (!IsTypeUnlocked()) {
    pendingShow = true;
    return;
  }
  ShowVisible();
  if (ShouldShowHighlightAnimation)
    HighlightPinPoint();
  else
    StopHighlight(false);
}

bool PinPointScript::IsShown() {
  // Asking can change the place: a waiting show whose type has since been unlocked is carried out
  // here, so callers need not wait for the next Update to get the right answer.
  if (pendingShow && IsTypeUnlocked()) {
    pendingShow = false;
    ShowVisible();
  }
  return !HideFlag() && !PopInFlag() && mayClick;
}

void PinPointScript::Hide(bool temporaryHide) {
  SetParam(kPopInParam, true);
  SetParam(kHideParam, true);
  shouldShow = false;
  hiddenByDefault = true;
  // Decides whether the place becomes free. A temporary hide releases only a street question, so a
  // job keeps its id and can come back; a final hide releases every type but a sight, which keeps
  // its id either way.
  if ((temporaryHide && PinpointType == PinPointTypes::SINGLEQUESTION) ||
      (!temporaryHide && PinpointType != PinPointTypes::SIGHT))
    ObjectId = 0;
  StopHighlight(false);
}

// Folds the sign away but leaves shouldShow, hiddenByDefault and ObjectId alone, so the binding
// survives and StopHide can unfold the place.
void PinPointScript::PopIn() {
  if (!gameObject() || !alive()) return;
  StopHighlight(false);
  SetParam(kPopInParam, true);
}

// Makes the same changes as ShowVisible but does not start the sleeping particles.
void PinPointScript::StopHide() {
  SetParam(kPopInParam, false);
  SetParam(kHideParam, false);
  hiddenByDefault = false;
  mayClick = true;
  shouldShow = true;
}

// The sign stays visible while clicks are refused. IsShown therefore answers false for a locked
// place although it can be seen.
void PinPointScript::SetToLocked() {
  SetParam(kHideParam, false);
  SetParam(kPopInParam, false);
  mayClick = false;
}

void PinPointScript::SetToUnLocked() {
  SetParam(kHideParam, false);
  SetParam(kPopInParam, false);
  mayClick = true;
}

// Leaves mayClick as it was, unlike the two methods above.
void PinPointScript::SetToFinished() {
  SetParam(kHideParam, false);
  SetParam(kPopInParam, false);
}

void PinPointScript::SetClickedFalse() { SetParam(kClickedParam, false); }

// ---- highlight -------------------------------------------------------------

void PinPointScript::HighlightPinPoint() {
  ShouldShowHighlightAnimation = true;
  // The effects start only on a visible place, while the attention animation below is switched on
  // regardless.
  if (!PopInFlag() && !HideFlag() && shouldShow) StartCoroutine(HighlightWithDelay());
  if (AttentionAnimation) AttentionAnimation->SetActive(true);
}

void PinPointScript::StopHighlight(bool StopHighlightPermanent) {
  // Only a permanent stop clears the wish for a highlight; after a plain stop the next Show starts
  // it again.
  if (StopHighlightPermanent) ShouldShowHighlightAnimation = false;
  if (HighlightObject) {
    if (HighlightObject->ParticleHighlight) HighlightObject->ParticleHighlight->Stop();
    if (HighlightObject->RotatingGlow) HighlightObject->RotatingGlow->SetActive(false);
  }
  if (SuperHighlightRoutine) {
    StopCoroutine(SuperHighlightRoutine);
    // Clearing the handle lets HighlightWithDelay start a new chain later.
    SuperHighlightRoutine = {};
  }
  if (AttentionAnimation) AttentionAnimation->SetActive(false);
}

engine::Routine PinPointScript::HighlightWithDelay() {
  co_await Yielders::Get(kHighlightDelaySeconds);
  // The place may have been hidden, folded or had its highlight turned off for good during the
  // wait, so everything is checked again.
  if (!shouldShow || HideFlag() || PopInFlag() || !ShouldShowHighlightAnimation) co_return;
  if (HighlightObject) {
    if (HighlightObject->ParticleHighlight) HighlightObject->ParticleHighlight->Play();
    if (HighlightObject->RotatingGlow) HighlightObject->RotatingGlow->SetActive(true);
  }
  if (ShouldSuperHighlight && !SuperHighlightRoutine.running())
    SuperHighlightRoutine = StartCoroutine(SuperHiglight());
}

engine::Routine PinPointScript::SuperHiglight() {
  co_await Yielders::Get(kSuperHighlightSeconds);
  if (HideFlag() || !ShouldShowHighlightAnimation) co_return;
  if (animator_) animator_->SetTrigger(kSuperHighlightTrigger);
  // Each run pulses once and starts its successor, storing the new handle so that StopHighlight
  // can break the chain. With waits of 1 and 2 seconds the first pulse comes about 3 seconds after
  // HighlightPinPoint, then one about every 2 seconds.
  SuperHighlightRoutine = StartCoroutine(SuperHiglight());
}

// ---- creation and frames ---------------------------------------------------

void PinPointScript::Awake() {
  animator_ = GetComponent<engine::Animator>();
  if (!animator_)
    engine::Debug::LogWarning("Place " + name() + " has no animator; it cannot show its sign.");
  // Must come before the visibility check below, which would otherwise hide the store as a night
  // place.
  if (IsSouvenirStore(PinpointType) &&
      FirebaseManager::IsRemoteSettingEnabled(kTimeBasedEnergySetting))
    nightObject = false;
  if (HighlightObject) StopHighlight(false);
  pinPointTypeUnlocked = PinPointTypeName(PinpointType) + kUnlockedSuffix;
  // Night places start hidden and wait for a Show, as do those whose type is still locked. Only
  // "hide" is set here; ObjectId and mayClick keep their values.
  if (nightObject || hiddenByDefault || !shouldShow || !IsTypeUnlocked()) {
    SetParam(kHideParam, true);
    if (nightObject) SetSleeping(false);
    StopHighlight(false);
  }
  // Overrides whatever the scene set, so a street question opens the same canvas popup in every
  // city.
  if (PinpointType == PinPointTypes::SINGLEQUESTION) {
    sceneToOpen = kSingleQuestionPopup;
    opensPopup = true;
    isCanvas = true;
  }
  if (IsJob(PinpointType) || PinpointType == PinPointTypes::SIGHT) ShouldSuperHighlight = true;
  Handle(TutorialHighlightOverlay::kTutorialClicked, &PinPointScript::TutorialClicked);
}

void PinPointScript::Update() {
  if (pendingShow && IsTypeUnlocked()) {
    pendingShow = false;
    ShowVisible();
  }
  // Taps are ignored during the move, but a waiting show has already been handled above.
  if (MoveCityFirstTime::IsMoving()) return;
  // The key goes once the chest no longer asks for keys, or something more
  // pressing waits: an encounter, or a new early-access city not yet seen.
  if (PinpointType == PinPointTypes::SINGLEQUESTION && KeyObject && KeyObject->activeSelf()) {
    const bool earlyAccessUnseen =
        CurrencyManager::PendingEarlyAccess() &&
        engine::PlayerPrefs::GetInt(
            EarlyAccessPopup::kSeenPrefPrefix +
                std::to_string(CurrencyManager::Data().pendingEarlyAccessId),
            0) == 0;
    if (!ChestsManager::ActiveAndClaiming() || EncounterWaiting() || earlyAccessUnseen)
      KeyObject->SetActive(false);
  }
  HandleTaps();
}

// A true answer can have a side effect: a hit on a listed highlight hides that highlight. A speech
// bubble is tested first and passes without touching one.
bool PinPointScript::PassesInputGate(GameObject* hit, bool alsoBlocked) {
  bool blocked = alsoBlocked;
  if (TutorialScript* t = TutorialScript::Instance())
    for (auto& h : t->TutorialHighlights)
      if (h && h->BlockEverything) blocked = true;
  if (SceneLoadingScript::Instance() && !SceneLoadingScript::IsHiding()) blocked = true;
  if (!blocked) return true;
  if (hit && hit->GetComponentInParent<SpeechBubble>()) return true;
  if (TutorialHighlight* h = ListedHighlight(hit)) {
    h->HideHighlight();
    return true;
  }
  return false;
}

void PinPointScript::HandleTaps() {
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  if (!camera) return;
  // The mouse position is in screen pixels, while colliders are looked up in world coordinates.
  const engine::Vector3 at = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Collider2D* collider = engine::Physics2D::OverlapPoint({at.x, at.y});
  GameObject* hit = collider ? collider->gameObject() : nullptr;
  const bool onThis = hit == gameObject();

  if (down && PassesInputGate(hit) && onThis) {
    thisMouseDown = true;
    MouseDown() = true;
    SetParam(kMouseIsDownParam, true);
  }
  // A release waits, too, while the activity is being logged.
  if (!up || !PassesInputGate(hit, TrekvaleManager::LoggingActivity())) return;
  // Both ends of the tap must be on this place. Press on A and release on B, and A only clears its
  // flags below, while B does nothing because its thisMouseDown is false.
  if (onThis && thisMouseDown) {
    AudioHandler::Instance()->PlaySmallButton(kButtonVolume);
    StartCoroutine(clickedEnumerator());
  }
  if (thisMouseDown) {
    MouseDown() = false;
    WalkingPersonScript::MouseDown() = false;
    thisMouseDown = false;
  }
  SetParam(kMouseIsDownParam, false);
}

// ---- clicks ----------------------------------------------------------------

void PinPointScript::TutorialClicked() { StartCoroutine(clickedEnumerator()); }

void PinPointScript::PauseClicksSpecificTime(float time) {
  // Clicks come back by themselves after the given time, whatever the state of the place at that
  // moment.
  mayClick = false;
  StartCoroutine(ResumeClicks(time));
}

engine::Routine PinPointScript::ResumeClicks(float seconds) {
  co_await Yielders::Get(seconds);
  mayClick = true;
}

engine::Routine PinPointScript::clickedEnumerator() {
  SetParam(kClickedParam, true);
  SetParam(kMouseIsDownParam, false);
  co_await engine::NextFrame{};
  // The sign still reacts to a tap on a locked or paused place, because "clicked" is set before
  // this check; nothing opens.
  if (!mayClick) co_return;

  if (PinpointType == PinPointTypes::SINGLEQUESTION) {
    // No timer gives clicks back here. The place is about to hide, and showing it again restores
    // them; the other types pause for 0.8 seconds, which swallows a double tap.
    mayClick = false;
    if (PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) == 0)
      if (GameObject* h = GameObject::Find(kTutorialHighlightObject)) engine::Destroy(h);
  } else {
    PauseClicksSpecificTime(kClickPauseSeconds);
  }
  if (CityPinchController* pinch = CityPinchController::Instance()) pinch->DefaultZoom();

  const std::string id = std::to_string(ObjectId);
  switch (PinpointType) {
    case PinPointTypes::SINGLEQUESTION:
      if (FirebaseManager::IsRemoteSettingEnabled(kTimeBasedEnergySetting) &&
          CurrencyManager::Energy() < kStreetQuestionEnergy) {
        // With 9 energy the purchase popup opens and the question stays in place; with 10 the
        // click goes on. Since nothing is hidden on this path, mayClick has to be restored by
        // hand.
        BuyEnergyPopup::AUTO() = true;
        if (PopupsManager* popups = PopupsManager::Instance())
          popups->ShowPopup(kBuyEnergyPopup, transform()->position(), true, true, false, true, true,
                            false, false);
        mayClick = true;
        co_return;
      }
      startSingleQuestionPinPointClicked();
      break;
    case PinPointTypes::JOB_QUIZ:
    case PinPointTypes::JOB_GAME:
      ParameterPassing::PutParameter(kSelectUserJobIdKey, id);
      pinPointClicked();
      break;
    case PinPointTypes::TRAVEL_CENTER:
      startTravelCenterPinPointClicked();
      break;
    case PinPointTypes::SIGHT:
      startSightPinPointClicked();
      break;
    case PinPointTypes::QUEST:
      ParameterPassing::PutParameter(kQuestPopupIdKey, id);
      pinPointClicked();
      // The tutorial pointed here; its overlay goes with the click.
      if (GameObject* h = GameObject::Find(kTutorialHighlightObject))
        if (h->GetComponent<TutorialHighlightOverlay>()) engine::Destroy(h);
      break;
    default:
      pinPointClicked();
      break;
  }
}

// Skips the mayClick check, the click pause and the zoom reset that a real tap goes through.
void PinPointScript::OpenJobPinpoint() {
  ParameterPassing::PutParameter(kSelectUserJobIdKey, std::to_string(ObjectId));
  pinPointClicked();
}

void PinPointScript::ShowGrowingPopup() {
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(sceneToOpen, transform()->position() + engine::Vector3(0, kPopupRise, 0),
                      true, true, false, true, false, false, false);
}

void PinPointScript::pinPointClicked() {
  // The type switch further down is reached only by places that open no popup.
  if (opensPopup) {
    if (OpensTemplatePopup(PinpointType)) {
      if (PopupsManager* popups = PopupsManager::Instance())
        popups->ShowPopup(sceneToOpen, true, false, false, false, true, isCanvas);
    } else {
      ShowGrowingPopup();
    }
    return;
  }
  switch (PinpointType) {
    case PinPointTypes::TOURIST_CENTER:
      StartCoroutine(openTC());
      // openTC waits a frame before loading, so this flag is set before the scene load begins.
      if (TrekvaleManager* helper = TrekvaleManager::Instance())
        helper->isInsideTouristCenter = true;
      break;
    case PinPointTypes::SOUVENIR_STORE_CLOSED:
      if (auto* shut = GetComponent<SouvenirStorePinpoint>()) shut->Clicked();
      break;
    case PinPointTypes::MOVIES_CLOSED:
      TextPopupScript::Show(
          TrekvaleManager::GetTranslatedTerm(kMoviesClosedTitle),
          TrekvaleManager::GetTranslatedTerm(kMoviesClosedText),
          TrekvaleManager::GetTranslatedTerm(kOkTerm), [] {}, std::nullopt, {}, true);
      break;
    case PinPointTypes::MOVIES_OPEN:
      if (PopupsManager* popups = PopupsManager::Instance())
        popups->ShowPopup(kMoviesPopup, true, true, false, false, true, false);
      break;
    default:
      SceneLoadingScript::Load(sceneToOpen, isFastLoad, false);
      break;
  }
}

void PinPointScript::startSingleQuestionPinPointClicked() {
  // The next question goes up at another place before this one goes.
  if (PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) != 0) {
    PinPointManager::ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
  } else {
    // Counts the other visible street questions, leaving out this one as it is about to hide. With
    // none, two new ones are requested; with one or more, a single one.
    int shown = 0;
    if (PinPointManager* registry = PinPointManager::Instance())
      for (auto& p : registry->pinPoints)
        if (p && p.get() != this && p->PinpointType == PinPointTypes::SINGLEQUESTION &&
            p->IsShown())
          ++shown;
    PinPointManager::ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
    if (shown == 0) PinPointManager::ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
  }
  // Has to follow the requests above: it resets ObjectId to 0, which marks this place as free.
  // From here on the place stays hidden even if an encounter or the city announcement takes the
  // question's turn.
  Hide(false);
  if (EncounterWaiting()) {
    if (hooks().showEncounter) hooks().showEncounter();
    return;
  }
  // A new early-access city is announced before any question.
  if (CurrencyManager::PendingEarlyAccess()) {
    const std::string city = std::to_string(CurrencyManager::Data().pendingEarlyAccessId);
    if (PlayerPrefs::GetInt(EarlyAccessPopup::kSeenPrefPrefix + city, 0) == 0) {
      EarlyAccessPopup::Show(city, "0", /*inGlobe=*/false);
      return;
    }
  }
  ParameterPassing::PutParameter(kSingleQuestionKey, "1");
  ParameterPassing::PutParameter(kCityIdKey, std::to_string(Player::Data().currentCityId));
  ParameterPassing::PutParameter(kKeyQuestionKey,
                                 KeyObject && KeyObject->activeInHierarchy() ? "1" : "0");
  ParameterPassing::PutParameter(kHelpKey, TrekvaleManager::ShouldGetSQHelp() ? "1" : "0");
  // The energy animation plays only once the stored value is 1, so the very first question shows
  // no cost.
  if (PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) == 1)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease, kStreetQuestionEnergy,
                               transform()->position(), nullptr, kEnergyFlyOutTimeScale);
  pinPointClicked();
}

void PinPointScript::startTravelCenterPinPointClicked() {
  // A held ticket takes over the click; the travel popups below open only when the hook is unset
  // or reports none.
  if (hooks().openHeldTicket && hooks().openHeldTicket()) return;
  if (opensPopup) {
    ShowGrowingPopup();
    return;
  }
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kTravelPadPopup, false, false, false, false, true, false);
}

void PinPointScript::startSightPinPointClicked() {
  ParameterPassing::PutParameter(kSouvenirIdKey, std::to_string(ObjectId));
  // The popup gets the id as a parameter but the status through shared state, so both must be set
  // before it opens.
  if (auto* sight = GetComponent<SightSeeingPinPoint>())
    SightPopupState::SouvenirStatus() = sight->Status;
  ShowGrowingPopup();
}

engine::Routine PinPointScript::openTC() {
  co_await engine::NextFrame{};
  SceneLoadingScript::Load(sceneToOpen, isFastLoad, false);
}

}  // namespace game
