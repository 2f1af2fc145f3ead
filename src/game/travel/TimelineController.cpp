#include "game/travel/TimelineController.h"

#include "engine/World.h"

namespace game {
namespace {
struct TimelineState {
  int sortOrder = 0;
};
}  // namespace

int& TimelineController::SortOrder() {
  return engine::World::Current().State<TimelineState>().sortOrder;
}

}  // namespace game
