/*
 * Each Fade runs one tween from 0 to 1, shapes it by the curve and writes the resulting alpha
 * through SetAlpha. Completion calls the event list and, when looping, starts the next Fade.
 * Disabling the object kills the tween.
 */
#include "game/minigames/framework/SimpleGameFader.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game {

void SimpleGameFader::Awake() { Handle("Fade", &SimpleGameFader::Fade); }

void SimpleGameFader::Start() {
  if (onStart) Fade();
}

void SimpleGameFader::OnDisable() { fade_.Kill(); }

void SimpleGameFader::Fade() {
  fade_.Kill();
  engine::Ref<SimpleGameFader> self(this);
  // Copies hold for the whole pass, so changes to the fields show from the next Fade on.
  const float a = from;
  const float b = to;
  const engine::AnimationCurve curve = fadeCurve;
  // Fading from 1 to 0, a curve value of 0.25 gives alpha 0.75.
  fade_ = engine::Tweens::Value(0, 1, time, [self, a, b, curve](float u) {
            if (self) self->SetAlpha(a + (b - a) * curve.Evaluate(u));
          }).OnComplete([self] {
    if (!self) return;
    self->onFadeComplete.Invoke();
    // Read after the event list has run, so an entry there can end the loop by clearing it.
    if (!self->loop) return;
    if (self->pingpong) std::swap(self->from, self->to);
    self->Fade();
  });
}

void SimpleGameFader::SetAlpha(float alpha) {
  for (engine::ColoredRenderer* r : gameObject()->GetComponents<engine::ColoredRenderer>())
    r->set_alpha(alpha);
  // The labels of the direct children, keeping their colour.
  for (engine::Transform* child : transform()->children())
    if (auto* label = child->gameObject()->GetComponent<engine::TextLabel>())
      label->set_alpha(alpha);
}

}  // namespace game
