#pragma once
// The job games' scene builders take their pieces from the game's one
// scene kit.
#include "game/common/SceneKit.h"
