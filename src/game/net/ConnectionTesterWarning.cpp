/*
 * Runs the sign's endless alpha pulse from enable to disable.
 */
#include "game/net/ConnectionTesterWarning.h"

#include "game/common/AlphaScript.h"

namespace game {

void ConnectionTesterWarning::OnEnable() {
  // Keeps a repeated enable from leaving two tweens driving one alpha.
  pulse_.Kill();
  // Captured by value and tested at each step, so the tween doesn't depend on this component.
  engine::Ref<AlphaScript> fade = alpha;
  pulse_ = engine::Tweens::Value(kHighAlpha, kLowAlpha, kPulseSeconds, [fade](float value) {
             if (fade) fade->alpha = value;
           }).SetLoops(-1, engine::LoopType::Yoyo);
}

void ConnectionTesterWarning::OnDisable() { pulse_.Kill(); }

}  // namespace game
