#include "game/passport/AchievementsManager.h"

#include "engine/InstanceSlot.h"

namespace game {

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
