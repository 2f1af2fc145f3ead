/*
 * Plays the stamping as one coroutine: tweens run on their own while fixed waits pace the next
 * step. The stamp may be destroyed during a wait, so each step tests it again before using it.
 */
#include "game/jobs/PostJobDiploma.h"

#include "engine/AudioSource.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/Yielders.h"

namespace game {

engine::Coroutine PostJobDiploma::StampDiploma(bool success) {
  return StartCoroutine(Stamp(success));
}

engine::Routine PostJobDiploma::Stamp(bool success) {
  co_await Yielders::Get(kStartDelay);
  engine::GameObject* s = stamp.get();
  if (!s) co_return;
  s->SetActive(true);
  if (auto* fader = s->GetComponent<AlphaScript>()) fader->Animate(0, 1, kFadeSeconds);
  co_await Yielders::Get(kFadeSeconds);

  if (!stamp) co_return;
  engine::Transform* t = stamp->transform();
  // The rest pose is read before the tweens change it, because the way back up needs it.
  const engine::Vector3 restPosition = t->localPosition();
  const engine::Vector3 restScale = t->localScale();
  engine::Tweens::Scale(t, {1, 1, 1}, kDownSeconds).SetEase(engine::Ease::InExpo);
  engine::Tweens::MoveLocal(t, {0, 0, restPosition.z}, kDownSeconds).SetEase(engine::Ease::InExpo);
  // Shorter than the 0.7 s descent: the sound starts at 0.6 s and the mark appears at 0.9 s, once
  // the stamp is down.
  co_await Yielders::Get(kDownWait);

  if (!stamp) co_return;
  if (auto* sound = stamp->GetComponent<engine::AudioSource>()) sound->Play();
  co_await Yielders::Get(kSoundWait);

  if (!stamp) co_return;
  if (engine::GameObject* mark = success ? successStamp.get() : failStamp.get()) {
    if (activeAward) mark->transform()->SetParent(activeAward->transform(), true);
    mark->SetActive(true);
  }
  t = stamp->transform();
  engine::Tweens::Kill(stamp.get());
  engine::Tweens::Scale(t, restScale, kUpSeconds).SetEase(engine::Ease::OutExpo);
  engine::Tweens::MoveLocal(t, restPosition, kUpSeconds).SetEase(engine::Ease::OutExpo);
  co_await Yielders::Get(kUpSeconds);

  if (!stamp) co_return;
  if (auto* fader = stamp->GetComponent<AlphaScript>()) fader->Animate(1, 0, kFadeSeconds);
  // The fade takes 0.3 s, so a wait of 0.4 s lets it finish before the stamp is switched off.
  co_await Yielders::Get(kFadeOutWait);

  if (stamp) stamp->SetActive(false);
  co_await Yielders::Get(kEndWait);
}

}  // namespace game
