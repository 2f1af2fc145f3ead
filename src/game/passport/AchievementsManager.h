#pragma once
// The loaded achievements. For now only what an account link needs: the
// loaded definitions and the slot that says whether they are loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

struct Achievement {
  int64_t Id = 0;
  std::string Name;
};

class AchievementsManager : public engine::Behaviour {
 public:
  // The loaded manager of the current world, or null.
  static engine::Ref<AchievementsManager>& instance();
  static constexpr const char* kObjectName = "AchievementsManager";
  // Makes the manager once; with the flag, refreshes one that exists.
  static void Init(bool refreshIfInstanceExists = false);
  // Achievements reached but not yet claimed; the passport's statistics
  // set it.
  static int& UnclaimedCount();

  std::vector<Achievement> Achievements;

  void Awake() override;
  void OnDestroy() override;
  // Reloads the player's achievement statistics from the backend; the
  // statistics themselves come with the passport.
  void RefreshAchievementStats() {}
};

}  // namespace game
