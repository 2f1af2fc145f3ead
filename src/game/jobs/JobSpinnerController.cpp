/*
 * Turns the wheel to a chosen angle and hands the category found there to the popup's controller.
 * Spin picks an open target, or the magnet's band, and runs a tween whose end calls Land; Land
 * reads the real angle, marks the category as used and lets the card open after a short delay.
 * EnableRespin then locks the landed band and readies the next spin. SpinEnabled gates input and
 * is cleared at the start of a spin, while spinning keeps the arrow animation going. A magnet
 * passes through UseMagnet, ShowMagnet and MagnetPlaced, which starts the spin itself.
 */
#include "game/jobs/JobSpinnerController.h"

#include <cmath>
#include <random>

#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerSymbol.h"
#include "game/jobs/JobSpinnerWheel.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/SingleAlphaScript.h"

namespace game {
namespace {

constexpr const char* kMagnetUsedPref = "MANGET_USED";
constexpr const char* kSelectedInvoke = "SelectedCategory";
constexpr const char* kMagnetSpinInvoke = "MagnetSpin";
constexpr const char* kSpinEndedInvoke = "SpinEndedSound";

// fmod keeps the sign of its input, so negative angles get one more turn: -1597.5 leaves -157.5,
// which becomes 202.5.
float Normalized(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360;
  return r;
}

float RandomRange(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(engine::World::Current().random());
}

int RandomInt(int from, int toExclusive) {
  return std::uniform_int_distribution<int>(from,
                                            toExclusive - 1)(engine::World::Current().random());
}

}  // namespace

void JobSpinnerController::Awake() {}

void JobSpinnerController::Update() {
  CurrentRotation = Normalized(WheelAngle());
  JobSpinnerWheelArea* area = AreaAt(CurrentRotation);
  CurrentZone = area ? area->WheelOrder : -1;
}

float JobSpinnerController::WheelAngle() const {
  return Wheel ? Wheel->transform()->localEulerAngles().z : 0;
}

JobSpinnerWheelArea* JobSpinnerController::AreaAt(float rotation) const {
  for (const auto& area : WheelAreas)
    if (area && area->IsRotationInArea(rotation)) return area.get();
  return nullptr;
}

int JobSpinnerController::LockedCount() const {
  int locked = 0;
  for (const auto& area : WheelAreas)
    if (area && area->Locked) ++locked;
  return locked;
}

// An angle in a locked band, or in no band, moves up until an open band holds it. From 202.5 in a
// locked band that ends at 225 the steps are 212.5, 222.5 and 232.5; past 360 the angle wraps
// around.
float JobSpinnerController::SkipLocked(float target) const {
  // Each band spans 45 degrees, so 10-degree steps reach every band; the
  // bound only guards a wheel without an open band.
  for (int step = 0; step < 72; ++step) {
    target = Normalized(target);
    JobSpinnerWheelArea* area = AreaAt(target);
    if (area && !area->Locked) break;
    target += kLockedStep;
  }
  return target;
}

void JobSpinnerController::Setup() {
  if (Wheel)
    Wheel->transform()->set_localEulerAngles(
        {0, 0, RandomRange(kSetupMinDegrees, kSetupMaxDegrees)});
}

void JobSpinnerController::EnableSpin() {
  if (WheelInput) WheelInput->set_enabled(true);
  EnableRespin();
}

void JobSpinnerController::EnableRespin() {
  if (Controller && Controller->CloseButton) Controller->CloseButton->SetActive(true);
  // The landed band is locked before the search for an open one. That search asks for the
  // category's lock of today, which Selected has already stored, so the band just hit does not
  // count as open.
  if (SelectedWheelArea) SelectedWheelArea->Lock();
  bool open = false;
  for (const auto& area : WheelAreas)
    if (area && !JobSpinnerWheelArea::LockedToday(area->CategoryId)) open = true;
  if (!open) {
    DisableSpin();
    return;
  }
  SpinEnabled = true;
  if (WheelInput) WheelInput->set_enabled(true);
  SetSpinButton(true);
}

void JobSpinnerController::DisableSpin() {
  SpinEnabled = false;
  if (WheelInput) WheelInput->set_enabled(false);
  SetSpinButton(false);
}

void JobSpinnerController::SetSpinButton(bool on) {
  const float to = on ? 1.0f : kButtonDimmed;
  if (SpinButtonFade && SpinButtonFade->alpha != to)
    SpinButtonFade->Animate(on ? kButtonDimmed : SpinButtonFade->alpha, to, kButtonFadeSeconds);
  if (SpinButtonShine) {
    if (!on)
      SpinButtonShine->Stop();
    else if (gameObject()->activeInHierarchy())
      SpinButtonShine->Enable();
  }
  if (SpinButtonCollider) SpinButtonCollider->set_enabled(on);
}

void JobSpinnerController::SpinClicked() { Spin(true); }

void JobSpinnerController::Spin(bool spinRight) {
  if (!SpinEnabled) return;
  if (Controller && Controller->CloseButton) Controller->CloseButton->SetActive(false);
  if (Finger) Finger->SetActive(false);
  spinning = true;
  // Clears SpinEnabled, so a second tap or drag during the turn stops at the guard above.
  DisableSpin();
  // Closing the panel also ends a magnet's target choice.
  if (TodaysJobsToggle && TodaysJobsToggle->Shown) TodaysJobsToggle->DisableMagnets();
  MagnetUsed = false;

  if (!EnergyWithdrawn) {
    EnergyWithdrawn = true;
    // The backend takes the energy when the card starts the job; here it
    // is only shown as spent.
    const int64_t energy = CurrencyManager::JobEnergy();
    const engine::Vector3 from =
        SpinButtonColor ? SpinButtonColor->transform()->position() : transform()->position();
    FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease, energy, from, nullptr);
    CurrencyManager::ShowEnergySpent(energy);
    CurrencyManager::Data().shouldAnimate = true;
  }

