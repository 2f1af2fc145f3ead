/*
 * Shows a short message as an object made from a template and lets it remove itself. Show replaces
 * the line held in the instance slot, then Start launches the rise, the fade-in and the Life
 * coroutine side by side. Life ends by freeing the slot and destroying the object.
 */
#include "game/ui/TextInfoScript.h"

#include <algorithm>

#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr int kSortingOrder = 150;

}  // namespace

engine::Ref<TextInfoScript>& TextInfoScript::Current() {
  return engine::InstanceSlot<TextInfoScript>();
}

void TextInfoScript::Show(const std::string& text, engine::Vector3 position) {
  if (auto& before = Current()) {
    engine::Destroy(before->gameObject());
    before.reset();
  }
  engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  if (!obj) return;
  auto* info = obj->GetComponent<TextInfoScript>();
  if (info && info->Text) info->Text->text = text;
  // The caller chooses x and y only; z is fixed.
  obj->transform()->set_position({position.x, position.y, kZ});
  Current() = info;
}

void TextInfoScript::Start() {
  // The tween's callback holds a Ref and tests it, since the line can be replaced before the rise
  // ends. At v = 0.5 it stands 0.125 above its start.
  engine::Ref<engine::Transform> t(transform());
  const engine::Vector3 start = t->position();
  OrvexTween::Value(0, 1, kRiseSeconds, OrvexTweenEase::EaseOut, [t, start](float v) {
    if (t) t->set_position(start + engine::Vector3(0, kRise * std::clamp(v, 0.0f, 1.0f), 0));
  });
  if (Alpha) Alpha->Animate(0, 1, kFadeInSeconds);
  StartCoroutine(Life());
}

engine::Routine TextInfoScript::Life() {
  co_await Yielders::Get(kFadeOutAfter);
  if (Alpha) Alpha->Animate(1, 0, kFadeOutSeconds);
  // Slightly longer than the fade, so that finishes first; the line goes about 2.5 + 0.55 = 3.05
  // seconds after Start.
  co_await Yielders::Get(kGoneAfterFade);
  engine::ReleaseInstanceSlot(this);
  engine::Destroy(gameObject());
}

// Covers a line destroyed by something other than Life.
void TextInfoScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

engine::GameObject* TextInfoScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create("TextInfo");
  auto* info = root->AddComponent<TextInfoScript>();
  auto* label = root->AddComponent<engine::TextLabel>();
  label->fontSize = 0.5f;
  label->sortingOrder = kSortingOrder;
  info->Text = label;
  auto* alpha = root->AddComponent<AlphaScript>();
  // Invisible until Start fades it in.
  alpha->alpha = 0;
  info->Alpha = alpha;
  return root;
}

}  // namespace game
