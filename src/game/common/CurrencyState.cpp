/*
 * Fetches the economy record from the current engine world's per-type state.
 */
#include "game/common/CurrencyState.h"

#include "engine/World.h"

namespace game {

CurrencyState& CurrencyState::Current() { return engine::World::Current().State<CurrencyState>(); }

}  // namespace game
