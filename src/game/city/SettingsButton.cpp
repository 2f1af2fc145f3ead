/*
 * Passes a day counter to the daily rewards popup and then raises it; the counter lives in the
 * current world's state, so a new world starts over.
 */
#include "game/city/SettingsButton.h"

#include "engine/World.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/common/Messages.h"

namespace game {
namespace {
struct SettingsButtonDay {
  int day = 1;
};
}  // namespace

int& SettingsButton::day() { return engine::World::Current().State<SettingsButtonDay>().day; }

void SettingsButton::Awake() { Handle(messages::kClicked, &SettingsButton::Clicked); }

void SettingsButton::Clicked() {
  DailyRewardsPopup::Show(day());
  ++day();
}

}  // namespace game
