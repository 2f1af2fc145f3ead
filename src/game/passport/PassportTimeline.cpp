#include "game/passport/PassportTimeline.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace game {
namespace {
struct PassportTimelineState {
  int64_t forceCityId = 0;
  engine::Ref<PassportTimeline> instance;
};

PassportTimelineState& State() { return engine::World::Current().State<PassportTimelineState>(); }
}  // namespace

PassportTimeline* PassportTimeline::Instance() { return State().instance.get(); }

int64_t& PassportTimeline::ForceCityId() { return State().forceCityId; }

void PassportTimeline::Awake() { State().instance = this; }

void PassportTimeline::OnDestroy() {
  if (State().instance.get() == this) State().instance = nullptr;
}

}  // namespace game
