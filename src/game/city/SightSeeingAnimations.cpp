/*
 * Hangs a copy of a flash template under a place and switches its particle systems on and off in
 * an endless coroutine. InitPinpointAnimation links copy and place to each other before it starts
 * the loop. OnEnable starts nothing until that link is set.
 */
#include "game/city/SightSeeingAnimations.h"

#include "engine/Debug.h"
#include "game/city/PinPointScript.h"
#include "game/common/Yielders.h"

namespace game {

void SightSeeingAnimations::Awake() {
  mainFlash = GetComponent<engine::ParticleSystem>();
  if (Child) childFlash = Child->GetComponent<engine::ParticleSystem>();
}

SightSeeingAnimations* SightSeeingAnimations::InitPinpointAnimation(
    const engine::Prefab& flashTemplate, PinPointScript* ParentPinPoint) {
  if (!ParentPinPoint) return nullptr;
  engine::GameObject* copy = engine::Instantiate(flashTemplate, ParentPinPoint->transform());
  if (!copy) return nullptr;
  auto* flash = copy->GetComponent<SightSeeingAnimations>();
  // A template without this component would leave a copy under the place that nothing drives, so
  // it is removed.
  if (!flash) {
    engine::Debug::LogWarning("The camera flash template has no flash loop.");
    engine::Destroy(copy);
    return nullptr;
  }
  flash->PinPointScriptObject = ParentPinPoint;
  ParentPinPoint->AttentionAnimation = copy;
  flash->SetFlashes(false);
  flash->StartAnimationLoop();
  return flash;
}

void SightSeeingAnimations::OnEnable() {
  if (PinPointScriptObject) StartAnimationLoop();
}

void SightSeeingAnimations::StartAnimationLoop() { StartCoroutine(animationLoop()); }

void SightSeeingAnimations::SetFlashes(bool on) {
  for (engine::ParticleSystem* p : {mainFlash.get(), childFlash.get()}) {
    if (!p) continue;
    if (on)
      p->Play();
    else
      p->Stop();
    p->emission.enabled = on;
  }
}

engine::Routine SightSeeingAnimations::animationLoop() {
  for (;;) {
    // Read afresh each round, as the place may have gone or been hidden; the flashes then stay
    // off.
    PinPointScript* pin = PinPointScriptObject.get();
    if (pin && !pin->pendingShow && !pin->hiddenByDefault) {
      co_await Yielders::Get(kRestSeconds);
      SetFlashes(true);
    }
    // Kept outside the test so that every round waits; otherwise a hidden place would make the
    // loop spin without ever yielding.
    co_await Yielders::Get(kFlashSeconds);
    SetFlashes(false);
  }
}

}  // namespace game
