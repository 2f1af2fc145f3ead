/*
 * Creates the small pieces that scenes are put together from. Label and Sound go through Child, so
 * their objects are placed under the parent before the component is added.
 */
#include "game/minigames/framework/MiniGameSceneBits.h"

#include <memory>

namespace game::scene {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  return go;
}

// Attaches a sprite even when the name is empty; SpriteOrBlank leaves the renderer without one in
// that case.
engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::make_shared<engine::Sprite>();
  r->sprite->name = name;
  r->sortingOrder = order;
  return r;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                         const std::string& text, float fontSize, int order) {
  auto* label = Child(name, parent, at)->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->sortingOrder = order;
  return label;
}

// Makes a new sprite on each call, so two calls with one name give two separate objects.
std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

engine::SpriteRenderer* SpriteOrBlank(engine::GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  if (!name.empty()) r->sprite = Art(name);
  r->sortingOrder = order;
  return r;
}

engine::AudioSource* Sound(const char* name, engine::Transform* parent, const char* clip,
                           double length) {
  auto* source = Child(name, parent)->AddComponent<engine::AudioSource>();
  // Keeps the sound silent until something plays it.
  source->playOnAwake = false;
  source->clip = engine::AudioClip::Create(clip, length);
  return source;
}

}  // namespace game::scene
