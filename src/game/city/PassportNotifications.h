#pragma once
// The passport button's badge: unclaimed stars, souvenirs or achievements
// light its mark and shine once the backpack has been opened; a newly
// reachable star is announced as soon as nothing else is on screen.
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CityHUDElement;
class PassportNewCityStar;

class PassportNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;
  static constexpr const char* kBackpackOpenedPref = "BACKPACK_OPENED";

  engine::Ref<CityHUDElement> HUDElement;
  engine::Ref<PassportNewCityStar> NewCityStar;
  bool visible = false;
  int64_t lastCountStars = -1;
  int64_t lastCountSouvernis = -1;
  int64_t lastCountAchievements = -1;

  // A new star waits to be announced; outlives the city scene.
  static bool& pendingStarAnim();

  void Update() override;

  // Filled in by the passport and the activities.
  struct Hooks {
    std::function<int()> unclaimedAchievements;
    // Announces a newly earned city star.
    std::function<void()> announceCityStar;
  };
  static Hooks& hooks();

 private:
  void SetLit(bool on);
};

}  // namespace game
