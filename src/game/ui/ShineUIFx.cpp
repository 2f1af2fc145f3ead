/*
 * Runs a repeating shine as a coroutine: wait, sweep the glint across, pulse the target, put the
 * glint back. IsEnabled guards against a second loop, so StartShine on a running effect just swaps
 * the target and scale. Stopping at once and disabling both go through EndSweep, and OnDisable
 * remembers whether to resume in OnEnable.
 */
#include "game/ui/ShineUIFx.h"

#include "game/common/Yielders.h"

namespace game {

void ShineUIFx::Awake() {
  if (container) transform()->SetParent(container, true);
  if (!shine) return;
  shine->gameObject()->SetActive(false);
  engine::Vector2 at = shine->anchoredPosition();
  // Rest is one width left of the authored place, and a sweep covers three widths: at width 100
  // and x 0, the glint runs from -100 to 200.
  shine->set_anchoredPosition({at.x - shine->rect().width, at.y});
}

void ShineUIFx::StartShine(engine::GameObject* target, const engine::Vector3& scale) {
  objectToScale = target;
  defaultScale = scale;
  stopOnNextLoopEnd = false;
  if (IsEnabled) return;
  IsEnabled = true;
  RunLoop();
}

void ShineUIFx::StopShine(bool finishLoop) {
  if (finishLoop) {
    stopOnNextLoopEnd = true;
    return;
  }
  if (loop_.running()) StopCoroutine(loop_);
  EndSweep();
  IsEnabled = false;
}

void ShineUIFx::RunLoop() {
  if (loop_.running()) StopCoroutine(loop_);
  loop_ = StartCoroutine(Loop());
}

// A sweep cut short leaves neither the glint halfway nor the button grown.
void ShineUIFx::EndSweep() {
  // restPosition_ is recorded as a sweep begins, so with no tween active there is nothing valid to
  // restore.
  if (!move_.IsActive() && !pulse_.IsActive()) return;
  move_.Kill();
  pulse_.Kill();
  if (shine) shine->set_anchoredPosition(restPosition_);
  if (objectToScale) objectToScale->transform()->set_localScale(defaultScale);
}

void ShineUIFx::OnEnable() {
  if (!shiningBeforeDisable) return;
  shiningBeforeDisable = false;
  IsEnabled = true;
  RunLoop();
}

void ShineUIFx::OnDisable() {
  // Must be read before IsEnabled is cleared below, or OnEnable would never resume.
  shiningBeforeDisable = IsEnabled;
  if (loop_.running()) StopCoroutine(loop_);
  EndSweep();
  IsEnabled = false;
}

engine::Routine ShineUIFx::Loop() {
  if (shine) shine->gameObject()->SetActive(true);
  while (!stopOnNextLoopEnd) {
    co_await Yielders::Get(loopDelay);
    if (!shine) continue;
    restPosition_ = shine->anchoredPosition();
    const float width = shine->rect().width;
    engine::Ref<engine::RectTransform> glint(shine.get());
    const engine::Vector2 from = restPosition_;
    move_ = engine::Tweens::Value(from.x, from.x + 3 * width, duration, [glint, from](float x) {
      if (glint) glint->set_anchoredPosition({x, from.y});
    });
    // Two yoyo legs of half the duration end together with the glint: 0.2 s up and 0.2 s back for
    // 0.4 s.
    if (objectToScale)
      pulse_ = engine::Tweens::Scale(objectToScale->transform(), defaultScale * scaleMultiplier,
                                     duration / 2)
                   .SetLoops(2, engine::LoopType::Yoyo);
    auto moving = [this] { return move_.IsActive(); };
    co_await engine::WaitWhile(moving);
    shine->set_anchoredPosition(restPosition_);
  }
  IsEnabled = false;
  if (shine) shine->gameObject()->SetActive(false);
}

}  // namespace game
