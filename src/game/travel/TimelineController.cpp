#include "game/travel/TimelineController.h"

#include "engine/World.h"

namespace game {
namespace {
struct TimelineState {
  int sortOrder = 0;
  std::shared_ptr<const TimelineModel> model;
};
}  // namespace

int& TimelineController::SortOrder() {
  return engine::World::Current().State<TimelineState>().sortOrder;
}

std::shared_ptr<const TimelineModel>& TimelineController::Model() {
  return engine::World::Current().State<TimelineState>().model;
}

}  // namespace game
