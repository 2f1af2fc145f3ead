#pragma once
// The pieces every scene and popup builder makes its objects from. One
// parameter order throughout: the object's name, its parent, its local
// place, then what it shows and its flags.
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game::scene {

// A child object at that local place; inactive when not `active`, so that
// what is added to it next wakes only when it is shown.
engine::GameObject* Child(const std::string& name, engine::Transform* parent,
                          engine::Vector3 at = {0, 0, 0}, bool active = true);
// The same under the parent object's transform.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 at = {0, 0, 0}, bool active = true);
// A child at that local place with a label showing `text`.
engine::TextLabel* Label(const std::string& name, engine::Transform* parent,
                         engine::Vector3 at = {0, 0, 0}, const std::string& text = {});
// The same with a text of that size and drawing order.
engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                         const std::string& text, float fontSize, int order = 0);
// A sprite of that name, for a renderer or a picture the game swaps in.
std::shared_ptr<engine::Sprite> Art(const std::string& name);
// A sprite renderer on the object showing the sprite of that name.
engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& name, int order = 0);
// A sprite renderer with that order showing the sprite of that name; with
// no sprite for an empty name, where the game sets the picture later.
engine::SpriteRenderer* SpriteOrBlank(engine::GameObject* go, const std::string& name, int order);
// A child at that local place showing the sprite named like it.
engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at = {0, 0, 0}, int order = 0);
// A child at that local place with a box collider of that size, which the
// tap dispatcher sends "Clicked"; inactive when not `active`.
engine::GameObject* Button(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                           engine::Vector2 size, bool active = true);
// A child at the parent's place with a source of a clip of that name and
// length, not played on awake.
engine::AudioSource* Sound(const std::string& name, engine::Transform* parent,
                           const std::string& clip, double length, bool loop = false);

}  // namespace game::scene
