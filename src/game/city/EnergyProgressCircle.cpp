/*
 * Keeps the flag in the current world's state, so gauges and screens share one value, false at
 * first.
 */
#include "game/city/EnergyProgressCircle.h"

#include "engine/World.h"

namespace game {
namespace {
struct EnergyGaugeState {
  bool waitForPopups = false;
};
}  // namespace

bool& EnergyProgressCircle::WaitForPopups() {
  return engine::World::Current().State<EnergyGaugeState>().waitForPopups;
}

}  // namespace game
