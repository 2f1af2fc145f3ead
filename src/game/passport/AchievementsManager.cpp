#include "game/passport/AchievementsManager.h"

#include "engine/InstanceSlot.h"
#include "engine/World.h"

namespace game {
namespace {
struct AchievementCounts {
  int unclaimed = 0;
};
}  // namespace

int& AchievementsManager::UnclaimedCount() {
  return engine::World::Current().State<AchievementCounts>().unclaimed;
}

engine::Ref<AchievementsManager>& AchievementsManager::instance() {
  return engine::InstanceSlot<AchievementsManager>();
}

void AchievementsManager::Init(bool refreshIfInstanceExists) {
  if (AchievementsManager* existing = instance().get()) {
    if (refreshIfInstanceExists) existing->RefreshAchievementStats();
    return;
  }
  engine::GameObject::Create(kObjectName)->AddComponent<AchievementsManager>();
}

void AchievementsManager::Awake() {
  if (!instance()) instance() = this;
}

void AchievementsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
