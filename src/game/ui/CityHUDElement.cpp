/*
 * Decides whether a HUD button may be seen and tapped, slides it in and out, and opens its target.
 * Awake registers the element and applies the first day state once the currency state is
 * initiated; after that Update watches the storage gate and the time of day and calls
 * RefreshDayState, which ends in Show or Hide. Show needs a visible HUD, but it records the
 * request in SelfShow first, so CityHUD::Show can bring the element in later.
 */
#include "game/ui/CityHUDElement.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

DayTime Now() { return Player::Data().timeStatus; }
// Day-only elements are greyed at night and without energy.
bool NightOrTired() { return CurrencyState::Current().energy < 1 || Now() == DayTime::Night; }

// Taps are held back by a highlight that blocks everything, or while a CharacterSpeech object can
// be found in the scene.
bool TutorialBlocks() {
  if (TutorialScript* tutorial = TutorialScript::Instance())
    for (const auto& highlight : tutorial->TutorialHighlights)
      if (highlight && highlight->BlockEverything) return true;
  return engine::FindObjectOfType<CharacterSpeech>() != nullptr;
}

}  // namespace

bool CityHUDElement::AllowShow() const {
  if (Blocked) return false;
  return RequiresPlayerPref.empty() || engine::PlayerPrefs::GetInt(RequiresPlayerPref, 0) == 1;
}

BaseButton* CityHUDElement::Button() const { return gameObject()->GetComponent<BaseButton>(); }

void CityHUDElement::SetButtonActive(bool active) {
  buttonActive_ = active;
  if (BaseButton* button = Button()) button->set_Interactable(active);
}

void CityHUDElement::Place(const engine::Vector3& at) { transform()->set_localPosition(at); }

