/*
 * Keeps the earned cash and shows it as counting text, a progress bar and a diploma. AddCash and
 * SubtractCash change the amount, restart the text count, move the bar and then compare with the
 * success salary to swap the diploma's art. Reaching the salary starts a delayed celebration, and
 * falling below it starts a shake. During a city event, Awake loads an icon that replaces the
 * diploma art once it arrives.
 */
#include "game/minigames/framework/CashCounterScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/city/CityEvent.h"
#include "game/common/Yielders.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {

CashCounterScript* CashCounterScript::Instance() {
  engine::GameObject* obj = engine::GameObject::Find(kObjectName);
  return obj ? obj->GetComponent<CashCounterScript>() : nullptr;
}

void CashCounterScript::Awake() {
  if (!CityEvent::IsPlayingEvent() || CityEvent::EventImageIconUrl().empty()) return;
  if (EventImageLoader) {
    // The image may arrive after the counter is gone, so the callback holds a reference it can
    // test.
    engine::Ref<CashCounterScript> self = this;
    EventImageLoader->LoadImage(
        CityEvent::EventImageIconUrl(),
        [self] {
          if (self) self->EventIconLoaded();
        },
        1, false);
  }
  if (cashText) {
    engine::GameObject* text = cashText->gameObject();
    auto* box = text->GetComponent<engine::RectTransform>();
    if (!box) box = text->AddComponent<engine::RectTransform>();
    box->set_sizeDelta({kEventTextWidth, box->sizeDelta().y});
    text->transform()->set_localPosition({0, 0, -0.1f});
  }
  if (CoinsIcon) CoinsIcon->SetActive(false);
}

void CashCounterScript::EventIconLoaded() {
  // A failed load shows the placeholder: the normal art stays then.
  if (!EventImageLoader || !EventImageLoader->Image) return;
  const auto icon = EventImageLoader->Image->sprite;
  if (!icon || icon == AsyncImageScript::BadConnectionSprite()) return;
  // All six slots get the icon, so Art returns it for every level and state and later swaps cannot
  // bring the diploma back.
  for (auto* art : {&Diploma1Inactive, &Diploma1Active, &Diploma2Inactive, &Diploma2Active,
                    &Diploma3Inactive, &Diploma3Active})
    *art = icon;
  // A maximum of -1 skips the placement, so this call only redraws the sprite.
  SetSuccessSalary(SuccessSalary, JobLevel, -1);
}

// Any level other than 2 or 3 uses the art of level 1.
std::shared_ptr<engine::Sprite> CashCounterScript::Art(bool active) const {
  if (JobLevel == 3) return active ? Diploma3Active : Diploma3Inactive;
  if (JobLevel == 2) return active ? Diploma2Active : Diploma2Inactive;
  return active ? Diploma1Active : Diploma1Inactive;
}

void CashCounterScript::SetSuccessSalary(int32_t successSalary, int32_t level, int32_t maxSalary) {
  SuccessSalary = successSalary;
  JobLevel = level;
  MaximumSalary = maxSalary;
  if (maxSalary > 0 && Diploma) {
    // The share runs along the bar from left to right. With the default ends, 150 of 200 gives
    // 0.75 and x = -1.65 + 0.75 * 3.05 = 0.6375. Clamping keeps the diploma on the bar when the
    // success salary exceeds the maximum.
    const double share =
        std::clamp(static_cast<double>(successSalary) / static_cast<double>(maxSalary), 0.0, 1.0);
    const float x =
        diplomaMostLeft + static_cast<float>(share) * (diplomaMostRight - diplomaMostLeft);
    engine::Transform* t = Diploma->transform();
    engine::Vector3 p = t->localPosition();
    t->set_localPosition({x, p.y, p.z});
    if (DiplomaHalo) {
      engine::Transform* h = DiplomaHalo->transform();
      p = h->localPosition();
      h->set_localPosition({x, p.y, p.z});
    }
  }
  if (Diploma) Diploma->sprite = Art(false);
}

void CashCounterScript::MoveBar() {
  // A zero salary would divide by zero below when there is no maximum. The default is stored, not
  // just used here, so callers must compare with SuccessSalary after this call.
  if (SuccessSalary == 0) SuccessSalary = kDefaultSuccessSalary;
  // The bar is full at the maximum if there is one, otherwise at the success salary: 50 cash fills
  // a quarter of 200.
  const int32_t whole = MaximumSalary > 0 ? MaximumSalary : SuccessSalary;
  if (ProgressBar)
    ProgressBar->SetCapacity(static_cast<float>(static_cast<double>(CashAmount) / whole), false,
                             true, true);
}

