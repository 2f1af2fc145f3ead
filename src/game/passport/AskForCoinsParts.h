#pragma once
// What the ask-for-coins popups share: their parameters, texts with
// numbered marks, and the slider and picture their layouts hold.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Transform.h"
#include "game/common/ParameterPassing.h"

namespace game {

class ProfileImageScript;
class SliderScript;

namespace ask_for_coins {

// The bundle's text, or the fallback when it has no such key.
std::string Text(const std::optional<Bundle>& bundle, const char* key, std::string fallback);
// A whole number in the bundle; 0 when it is not one, the fallback when missing.
int64_t Whole(const std::optional<Bundle>& bundle, const char* key, int64_t fallback);
// The term with "[0]" (and "[1]") replaced.
std::string Term(const char* key, const std::string& first, const std::string& second = "");

SliderScript* BuildSlider(engine::Transform* parent, engine::Vector3 at);
ProfileImageScript* BuildPicture(const std::string& name, engine::Transform* parent,
                                 engine::Vector3 at);

}  // namespace ask_for_coins
}  // namespace game
