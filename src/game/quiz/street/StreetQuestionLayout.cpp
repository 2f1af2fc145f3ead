#include "game/quiz/street/StreetQuestionLayout.h"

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
  o->AddComponent<engine::UIImage>()->raycastTarget = false;
  auto* group = o->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  o->SetActive(false);
  return group;
}

}  // namespace game::street_layout
