/*
 * Looks up a wait by its exact float value and makes it on the first request.
 */
#include "game/common/Yielders.h"

#include <map>
#include <memory>

#include "engine/World.h"

namespace game {
namespace {
struct WaitCache {
  std::map<float, std::unique_ptr<engine::WaitForSeconds>> timeInterval;
};
}  // namespace

const engine::WaitForSeconds& Yielders::Get(float seconds) {
  auto& cache = engine::World::Current().State<WaitCache>().timeInterval;
  auto it = cache.find(seconds);
  // Entries are not removed here, so a returned reference stays good after later calls.
  if (it == cache.end())
    it = cache.emplace(seconds, std::make_unique<engine::WaitForSeconds>(seconds)).first;
  return *it->second;
}

}  // namespace game
