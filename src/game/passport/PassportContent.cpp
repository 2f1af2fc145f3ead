/*
 * Connects the passport to the rest of the game by filling in hooks that other classes expose and
 * by registering builders for scenes and templates under their names. Nothing is built here: the
 * lambdas capture nothing and look up the shared objects when they run, so registration can come
 * before a manager or a book exists. Callers must see the hooks filled before they use them, so
 * this belongs in the start-up sequence.
 */
#include "game/passport/PassportContent.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/activities/pad/PadController.h"
#include "game/city/CityController.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/city/PassportNotifications.h"
#include "game/city/PinPointManager.h"
#include "game/city/SettingsAchievementNotifications.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/AskForCoinsScript.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/passport/FriendPopupScript.h"
#include "game/passport/InviteFriendsForTicketsController.h"
#include "game/passport/LevelUpPopup.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportStatisticsPage.h"
#include "game/passport/PassportTimeline.h"
#include "game/passport/ReceivedAchievementScript.h"
#include "game/passport/SendCoinsToFriendsPopup.h"
#include "game/services/FacebookSelectSession.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TimelineController.h"

namespace game {

// Hooks are plain assignments, so a second call, or another class setting the same hook, replaces
// the earlier handler.
void RegisterPassportContent() {
  // Stores the city in a static value, so it can be set before a timeline is open. The city
  // controller's reset hook below puts the same value back to 0.
  GlobeScript::hooks().forceCityId = [](int64_t cityId) {
    PassportTimeline::ForceCityId() = cityId;
  };
  // The timeline counts as open exactly while it has an instance; no separate flag has to be kept
  // in step.
  TimelineController::hooks().passportTimelineOpen = [] {
    return PassportTimeline::Instance() != nullptr;
  };
  TimelineController::hooks().openPassport = [] { PassportTimeline::Show(); };
  engine::SceneManager::Register(PassportTimeline::kPopupName,
                                 [](engine::Scene&) { PassportTimeline::BuildScene(); });
  CityController::hooks().resetPassportCityPage = [] { PassportTimeline::ForceCityId() = 0; };
  // Passes true where the pad's ensureAchievements hook passes false; keep the two apart, as one
  // asks for a refresh and the other only for the achievements to be there.
  PinPointManager::hooks().refreshAchievements = [] { AchievementsManager::Init(true); };
  PassportNotifications::hooks().unclaimedAchievements = [] {
    return AchievementsManager::UnclaimedCount();
  };
  // Checks for a manager first and answers 0 without one, unlike the passport notification's hook
  // above, which asks for the count directly.
  SettingsAchievementNotifications::hooks().unclaimedLoadedAchievements = [] {
    return AchievementsManager::instance() ? AchievementsManager::UnclaimedCount() : 0;
  };
  WalkingPersonPinpointScript::hooks().openFriendPopup = [](const std::string& friendId,
                                                            engine::Vector3 startPosition) {
    FriendPopupScript::Show(friendId, startPosition);
  };
  // Must be a reference: with a copy, the assignments below would be lost at the end of this
  // function.
  PadController::Hooks& pad = PadController::hooks();
  pad.unclaimedAchievements = [] { return AchievementsManager::UnclaimedCount(); };
  pad.ensureAchievements = [] { AchievementsManager::Init(false); };
  // No manager gives no value, while a manager without achievements gives an empty list, so the
  // pad can tell "not there" from "none".
  pad.achievements = []() -> std::optional<std::vector<PadAchievement>> {
    AchievementsManager* manager = AchievementsManager::instance().get();
    if (!manager) return std::nullopt;
    std::vector<PadAchievement> list;
    // Each entry is a snapshot. Progress is computed at this moment, and a later change in the
    // manager does not reach a list already handed out.
    for (const Achievement& a : manager->Achievements)
      list.push_back({a.Id, a.Name, a.Description, a.CoinsGained, a.TicketsGained, a.Completed,
                      a.Progress(), a.SortOrder});
    return list;
  };
  // Passes the claim back by id together with the gains the pad held. If the manager has gone in
  // the meantime, the claim changes nothing here.
  pad.achievementClaimed = [](const PadAchievement& a) {
    if (AchievementsManager* manager = AchievementsManager::instance().get())
      manager->MarkClaimed(a.Id, a.CoinsGained, a.TicketsGained);
  };
  // A popup opened by name finds its builder through this registration, so the constant used here
  // has to be the one the opening side uses.
  engine::SceneManager::Register(SendCoinsToFriendsPopup::kPopupName,
                                 [](engine::Scene&) { SendCoinsToFriendsPopup::BuildScene(); });
  DailyRewardsPopup::hooks().showSendCoins = [] { SendCoinsToFriendsPopup::Show(); };
  engine::SceneManager::Register(FriendPopupScript::kPopupScene,
                                 [](engine::Scene&) { FriendPopupScript::BuildScene(); });
  engine::SceneManager::Register(AskForCoinsScript::kPopupScene,
                                 [](engine::Scene&) { AskForCoinsScript::BuildScene(); });
  engine::SceneManager::Register(AskForCoinsConfirmScript::kPopupScene,
                                 [](engine::Scene&) { AskForCoinsConfirmScript::BuildScene(); });
  engine::SceneManager::Register(AskForCoinsSendScript::kPopupScene,
                                 [](engine::Scene&) { AskForCoinsSendScript::BuildScene(); });
  engine::SceneManager::Register(AchievementsPopup::kPopupName,
                                 [](engine::Scene&) { AchievementsPopup::BuildScene(); });
  engine::SceneManager::Register(LevelUpPopup::kPopupName,
                                 [](engine::Scene&) { LevelUpPopup::BuildScene(); });
  // The name belongs to the city's menu item and the builder to another class; this line is the
  // only place here that joins them.
  engine::SceneManager::Register(InviteFriendsCityMenuItem::kPopupName, [](engine::Scene&) {
    InviteFriendsForTicketsController::BuildScene();
  });
  // The book is registered twice under one name, here for ordinary scene loading and below for the
  // bundle loader. Both run the same builder, so a change to the book shows either way.
  engine::SceneManager::Register(Passport::kPopupName, [](engine::Scene&) { BuildPassportBook(); });
  // The HUD's passport button opens the book through the content-bundle
  // popup loader, which takes only scenes a builder is known for.
  engine::ContentBundles::RegisterScene(
      Passport::kPopupName,
      [](engine::Scene&, const engine::ContentBundle&) { BuildPassportBook(); });
  // Registered as a resource and not as a scene, so it is found by its template path.
  engine::Resources::Register(ReceivedAchievementScript::kTemplatePath,
                              &ReceivedAchievementScript::BuildTemplate);
  // The list is emptied before the shared reference is dropped, so code that still holds the
  // manager no longer finds the old account's achievements in it.
  FacebookSelectSession::hooks().forgetAchievements = [] {
    if (AchievementsManager* manager = AchievementsManager::instance().get())
      manager->Achievements.clear();
    AchievementsManager::instance().reset();
  };
  // The city page the passport copies once per city.
  engine::Resources::Register(kPassportLocationPageTemplate,
                              [] { return BuildPassportLocationPage(nullptr)->gameObject(); });
  // The book's statistics page, the timeline's first.
  engine::Resources::Register(kPassportStatisticsPageTemplate,
                              [] { return PassportStatisticsPage::Build(nullptr)->gameObject(); });
}

}  // namespace game
