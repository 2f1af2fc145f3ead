#include "game/passport/PassportContent.h"

#include "game/city/CityController.h"
#include "game/city/PassportNotifications.h"
#include "game/city/PinPointManager.h"
#include "game/city/SettingsAchievementNotifications.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/FriendPopupScript.h"
#include "game/passport/PassportTimeline.h"
#include "game/services/FacebookSelectSession.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TimelineController.h"

namespace game {

void RegisterPassportContent() {
  GlobeScript::hooks().forceCityId = [](int64_t cityId) {
    PassportTimeline::ForceCityId() = cityId;
  };
  TimelineController::hooks().passportTimelineOpen = [] {
    return PassportTimeline::Instance() != nullptr;
  };
  CityController::hooks().resetPassportCityPage = [] { PassportTimeline::ForceCityId() = 0; };
  PinPointManager::hooks().refreshAchievements = [] { AchievementsManager::Init(true); };
  PassportNotifications::hooks().unclaimedAchievements = [] {
    return AchievementsManager::UnclaimedCount();
  };
  SettingsAchievementNotifications::hooks().unclaimedLoadedAchievements = [] {
    return AchievementsManager::instance() ? AchievementsManager::UnclaimedCount() : 0;
  };
  WalkingPersonPinpointScript::hooks().openFriendPopup = [](const std::string& friendId,
                                                            engine::Vector3 startPosition) {
    FriendPopupScript::Show(friendId, startPosition);
  };
  FacebookSelectSession::hooks().forgetAchievements = [] {
    if (AchievementsManager* manager = AchievementsManager::instance().get())
      manager->Achievements.clear();
    AchievementsManager::instance().reset();
  };
}

}  // namespace game
