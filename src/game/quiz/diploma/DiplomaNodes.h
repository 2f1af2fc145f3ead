#pragma once
// Small builders shared by the city diploma's templates: a named node at a
// local position, a label, a sprite, a named stand-in picture.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/ui/ListScrollScript.h"

namespace game::diploma_nodes {

inline engine::GameObject* Node(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at = {0, 0, 0}) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  return o;
}

inline engine::TextLabel* Label(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at = {0, 0, 0}) {
  return Node(name, parent, at)->AddComponent<engine::TextLabel>();
}

inline engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent,
                                      engine::Vector3 at = {0, 0, 0}) {
  return Node(name, parent, at)->AddComponent<engine::SpriteRenderer>();
}

inline std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// A sliced sprite whose width is a bar's fill.
inline engine::SpriteRenderer* Bar(const std::string& name, engine::Transform* parent,
                                   engine::Vector3 at, float width, float height) {
  engine::SpriteRenderer* bar = Sprite(name, parent, at);
  bar->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  bar->size = {width, height};
  return bar;
}

// Lets a built list scroll down to the row position y (local to the rows'
// parent): its end is that point's world height taken up, less half the
// drag area's height.
inline void EnableScroll(ListScrollScript* scroll, engine::Transform* rowsParent, float y) {
  if (!scroll || !rowsParent) return;
  float half = 0;
  if (auto* area = scroll->GetComponent<engine::BoxCollider2D>())
    half = area->size.y * 0.5f * scroll->transform()->lossyScale().y;
  scroll->MaxScroll = -rowsParent->TransformPoint({0, y, 0}).y - half;
  scroll->set_enabled(true);
}

}  // namespace game::diploma_nodes
