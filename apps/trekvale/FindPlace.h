#pragma once
// The city's places as autoplay's rounds look for them.
#include <functional>

#include "engine/GameObject.h"

namespace game {
class PinPointScript;
}

namespace trekvale {

// The city's first active place that `wanted` takes, or null. `wanted`
// asks IsShown itself, after what it checks first: asking brings a pending
// place out.
engine::GameObject* FindPlace(const std::function<bool(game::PinPointScript&)>& wanted);

}  // namespace trekvale
