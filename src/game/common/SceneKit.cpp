/*
 * Builds scene objects in layers: Child makes and places an object, and the other builders add one
 * component to such an object, fill it in and return the part a caller is likely to go on setting.
 * Button returns the object and not its collider. Nothing is remembered between calls, so asking
 * twice for the same name makes two objects.
 */
#include "game/common/SceneKit.h"

#include <memory>

#include "engine/Physics2D.h"

namespace game::scene {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                          bool active) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  go->SetActive(active);
  return go;
}

// The parent is dereferenced here, so it must not be null.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector3 at,
                          bool active) {
  return Child(name, parent->transform(), at, active);
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                         const std::string& text) {
  auto* label = Child(name, parent, at)->AddComponent<engine::TextLabel>();
  label->text = text;
  return label;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                         const std::string& text, float fontSize, int order) {
  // Four arguments select the shorter overload, since the longer one has no default for fontSize;
  // this is not a recursive call.
  auto* label = Label(name, parent, at, text);
  label->fontSize = fontSize;
  label->sortingOrder = order;
  return label;
}

// Only the name is filled in. Each call makes a new sprite, so two renderers given the same name
// do not share one.
std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = Art(name);
  r->sortingOrder = order;
  return r;
}

engine::SpriteRenderer* SpriteOrBlank(engine::GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  // An empty name leaves the renderer's sprite as it was created, while the drawing order is still
  // set.
  if (!name.empty()) r->sprite = Art(name);
  r->sortingOrder = order;
  return r;
}

engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at, int order) {
  // One name serves twice, for the object and for its sprite, so renaming the object here also
  // changes the picture.
  return Sprite(Child(name, parent, at), name, order);
}

engine::GameObject* Button(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                           engine::Vector2 size, bool active) {
  engine::GameObject* go = Child(name, parent, at, active);
  // The object already has its active state when the collider is added, so a hidden button gets
  // its collider while inactive.
  go->AddComponent<engine::BoxCollider2D>()->size = size;
  return go;
}

engine::AudioSource* Sound(const std::string& name, engine::Transform* parent,
                           const std::string& clip, double length, bool loop) {
  auto* source = Child(name, parent)->AddComponent<engine::AudioSource>();
  source->loop = loop;
  // Switched off before the clip is assigned; playing the sound is left to the caller.
  source->playOnAwake = false;
  source->clip = engine::AudioClip::Create(clip, length);
  return source;
}

}  // namespace game::scene
