/*
 * Marks its own object on Awake through engine::DontDestroyOnLoad, and nothing here undoes it.
 */
#include "game/ui/KeepAlive.h"

#include "engine/GameObject.h"

namespace game {

void KeepAlive::Awake() { engine::DontDestroyOnLoad(gameObject()); }

}  // namespace game
