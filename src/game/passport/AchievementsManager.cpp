#include "game/passport/AchievementsManager.h"

#include "engine/World.h"

namespace game {
namespace {

struct AchievementsSlot {
  engine::Ref<AchievementsManager> manager;
};

}  // namespace

engine::Ref<AchievementsManager>& AchievementsManager::instance() {
  return engine::World::Current().State<AchievementsSlot>().manager;
}

void AchievementsManager::Awake() {
  if (!instance()) instance() = this;
}

void AchievementsManager::OnDestroy() {
  if (instance().get() == this) instance().reset();
}

}  // namespace game
