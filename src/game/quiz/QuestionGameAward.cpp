/*
 * Plays the quiz award: it swaps a grey picture for the won one, either with a short pulse and
 * glow or with a long shake followed by a stamping scene. SetAwardObjectActive clears
 * animationDone and starts animateDiploma, which picks the short path or goes on into
 * stampDiploma; both paths set the flag again at their end, so others can poll it. Reset raises
 * run_, and each routine compares its own copy after a wait, so one left over from before a Reset
 * stops without touching the new state.
 */
#include "game/quiz/QuestionGameAward.h"

#include "engine/AudioSource.h"
#include "engine/InstanceSlot.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/common/Yielders.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseBackDelay = 0.1f;
constexpr float kPulseTurn = -13.5f;
// The pulse takes 0.3 + 0.1 + 0.3 = 0.7 seconds, so a wait of one second lets it finish before the
// award counts as done.
constexpr float kHaloSeconds = 1;
constexpr float kShakeSeconds = 0.1f;
constexpr int kShakes = 20;
constexpr float kShakeTurn = -3;
constexpr float kSuccessStampDelay = 0.5f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Fades every sprite under the object.
void FadeAll(engine::GameObject* go, float from, float to, float seconds) {
  if (!go) return;
  for (auto* sprite : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->set_alpha(from);
    engine::Tweens::Alpha(sprite, to, seconds);
  }
}

}  // namespace

void QuestionGameAward::Awake() { animationDone = true; }

void QuestionGameAward::ShowGrey(bool grey) {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(grey);
  SetActive(activeAward, !grey);
}

