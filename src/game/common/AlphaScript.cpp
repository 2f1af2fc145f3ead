/*
 * Pushes one alpha onto the sprites and texts below an object. Animate and other code only change
 * alpha; Update then calls Apply, which repaints when the shown value changed or the parent
 * repainted.
 */
#include "game/common/AlphaScript.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {
namespace {

constexpr double kEps = 1e-6;

bool Ignored(const engine::Component& c) { return c.CompareTag(AlphaScript::kIgnoreTag); }

}  // namespace

void AlphaScript::Start() {
  // The search begins one object higher, so a fader does not find itself as its parent.
  engine::Transform* up = transform()->parent();
  parentRenderer = up ? up->gameObject()->GetComponentInParent<AlphaScript>() : nullptr;
  CollectSprites();
  CollectTexts();
}

void AlphaScript::Update() { Apply(); }

float AlphaScript::ShownAlpha() const {
  const AlphaScript* parent = inheritParent ? parentRenderer.get() : nullptr;
  // An alpha of 0.5 under a parent showing 0.4 gives 0.2, and so on up the chain.
  return parent ? alpha * parent->ShownAlpha() : alpha;
}

void AlphaScript::Apply() {
  AlphaScript* parent = inheritParent ? parentRenderer.get() : nullptr;
  if (parent && parent->isActiveAndEnabled()) parent->Apply();
  const float shown = ShownAlpha();
  const long parentApplied = parent ? parent->applied_ : 0;
  // An unchanged value is not enough to skip: a parent's pass also painted this subtree, so a new
  // parent count forces a repaint.
  if (shown == lastSetValue && parentApplied == parentAppliedSeen_) return;
  // Sprites are collected anew here but texts are not; a text added later needs Refresh or a new
  // fade.
  CollectSprites();
  SetAll(shown);
  lastSetValue = shown;
  parentAppliedSeen_ = parentApplied;
  ++applied_;
}

void AlphaScript::SetAll(float a) {
  for (auto& s : sprites)
    if (s && !Ignored(*s)) s->set_alpha(a);
  for (auto& t : textLabels)
    if (t && !Ignored(*t)) t->set_alpha(a);
}

void AlphaScript::CollectSprites() {
  sprites.clear();
  for (auto* s : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprites.emplace_back(s);
}

void AlphaScript::CollectTexts() {
  textLabels.clear();
  for (auto* t : gameObject()->GetComponentsInChildren<engine::TextLabel>(true))
    if (t->worldSpace) textLabels.emplace_back(t);
}

void AlphaScript::Animate(float from, float to, float time) {
  if (gameObject()->activeInHierarchy())
    StartCoroutine(Fade(from, to, time));
  else
    alpha = to;
}

void AlphaScript::Refresh() {
  CollectSprites();
  CollectTexts();
  lastSetValue = -1;
}

engine::Routine AlphaScript::Fade(float from, float to, float time) {
  CollectSprites();
  CollectTexts();
  const AlphaScript* parent = inheritParent ? parentRenderer.get() : nullptr;
  SetAll(parent ? from * parent->ShownAlpha() : from);
  const double start = engine::Time::time();
  // A frame within rounding error of the end counts as the end. A time of 0 skips the loop, and
  // with it the division.
  while (engine::Time::time() + kEps < start + time) {
    double r = std::clamp((engine::Time::time() - start) / time, 0.0, 1.0);
    alpha = from + (to - from) * static_cast<float>(r);
    co_await engine::NextFrame{};
  }
  alpha = to;
  co_await engine::NextFrame{};
}

}  // namespace game
