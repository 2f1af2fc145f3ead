/*
 * Walks through Steps in one coroutine started by Start. Each leg is handed to a tween, and the
 * coroutine sleeps until the tween's end callback sets a shared flag.
 */
#include "game/ui/LoopLocalPositions.h"

#include <algorithm>
#include <memory>

#include "engine/Transform.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"

namespace game {

void LoopLocalPositions::Awake() { SetEmission(false); }

void LoopLocalPositions::Start() {
  if (Steps.empty() || !Thing) return;
  StartCoroutine(Loop());
}

void LoopLocalPositions::SetEmission(bool on) {
  if (engine::ParticleSystem* p = ps.get()) p->emission.enabled = on;
}

engine::Routine LoopLocalPositions::Loop() {
  co_await Yielders::Get(kFirstWait);
  while (true) {
    co_await Yielders::Get(kPause);
    // Legs may be changed while it runs; no legs or no object ends it.
    if (Steps.empty() || !Thing) co_return;
    // Handles both the wrap and a list shortened meanwhile: with three legs, step 3 becomes 0.
    if (CurrentStep < 0 || CurrentStep >= static_cast<std::int32_t>(Steps.size())) CurrentStep = 0;
    const FromToVector3 leg = Steps[static_cast<size_t>(CurrentStep)];
    Thing->transform()->set_localPosition(leg.From);
    // Emission waits a frame after the jump, so that the jump itself leaves no trail.
    co_await engine::NextFrame{};
    SetEmission(true);
    // Shared ownership keeps the flag valid for the tween even if the coroutine is gone before the
    // move ends.
    auto done = std::make_shared<bool>(false);
    engine::Ref<engine::GameObject> thing = Thing;
    auto place = [thing, leg](float v) {
      if (engine::GameObject* o = thing.get())
        o->transform()->set_localPosition(leg.From +
                                          (leg.To - leg.From) * std::clamp(v, 0.0f, 1.0f));
    };
    OrvexTween::Value(0, 1, kMoveTime, OrvexTweenEase::EaseOut, place, [done] { *done = true; });
    auto arrived = [done] { return *done; };
    co_await engine::WaitUntil(arrived);
    SetEmission(false);
    ++CurrentStep;
  }
}

}  // namespace game
