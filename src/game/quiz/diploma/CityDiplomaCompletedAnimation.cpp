/*
 * Plays the diploma celebration as a timed coroutine and takes it down again on a tap. Show resets
 * the state and starts Sequence, which sets done at its end. Close starts FadeOut, which waits for
 * done, so the two never animate the diploma at once. A tap before the end only raises the clock
 * and particle speed; spedUp_ records that the clock was changed and has to be put back.
 */
#include "game/quiz/diploma/CityDiplomaCompletedAnimation.h"

#include <glm/glm.hpp>

#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"
#include "game/jobs/PostJobDiploma.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void CityDiplomaCompletedAnimation::SetCollider(bool on) {
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(on);
}

void CityDiplomaCompletedAnimation::Show(int diploma) {
  // Clears what an earlier level left showing, since Sequence turns on only the pieces of the
  // level it plays.
  for (const auto* o : {&Content, &Diploma1, &Diploma2, &Diploma3, &Diploma1Earned, &Diploma2Earned,
                        &Diploma3Earned})
    SetActive(*o, false);
  gameObject()->SetActive(true);
  // Close switches the collider off, so a reused overlay needs it on again to take a tap.
  SetCollider(true);
  diplomaNo = diploma;
  done = false;
  StartCoroutine(Sequence());
}

engine::Routine CityDiplomaCompletedAnimation::Sequence() {
  if (Background) Background->Animate(0, 1, kFadeInSeconds);
  if (!ParticleSystems.empty() && ParticleSystems[0]) {
    engine::Ref<engine::ParticleSystem> first = ParticleSystems[0];
    first->main.simulationSpeed = kFastParticles;
    OrvexTween::Value(
        0, 1, kParticlesSlowDownSeconds, OrvexTweenEase::Linear,
        [first](float v) {
          // Speed falls in a straight line from 4 to 1: halfway, at v = 0.5, it is 4 - 3 * 0.5 =
          // 2.5.
          if (first) first->main.simulationSpeed = kFastParticles - (kFastParticles - 1) * v;
        },
        [first] {
          if (first) first->main.simulationSpeed = 1;
        });
  }
  if (AudioHandler* audio = AudioHandler::Instance())
    audio->PlayJobSuccessSound(1, kSuccessSoundDelay);
  SetActive(Content, true);
  co_await Yielders::Get(kContentWait);

  // Levels 2 and 3 pick their own objects; every other number falls back to the first.
  const engine::Ref<engine::GameObject>& diploma =
      diplomaNo == 3 ? Diploma3 : (diplomaNo == 2 ? Diploma2 : Diploma1);
  const engine::Ref<engine::GameObject>& caption =
      diplomaNo == 3 ? Diploma3Earned : (diplomaNo == 2 ? Diploma2Earned : Diploma1Earned);
  // Kept in a member because FadeOut, a separate coroutine, shrinks the same diploma later.
  SelectedDiplomaInactive = diploma;
  engine::Ref<engine::GameObject> selected = diploma;
  SetActive(selected, true);
  co_await Yielders::Get(kStampWait);

  if (selected) {
    if (auto* stamp = selected->GetComponent<PostJobDiploma>()) stamp->StampDiploma(true);
    selected->transform()->set_localScale({0, 0, 0});
    OrvexTween::Scale(selected.get(), {0, 0, 0}, {kDiplomaScale, kDiplomaScale, 1}, kSpinSeconds,
                      OrvexTweenEase::EaseOut);
    // 1080 degrees are three full turns, so the spin ends upright while the scale grows from 0 to
    // 2.
    engine::Tweens::RotateLocal(selected->transform(), {0, 0, kSpinDegrees}, kSpinSeconds)
        .SetEase(engine::Ease::InSine);
  }
  co_await Yielders::Get(kSpinSeconds);

  if (selected) {
    // Both shake tweens loop without end (-1), so their handles are kept for the Kill calls after
    // the wait.
    shakeSpin_ =
        engine::Tweens::RotateLocal(selected->transform(), {0, 0, kShakeDegrees}, kShakeSeconds)
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    shakeScale_ =
        engine::Tweens::Scale(selected->transform(), {kPulseScale, kPulseScale, 1}, kShakeSeconds)
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
  }
  co_await Yielders::Get(kShakeWait);

  shakeSpin_.Kill();
  shakeScale_.Kill();
  if (selected) {
    engine::Tweens::Kill(selected.get());
    // A killed loop stops wherever it was, perhaps tilted or slightly enlarged, so scale and
    // rotation are set back to their resting values.
    selected->transform()->set_localScale({kDiplomaScale, kDiplomaScale, 1});
    selected->transform()->set_localEulerAngles({0, 0, 0});
  }
  SetActive(DiplomaHalo, true);
  co_await Yielders::Get(kHaloWait);

  // Two yoyo legs of 0.2 seconds swell the diploma and bring it back. The wait after it is only
  // 0.1, so the caption appears while the pulse is still running.
  if (selected)
    engine::Tweens::Scale(selected->transform(), {kPulseScale, kPulseScale, 1}, kPulseSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(2, engine::LoopType::Yoyo);
  co_await Yielders::Get(kPulseWait);

  SetActive(caption, true);
  co_await engine::NextFrame{};
  done = true;
}

// The waits of Sequence add up to 3.45 seconds, which a tap shortens by speeding up the clock, not
// by skipping steps. The collider goes off so that a second tap can't start another FadeOut.
void CityDiplomaCompletedAnimation::Close() {
  if (!done) {
    spedUp_ = true;
    engine::Time::set_timeScale(kFastTimeScale);
    for (auto& p : ParticleSystems)
      if (p) p->main.simulationSpeed = kFastParticles;
  }
  SetCollider(false);
  StartCoroutine(FadeOut());
}

// Resets the clock only if this overlay changed it, leaving a pace set elsewhere alone.
void CityDiplomaCompletedAnimation::OnDisable() {
  if (spedUp_) engine::Time::set_timeScale(1);
  spedUp_ = false;
}

engine::Routine CityDiplomaCompletedAnimation::FadeOut() {
  while (!done) co_await engine::NextFrame{};
  // Normal speed returns before the fade, so the waits below run at their full length.
  engine::Time::set_timeScale(1);
  spedUp_ = false;
  if (Background) Background->Animate(1, 0, kFadeOutSeconds);
  co_await Yielders::Get(kFadeOutWait);
  for (auto& p : ParticleSystems)
    if (p) {
      p->main.simulationSpeed = kFastParticles;
      p->Stop();
    }
  co_await Yielders::Get(kParticlesWait);
  if (SelectedDiplomaInactive)
    engine::Tweens::Scale(SelectedDiplomaInactive->transform(), {0, 0, 0}, kShrinkSeconds);
  co_await Yielders::Get(kHideWait);
  // The object is switched off last, 3.6 seconds of waits after the fade began, leaving time for
  // the particles to die down and the diploma to shrink.
  gameObject()->SetActive(false);
}

}  // namespace game
