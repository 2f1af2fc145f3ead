#pragma once
// Small helpers the fly-in effects share: random draws from the world's
// source, a guarded time scale, and a tween's completion that still comes
// when the tween library refused the tween.
#include <functional>

#include "engine/Transform.h"
#include "engine/Tween.h"

namespace game::flyin {

// timeScale divides durations; anything not above 0 counts as 1.
float SafeTimeScale(float timeScale);
// A uniform draw in [from, to].
float Range(float from, float to);
// A uniform point inside the unit circle (z 0).
engine::Vector3 InsideUnitCircle();
// Runs fn when the tween completes, or at once when the library refused
// it (past its capacity), so nothing waits for a tween that never runs.
void Then(engine::Tweener tween, std::function<void()> fn);

}  // namespace game::flyin
