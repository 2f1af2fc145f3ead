#pragma once
// Small timed moves the popup screens make, on scaled game time.
#include <functional>

#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

enum class MotionEase { OutSine, InOutSine };

// Moves the local position to `to` over `seconds`; runs `done` at the end
// (also when the transform has gone meanwhile).
engine::Routine MoveLocalTo(engine::Ref<engine::Transform> t, engine::Vector3 to, float seconds,
                            MotionEase ease, std::function<void()> done = {});

}  // namespace game