  if (!WheelAreas.empty() && LockedCount() == static_cast<int>(WheelAreas.size())) {
    spinning = false;
    if (Controller) Controller->ClosePopup();
    return;
  }

  const bool onboarding = Controller && Controller->InOnboarding;
  float target = SkipLocked(onboarding ? kOnboardingTarget : RandomRange(0, 360));

  if (SpinSound) SpinSound->Play();
  Invoke(
      kSpinEndedInvoke,
      [this] {
        if (SpinEndedSound) SpinEndedSound->Play();
      },
      kSpinEndedSoundDelay);

  engine::Ease ease = engine::Ease::OutQuart;
  JobSpinnerWheelArea* magnet = nullptr;
  for (const auto& area : WheelAreas)
    if (area && area->HasMagnet) magnet = area.get();
  if (magnet) {
    ease = engine::Ease::OutElastic;
    // The magnet's target replaces the drawn one. With 45-degree bands the offset of 23.82 lies
    // just past the middle, 22.5.
    target = magnet->MinRotation + kMagnetOffset;
  }
  LastTarget = target;

  engine::Ref<JobSpinnerController> self(this);
  // kTurns is five full turns, so the end angle still normalizes to the target: 202.5 to the right
  // ends at -1597.5, which is 202.5 again. The distance also fixes the direction, whatever angle
  // the wheel starts from.
  const float to = spinRight ? target - kTurns : target + kTurns;
  engine::Tweens::Value(WheelAngle(), to, kSpinSeconds,
                        [self](float v) {
                          if (self && self->Wheel)
                            self->Wheel->transform()->set_localEulerAngles({0, 0, v});
                        })
      .SetEase(ease)
      .OnComplete([self, spinRight] {
        if (self) self->Land(spinRight);
      });

  if (magnet)
    StartCoroutine(MagnetArrowAnimation());
  else
    StartCoroutine(ArrowAnimation(spinRight));
}

void JobSpinnerController::Land(bool /*spinRight*/) {
  spinning = false;
  CurrentRotation = Normalized(WheelAngle());
  JobSpinnerWheelArea* area = AreaAt(CurrentRotation);
  if (area) {
    SelectedWheelArea = area;
    if (SelectedJobOverlay && SelectedJobOverlay->SelectedCategorySprite && area->Symbol &&
        area->Symbol->Sprite)
      SelectedJobOverlay->SelectedCategorySprite->sprite = area->Symbol->Sprite->sprite;
    if (area->Symbol) area->Symbol->SelectedPop();
    area->RemoveMagnet();
    Selected(area->CategoryId);
  }
  // The band just hit gets its lock later, in EnableRespin, so one locked band less than the total
  // means no open one is left: with eight bands, seven locked. The spin-again button is greyed
  // then.
  if (LockedCount() == static_cast<int>(WheelAreas.size()) - 1) {
    if (SpinAgainCollider) SpinAgainCollider->set_enabled(false);
    if (SpinAgainSprite && SpinAgainGreySprite) SpinAgainSprite->sprite = SpinAgainGreySprite;
    if (SpinAgainShine) SpinAgainShine->Stop();
  }
  if (!area) {
    // Stopped exactly on 0 degrees, between two bands.
    SpinEnabled = true;
    // Spin returns at once unless SpinEnabled is set, hence the line above. The retry turns the
    // other way from a button spin.
    Spin(false);
  }
}

