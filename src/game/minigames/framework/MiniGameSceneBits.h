#pragma once
// The small pieces the job games' scene builders make their objects from.
// In a namespace of their own, so that a builder with pieces of its own
// kind keeps them beside these.
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game::scene {

// A child object at that local place.
engine::GameObject* Child(const std::string& name, engine::Transform* parent,
                          engine::Vector3 at = {0, 0, 0});
// A sprite renderer on the object showing the sprite of that name.
engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& name, int order = 0);
// A child at that local place with a text of that size and drawing order.
engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                         const std::string& text, float fontSize, int order = 0);
// A sprite of that name, for a renderer or a picture the game swaps in.
std::shared_ptr<engine::Sprite> Art(const std::string& name);
// A sprite renderer with that order showing the sprite of that name; with
// no sprite for an empty name, where the game sets the picture later.
engine::SpriteRenderer* SpriteOrBlank(engine::GameObject* go, const std::string& name, int order);
// A child at the parent's place with a source of a clip of that name and
// length, not played on awake.
engine::AudioSource* Sound(const char* name, engine::Transform* parent, const char* clip,
                           double length);

}  // namespace game::scene