void CityHUDElement::Slide(const engine::Vector3& target, bool visibleAtEnd) {
  const engine::Vector3 start = transform()->localPosition();
  // The slide can outlast the element, so both callbacks go through a Ref and stop when it is
  // empty.
  engine::Ref<CityHUDElement> self(this);
  // Slides are never cancelled: of two that overlap, the one that ends
  // last decides.
  OrvexTween::Value(
      0, 1, AnimationTime, OrvexTweenEase::EaseInOutSine,
      [self, start, target](float t) {
        // Linear between the two places: from y 0 to y -200, t = 0.5 gives -100. The clamp keeps
        // the element from passing either end.
        if (self) self->Place(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
      },
      [self, target, visibleAtEnd] {
        if (!self) return;
        self->Place(target);
        self->IsVisible = visibleAtEnd;
      });
}

void CityHUDElement::Show(bool immediate) {
  // Set before the HUD check, so a request made while the HUD is hidden is kept for the HUD's next
  // show.
  SelfShow = true;
  CityHUD* hud = CityHUD::Instance();
  if (!hud || hud->hidden) return;
  if (!AllowShow()) {
    engine::Debug::Log(std::string(kNotAllowedLog) + gameObject()->name());
    // Makes Update look at the gate again, which is how a refused element appears once its flag is
    // stored.
    wasBlocked = true;
    Hide(/*immediate=*/true);
    return;
  }
  if (OnlyDay && NightOrTired()) {
    lastSeenTimeState = DayTime::Night;
    // Without HideOnNight the element goes on to slide in, only greyed.
    SetButtonActive(false);
    if (HideOnNight) {
      Hide(/*immediate=*/true);
      return;
    }
  }
  if (IsVisible || immediate) {
    IsVisible = true;
    Place(VisiblePosition);
    return;
  }
  // True from the start of the slide, so another Show meanwhile takes the branch above instead of
  // starting a second slide.
  IsVisible = true;
  Slide(VisiblePosition, /*visibleAtEnd=*/true);
}

// Leaves SelfShow alone, so a hidden element returns with the HUD. On a slide IsVisible stays true
// until the end is reached.
void CityHUDElement::Hide(bool immediate) {
  const engine::Vector3 hiddenAt = VisiblePosition + HiddenPositionOffset;
  if (!IsVisible || immediate) {
    IsVisible = false;
    Place(hiddenAt);
    return;
  }
  Slide(hiddenAt, /*visibleAtEnd=*/false);
}

void CityHUDElement::RefreshDayState(bool fromAwake) {
  // An element neither shown automatically nor asked for stays as it is until a feature calls
  // Show.
  if (!AutoShow && !SelfShow) return;
  try {
    const DayTime now = Now();
    if (!OnlyDay) {
      lastSeenTimeState = now;
      SetButtonActive(true);
      if (!IsVisible) Show(fromAwake);
    } else if (NightOrTired()) {
      // Night is stored even by day when energy is below 1. Update then sees a difference from Day
      // and refreshes every frame, so the element becomes usable as soon as energy reaches 1.
      lastSeenTimeState = DayTime::Night;
      SetButtonActive(false);
      if (!HideOnNight && IsVisible)
        Show(fromAwake);
      else
        Hide(fromAwake);
    } else if (now == DayTime::Day) {
      lastSeenTimeState = DayTime::Day;
      SetButtonActive(true);
      if (HideOnNight || !IsVisible) Show(fromAwake);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(gameObject()->name() + ": " + e.what());
  }
}

void CityHUDElement::OpenPopup() { Open(/*force=*/false); }
void CityHUDElement::TutorialClicked() { Open(/*force=*/true); }

void CityHUDElement::Open(bool force) {
  if (!force && TutorialBlocks()) return;
  // Holds for forced taps too. Energy can run out during the day without Update noticing, as the
  // time of day has not changed, so the tap itself refreshes the element instead of opening it.
  if (OnlyDay && NightOrTired()) {
    RefreshDayState(false);
    return;
  }
  // An element without a target leaves the tap to its own button.
  if (SceneToOpen.empty()) return;
  if (StandaloneScene) {
    SceneLoadingScript::Load(SceneToOpen, /*isFast=*/false, /*endWithTimeline=*/false);
    return;
  }
  PopupsManager* stack = PopupsManager::Instance();
  if (!stack) {
    engine::Debug::LogError("No popup stack to open " + SceneToOpen);
    return;
  }
  // The first match wins: with FromAssetBundle set, FastPopup is only passed along as an argument,
  // and SetPosition counts only when both are false.
  if (FromAssetBundle)
    stack->ShowAssetBundlePopup(SceneToOpen, true, true, FastPopup, IsCanvasPopup);
  else if (FastPopup)
    stack->ShowPopup(SceneToOpen, true, true, false, true, IsResourcePrefab, IsCanvasPopup);
  else if (SetPosition)
    stack->ShowPopup(SceneToOpen, transform()->position(), true, true, false, true,
                     IsResourcePrefab, false, IsCanvasPopup);
  else
    stack->ShowPopup(SceneToOpen, true, true, false, false, IsResourcePrefab, IsCanvasPopup);
}

void CityHUDElement::Awake() {
  Handle(messages::kClicked, &CityHUDElement::OpenPopup);
  Handle(messages::kTutorialClicked, &CityHUDElement::TutorialClicked);
  wasBlocked = !AllowShow();
  if (CityHUD* hud = CityHUD::Instance()) hud->AddHudElement(this);
  // The day rule reads the energy, so the first refresh waits until the currency state is
  // initiated. Passing fromAwake places the element at once, without a slide.
  if (CurrencyState::Current().initiated)
    RefreshDayState(/*fromAwake=*/true);
  else
    StartCoroutine(WaitForCurrency());
}

engine::Routine CityHUDElement::WaitForCurrency() {
  while (!CurrencyState::Current().initiated) co_await engine::NextFrame{};
  RefreshDayState(/*fromAwake=*/true);
}

void CityHUDElement::Update() {
  if (wasBlocked && engine::Time::frameCount() % kGateFrames == 0) {
    if (!AllowShow()) return;
    wasBlocked = false;
    RefreshDayState(false);
    return;
  }
  if (CurrencyState::Current().initiated && lastSeenTimeState != Now()) RefreshDayState(false);
}

void CityHUDElement::OnDestroy() {
  if (CityHUD* hud = CityHUD::Instance()) hud->RemoveHudElement(this);
}

}  // namespace game
