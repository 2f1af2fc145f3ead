#include "game/economy/CurrencyManager.h"

#include "engine/World.h"

namespace game {
namespace {
struct CurrencyState {
  int64_t trekvaleDay = 0;
};
}  // namespace

int64_t& CurrencyManager::TrekvaleDay() {
  return engine::World::Current().State<CurrencyState>().trekvaleDay;
}

}  // namespace game
