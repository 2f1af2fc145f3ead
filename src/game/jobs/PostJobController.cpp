#include "game/jobs/PostJobController.h"

#include <cmath>

#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/TrekvalePassManager.h"

namespace game {
namespace {

struct BoostState {
  bool videoExtraBoost = false;
};

}  // namespace

PostJobController* PostJobController::Instance() {
  return engine::InstanceSlot<PostJobController>().get();
}

void PostJobController::Awake() { engine::InstanceSlot<PostJobController>() = this; }

bool& PostJobController::VideoExtraBoost() {
  return engine::World::Current().State<BoostState>().videoExtraBoost;
}

void PostJobController::WatchedVideo() {
  auto bonus = static_cast<int64_t>(std::nearbyint(static_cast<double>(earnings) * 0.25));
  earnings += bonus;
  videoBoostShown = false;
  CurrencyManager::AddCoins(bonus, false);
  TrekvalePassManager::CollectMissionScores(UserPassMissionType::Coins, bonus);
}

}  // namespace game