void JobSpinnerController::Selected(int64_t categoryId) {
  // Stored before the delay, so the category stays used even if the popup is left before its card
  // opens.
  engine::PlayerPrefs::SetInt(JobSpinnerWheelArea::LockedKey(categoryId), 1);
  Invoke(
      kSelectedInvoke,
      [this, categoryId] {
        if (Controller) Controller->SelectedCategory(categoryId);
      },
      kSelectedDelay);
}

void JobSpinnerController::UseMagnet() {
  if (Controller && Controller->MagnetFinger) Controller->MagnetFinger->SetActive(false);
  if (!SpinEnabled || MagnetUsed) return;
  engine::PlayerPrefs::SetInt(kMagnetUsedPref, 1);
  engine::Ref<JobSpinnerController> self(this);
  auto place = [self] {
    if (!self) return;
    if (self->TodaysJobsToggle && !self->TodaysJobsToggle->Shown)
      self->TodaysJobsToggle->Toggle(true);
    self->ShowMagnet();
    if (self->Controller) self->Controller->RefreshPopup();
  };
  // A free magnet is placed at once; otherwise one must be in stock and its removal confirmed
  // before anything is shown, and an empty stock leads to the shop.
  if (Controller && Controller->MagnetFree) {
    place();
    return;
  }
  if (CurrencyManager::GetBoosters(BoosterTypes::BoosterMagnet) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterMagnet);
    return;
  }
  CurrencyManager::AddBoosters(BoosterTypes::BoosterMagnet, -1, [place](bool ok) {
    if (ok) place();
  });
}

void JobSpinnerController::ShowMagnet() {
  DisableSpin();
  MagnetUsed = true;
  if (TodaysJobsToggle) TodaysJobsToggle->ShowMagnet();
}

void JobSpinnerController::MagnetPlaced() {
  // Spin needs SpinEnabled, so it is set before the delayed spin. If the player spins by hand
  // within the half second, the delayed call finds SpinEnabled off and does nothing.
  EnableRespin();
  Invoke(
      kMagnetSpinInvoke, [this] { Spin(false); }, kMagnetSpinDelay);
}

void JobSpinnerController::SetArrow(float degrees) {
  if (Arrow) Arrow->transform()->set_localEulerAngles({0, 0, degrees});
}

engine::Routine JobSpinnerController::ArrowAnimation(bool spinRight) {
  const float sign = spinRight ? -1.0f : 1.0f;
  for (int i = 0; i < 20; ++i) {
    SetArrow(sign * 5);
    co_await Yielders::Get(0.05f);
  }
  for (int i = 0; i < 10; ++i) {
    SetArrow(sign * 4);
    co_await Yielders::Get(0.1f);
  }
  float last = std::fmod(WheelAngle(), 45.0f);
  while (spinning) {
    co_await engine::NextFrame{};
    const float now = std::fmod(WheelAngle(), 45.0f);
    // On a right turn the angle falls, and its remainder by 45 jumps up at a multiple of 45: from
    // 46 to 44 it goes from 1 to 44. A left turn is the mirror image, from 44 to 1. That jump is
    // where the arrow is set to 3 degrees.
    if (spinRight ? now > last : now < last) SetArrow(sign * 3);
    last = now;
  }
}

engine::Routine JobSpinnerController::MagnetArrowAnimation() {
  // Takes no direction: the elastic ease swings past its target and back. The upper bound is left
  // out of the draw, so the jitter is -5 to 4 degrees for two seconds, then -3 to 2 for one.
  for (int i = 0; i < 40; ++i) {
    SetArrow(static_cast<float>(RandomInt(-5, 5)));
    co_await Yielders::Get(0.05f);
  }
  for (int i = 0; i < 10; ++i) {
    SetArrow(static_cast<float>(RandomInt(-3, 3)));
    co_await Yielders::Get(0.1f);
  }
}

}  // namespace game
