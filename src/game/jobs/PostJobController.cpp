#include "game/jobs/PostJobController.h"

#include "engine/World.h"
#include <cmath>

#include "game/economy/CurrencyManager.h"
#include "game/events/TrekvalePassManager.h"

namespace game {
namespace {

struct BoostState {
  bool videoExtraBoost = false;
};

struct PostJobControllerSlot {
  engine::Ref<PostJobController> instance;
};

engine::Ref<PostJobController>& Slot() { return engine::World::Current().State<PostJobControllerSlot>().instance; }

}  // namespace

PostJobController* PostJobController::Instance() { return Slot().get(); }

void PostJobController::Awake() { Slot() = this; }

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