void CashCounterScript::AddCash(int32_t cashGained, bool /*fillExtra*/) {
  if (cashGained == 0) return;
  CashAmount += cashGained;
  if (cashText) TextMeshProAnimator::Init(cashText->gameObject(), CashAmount, 1, "", false);
  MoveBar();
  if (CashAmount >= SuccessSalary) {
    // The sound flag is set only after Celebrate's 0.9 s wait, so the second flag covers that gap;
    // without it, two quick gains would celebrate twice.
    if (!playedDiplomaSound && !celebrating_) {
      celebrating_ = true;
      StartCoroutine(Celebrate());
    }
    // Set on every gain at or above the salary, so a player who fell below and recovers gets the
    // active art back without a second celebration.
    if (Diploma) Diploma->sprite = Art(true);
  }
}

void CashCounterScript::SubtractCash(int32_t cashLost) {
  if (cashLost < 1 || CashAmount == 0) return;
  const int32_t before = CashAmount;
  // The subtraction is done in 64 bits so it cannot overflow before the clamp; losing 50 from 30
  // leaves 0.
  CashAmount = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{CashAmount} - cashLost, 0, int64_t{kMostCash}));
  if (cashText) TextMeshProAnimator::Init(cashText->gameObject(), CashAmount, 1, "", false);
  MoveBar();
  // Only the loss that crosses the salary counts: with a salary of 200, going from 210 to 190
  // shakes the diploma, and going on to 170 does not.
  if (before >= SuccessSalary && CashAmount < SuccessSalary) {
    if (Diploma) Diploma->sprite = Art(false);
    StartCoroutine(Shake());
  }
}

void CashCounterScript::SetCash(int32_t cashAmount) {
  CashAmount = cashAmount;
  // Written directly, without the counting animation that gains and losses use.
  if (cashText) cashText->text = std::to_string(cashAmount);
}

engine::Routine CashCounterScript::Celebrate() {
  co_await Yielders::Get(0.9f);
  playedDiplomaSound = true;
  celebrating_ = false;
  if (auto* audio = AudioHandler::Instance()) audio->PlayDiplomaSound(1, 0);
  if (DiplomaHalo) {
    DiplomaHalo->gameObject()->SetActive(true);
    DiplomaHalo->Play();
  }
  // Runs as its own coroutine, so the bounce below starts at once instead of after the 2 s wait.
  StartCoroutine(StopParticles());
  if (Diploma) {
    engine::Transform* t = Diploma->transform();
    const engine::Vector3 s = t->localScale();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, s * 1.1f, 0.2f).SetEase(engine::Ease::OutExpo))
        .Append(engine::Tweens::Scale(t, s, 0.2f).SetEase(engine::Ease::OutExpo));
  }
  StartCoroutine(StopParticles());
}

engine::Routine CashCounterScript::StopParticles() {
  co_await Yielders::Get(2);
  // Stops every particle system under the counter, inactive ones included, not just the halo.
  for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    system->Stop();
}

engine::Routine CashCounterScript::Shake() {
  co_await Yielders::Get(0.15f);
  if (!Diploma) co_return;
  engine::Transform* t = Diploma->transform();
  // fmod keeps the sign of its input, so a negative angle is shifted into 0 to 360: -10 becomes
  // 350. The last rotation returns to this angle.
  float a = std::fmod(t->localEulerAngles().z, 360.0f);
  if (a < 0) a += 360;
  const engine::Vector3 s = t->localScale();
  const engine::Vector3 e = t->localEulerAngles();
  constexpr auto kEase = engine::Ease::InOutSine;
  // The three turns are separate tweens queued by their delays, ending at 0.6 s. The scale dips to
  // 0.9 and back in two loops of 0.3 s, so both finish together.
  engine::Tweens::RotateLocal(t, {e.x, e.y, 45}, 0.2f).SetEase(kEase);
  engine::Tweens::RotateLocal(t, {e.x, e.y, -45}, 0.2f).SetEase(kEase).SetDelay(0.2f);
  engine::Tweens::RotateLocal(t, {e.x, e.y, a}, 0.2f).SetEase(kEase).SetDelay(0.4f);
  engine::Tweens::Scale(t, {0.9f * s.x, 0.9f * s.y, s.z}, 0.3f)
      .SetEase(kEase)
      .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
