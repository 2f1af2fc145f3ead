/*
 * Builds the objects out of which a question popup is put together. Label, Overlay and
 * BoosterButton each start from Ui, add their components and return the one the caller goes on to
 * set up. An overlay starts inactive with alpha 0, and FadeGroup changes alpha only, so its object
 * has to be activated before a fade can be seen.
 */
#include "game/quiz/street/StreetQuestionLayout.h"

#include <utility>

namespace game::street_layout {

engine::GameObject* Ui(const char* name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 at) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return o;
}

engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 at, const std::string& text) {
  auto* label = Ui(name, parent, size, at)->AddComponent<engine::TextLabel>();
  label->worldSpace = false;
  label->text = text;
  return label;
}

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

engine::CanvasGroup* Overlay(const char* name, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* o = Ui(name, parent, size, {0, 0});
  // The overlay lies over a button, so its image must not take the taps meant for that button.
  o->AddComponent<engine::UIImage>()->raycastTarget = false;
  auto* group = o->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  o->SetActive(false);
  return group;
}

void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float to, float seconds, float delay,
               engine::Ease ease, std::function<void()> done) {
  // With no group the call returns here and `done` is not run.
  if (!group) return;
  // The start is the alpha at the time of the call, so a group at 0.4 faded to 1 runs from 0.4
  // without a jump. The reference is checked at each step because the tween can outlast the group.
  auto tween = engine::Tweens::Value(group->alpha, to, seconds, [target = group](float a) {
    if (target) target->alpha = a;
  });
  tween.SetDelay(delay).SetEase(ease);
  if (done) tween.OnComplete(std::move(done));
}

SingleQuestion2BoosterButton* BoosterButton(const char* name, const char* type,
                                            engine::Transform* parent, engine::Vector2 at,
                                            std::function<void()> use) {
  engine::GameObject* o = Ui(name, parent, {180, 180}, at);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = NamedSprite(name);
  o->AddComponent<engine::UIButton>()->onClick.AddListener(std::move(use));
  auto* booster = o->AddComponent<SingleQuestion2BoosterButton>();
  booster->ButtonImage = image;
  // Both looks derive from `name`: "Booster5050" gives the sprites "Booster5050" and
  // "Booster5050Disabled".
  booster->BoosterSpriteDisabled = NamedSprite(std::string(name) + "Disabled");
  booster->BoosterType = type;
  engine::GameObject* amount = Ui("BoosterAmountContainer", o->transform(), {60, 60}, {60, 60});
  amount->AddComponent<engine::UIImage>();
  booster->BoosterAmountContainer = amount;
  booster->BoosterAmount = Label("BoosterAmount", amount->transform(), {60, 60}, {0, 0});
  return booster;
}

}  // namespace game::street_layout