void QuestionGameAward::StopHalo() {
  if (!Halo) return;
  for (auto* particles : Halo->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->Stop();
}

void QuestionGameAward::SetAwardObjectActive(bool success, float startAfterTime) {
  // A hidden award runs no animation; it is won at once, so that nobody
  // waits for it.
  if (!isActiveAndEnabled()) {
    ShowGrey(false);
    animationDone = true;
    return;
  }
  // Cleared before the routine starts, so that a caller polling right after this call does not
  // take the award for finished.
  animationDone = false;
  StartCoroutine(animateDiploma(success, startAfterTime));
}

void QuestionGameAward::Reset() {
  // Routines stopped here never reach their own end, so animationDone is set below for whoever
  // waits on them.
  ++run_;
  StopAllCoroutines();
  if (activeAward) engine::Tweens::Kill(activeAward.get());
  engine::Tweens::Kill(gameObject());
  ShowGrey(true);
  SetActive(Halo, false);
  animationDone = true;
  // Stamping lasts until the next Reset, so it must be asked for after one and before
  // SetAwardObjectActive.
  shouldStamp = false;
}

void QuestionGameAward::OnlyActivate() {
  animationDone = true;
  ShowGrey(false);
  StartCoroutine(stopParticleSystem());
}

void QuestionGameAward::StopParticleSystem() {
  StopHalo();
  animationDone = true;
}

engine::Routine QuestionGameAward::stopParticleSystem() {
  const int run = run_;
  co_await Yielders::Get(kHaloSeconds);
  // A Reset during the wait may have been followed by a new animation, whose animationDone must
  // not be set from here.
  if (run != run_) co_return;
  StopParticleSystem();
}

engine::Routine QuestionGameAward::animateDiploma(bool success, float startAfterTime) {
  const int run = run_;
  if (!shouldStamp) {
    if (startAfterTime > 0) co_await Yielders::Get(startAfterTime);
    if (run != run_) co_return;
    // The won picture appears whether or not the quiz succeeded; on this path success only adds
    // the glow.
    ShowGrey(false);
    if (activeAward) {
      engine::Transform* won = activeAward->transform();
      engine::Ref<engine::GameObject> halo = Halo;
      engine::Tweens::Scale(won, {1.1f, 1.1f, 1}, kPulseSeconds)
          .SetEase(engine::Ease::InExpo)
          .OnComplete([won = engine::Ref<engine::Transform>(won), halo, success] {
            if (success && halo) halo->SetActive(true);
            // The tween may outlive the award, so the reference is checked before the way back
            // starts.
            if (won)
              engine::Tweens::Scale(won.get(), {1, 1, 1}, kPulseSeconds)
                  .SetDelay(kPulseBackDelay)
                  .SetEase(engine::Ease::OutExpo);
          });
      engine::Tweens::RotateLocal(won, {0, 0, kPulseTurn}, kPulseSeconds)
          .SetEase(engine::Ease::InExpo)
          .OnComplete([won = engine::Ref<engine::Transform>(won)] {
            if (won)
              engine::Tweens::RotateLocal(won.get(), {0, 0, 0}, kPulseSeconds)
                  .SetDelay(kPulseBackDelay)
                  .SetEase(engine::Ease::OutExpo);
          });
    } else if (success) {
      SetActive(Halo, true);
    }
    co_await Yielders::Get(kHaloSeconds);
    if (run != run_) co_return;
    StopParticleSystem();
    co_return;
  }

  co_await Yielders::Get(startAfterTime);
  if (run != run_) co_return;
  if (success) SetActive(Halo, true);
  engine::Tweens::RotateLocal(transform(), {0, 0, kShakeTurn}, kShakeSeconds)
      .SetEase(engine::Ease::InOutBack)
      .SetLoops(kShakes);
  // Twenty turns of 0.1 seconds make a two-second shake; the picture changes only after it.
  co_await Yielders::Get(kShakeSeconds * kShakes);
  if (run != run_) co_return;
  if (success) StopHalo();
  ShowGrey(false);
  AudioHandler* audio = AudioHandler::Instance();
  if (!success) {
    if (audio) audio->PlayJobFailedSound();
  } else {
    if (audio) audio->PlayNewClaimSound();
    if (QuestionController* quiz = engine::InstanceSlot<QuestionController>().get())
      quiz->PlayClapSound();
    co_await Yielders::Get(kSuccessStampDelay);
    if (run != run_) co_return;
  }
  co_await stampDiploma(success);
}

engine::Routine QuestionGameAward::stampDiploma(bool success) {
  const int run = run_;
  engine::Transform* won = activeAward ? activeAward->transform() : transform();
  engine::Tweens::Scale(won, {5, 5, 1}, 1).SetEase(engine::Ease::InExpo);
  const engine::Vector3 at = won->position();
  // The award flies to the world's origin in x and y but keeps its z.
  engine::Tweens::Move(won, {0, 0, at.z}, 1).SetEase(engine::Ease::InOutSine);
  co_await Yielders::Get(1.5f);
  if (run != run_) co_return;
  if (Stamp) {
    engine::Transform* stamp = Stamp->transform();
    Stamp->SetActive(true);
    FadeAll(Stamp.get(), 0, 1, 0.3f);
    co_await Yielders::Get(0.3f);
    if (run != run_ || !Stamp) co_return;
    // The resting place and scale are read before the tweens below change them, as the stamp goes
    // back to both after the blow.
    const engine::Vector3 restAt = stamp->localPosition();
    const engine::Vector3 restScale = stamp->localScale();
    engine::Tweens::Scale(stamp, {1, 1, 1}, 0.7f).SetEase(engine::Ease::InExpo);
    engine::Tweens::MoveLocal(stamp, {0, 0, restAt.z}, 0.7f).SetEase(engine::Ease::InExpo);
    // The blow takes 0.7 seconds; the sound starts at 0.6, just before it lands, and the mark
    // shows at 0.9, with the stamp still down.
    co_await Yielders::Get(0.6f);
    if (run != run_ || !Stamp) co_return;
    if (auto* sound = Stamp->GetComponent<engine::AudioSource>()) sound->Play();
    co_await Yielders::Get(0.3f);
    if (run != run_ || !Stamp) co_return;
    SetActive(success ? SuccessStamp : FailStamp, true);
    engine::Tweens::Scale(stamp, restScale, 0.5f).SetEase(engine::Ease::OutExpo);
    engine::Tweens::MoveLocal(stamp, restAt, 0.5f).SetEase(engine::Ease::OutExpo);
    co_await Yielders::Get(0.5f);
    if (run != run_ || !Stamp) co_return;
    FadeAll(Stamp.get(), 1, 0, 0.3f);
    co_await Yielders::Get(0.4f);
    if (run != run_ || !Stamp) co_return;
    Stamp->SetActive(false);
  }
  engine::Tweens::Scale(won, {1, 1, 1}, 1).SetEase(engine::Ease::InOutSine);
  const engine::Vector3 local = won->localPosition();
  engine::Tweens::MoveLocal(won, {0, 0, local.z}, 1).SetEase(engine::Ease::InOutSine);
  // With a stamp the whole scene lasts 1.5 + 0.3 + 0.6 + 0.3 + 0.5 + 0.4 + 1 = 4.6 seconds,
  // without one 2.5.
  co_await Yielders::Get(1);
  if (run != run_) co_return;
  animationDone = true;
}

}  // namespace game
