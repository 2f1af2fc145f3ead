#include "game/events/TrekvalePassManager.h"

#include "engine/World.h"
#include "game/economy/UserDataManager.h"

namespace game {
namespace {
struct PassManagerState {
  bool initiated = false;
};
PassManagerState& PassState() { return engine::World::Current().State<PassManagerState>(); }
}  // namespace

// The pass's data rides in the user-data record, which its own load
// brings; the season definition comes with the pass screens.
void TrekvalePassManager::Init() {
  if (PassState().initiated) return;
  PassState().initiated = true;
  UserDataManager::Init();
}

bool TrekvalePassManager::Initiated() { return PassState().initiated; }

void TrekvalePassManager::CollectMissionScores(UserPassMissionType type, int64_t amount) {
  UserPassData* pass = UserDataManager::GetPassData();
  if (!pass || !pass->Missions || !pass->Missions->Missions) return;
  int64_t now = engine::World::Current().clock().LocalUnixNow();
  if (pass->ExpiresAt == 0 || now >= pass->ExpiresAt || now >= pass->Missions->ExpiresAt) return;
  UserPassData updated = *pass;
  bool changed = false;
  for (UserPassMission& mission : *updated.Missions->Missions) {
    if (mission.MissionType != type || mission.Claimed) continue;
    mission.Current += static_cast<int>(amount);
    changed = true;
  }
  if (!changed) return;
  UserDataManager::SetPassData(updated);
  UserDataManager::SetDirty();
}

}  // namespace game
