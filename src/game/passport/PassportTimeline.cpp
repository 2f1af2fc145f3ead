#include "game/passport/PassportTimeline.h"

#include "engine/World.h"

namespace game {
namespace {
struct PassportTimelineState {
  int64_t forceCityId = 0;
};
}  // namespace

int64_t& PassportTimeline::ForceCityId() {
  return engine::World::Current().State<PassportTimelineState>().forceCityId;
}

}  // namespace game
