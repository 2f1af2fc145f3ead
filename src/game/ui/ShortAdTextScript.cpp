/*
 * Grows a label and fades it on two independent timers, then destroys it. Start launches the
 * growth tween, whose completion destroys the object, and the FadeLater coroutine, which drives
 * the AlphaScript on the same object. BuildTemplate assembles the label with both scripts.
 */
#include "game/ui/ShortAdTextScript.h"

#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr const char* kLabelTerm = "Common texts/TIME_FOR_A_SHORT_AD";
constexpr int kSortingOrder = 300;

}  // namespace

void ShortAdTextScript::Start() {
  if (auto* alpha = GetComponent<AlphaScript>()) alpha->alpha = 1;
  engine::Ref<engine::GameObject> self(gameObject());
  const engine::Vector3 from = transform()->localScale();
  const engine::Vector3 to(kTargetScale, kTargetScale, kTargetScale);
  const engine::AnimationCurve curve = ScaleCurve;
  // The callbacks hold copies and a checked reference instead of this, since the tween can outlive
  // the object. From scale 1, a curve value of 0.5 gives 1 + (3 - 1) * 0.5 = 2.
  engine::Tweens::Value(0, 1, kScaleSeconds, [self, from, to, curve](float t) {
    if (!self) return;
    self->transform()->set_localScale(from + (to - from) * curve.Evaluate(t));
  }).OnComplete([self] {
    if (self) engine::Destroy(self.get());
  });
  StartCoroutine(FadeLater());
}

engine::Routine ShortAdTextScript::FadeLater() {
  // The fade ends at 1 + 0.4 = 1.4 s, just before the growth destroys the object at 1.5 s.
  co_await Yielders::Get(kFadeAfter);
  if (auto* alpha = GetComponent<AlphaScript>()) alpha->Animate(1, 0, kFadeSeconds);
}

engine::GameObject* ShortAdTextScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create("TimeForAShortAd");
  auto* label = root->AddComponent<engine::TextLabel>();
  label->text = TrekvaleManager::GetTranslatedTerm(kLabelTerm);
  label->fontSize = 0.5f;
  label->sortingOrder = kSortingOrder;
  root->AddComponent<AlphaScript>();
  root->AddComponent<ShortAdTextScript>();
  return root;
}

}  // namespace game
