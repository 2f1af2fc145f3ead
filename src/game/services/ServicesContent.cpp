/*
 * Connects the services to the rest of the game at startup by filling hook slots and registering
 * builders. The hooks let popups, energy and daily rewards reach analytics and remote settings
 * through plain functions. Templates are registered by path and scenes by name, and each is built
 * by its function when requested, so this must run before any of them is loaded.
 */
#include "game/services/ServicesContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/CrossPromoPopup.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FacebookSelectSession.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/OrvexSingular.h"
#include "game/services/ReceivedNotificationScript.h"
#include "game/services/SettingsPopup.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterServicesContent() {
  PopupsManager::Hooks().logScreen = [](const std::string& screen) {
    FirebaseManager::LogScreen(screen);
  };
  TrekvaleManager::hooks().trackDailyRewards = [](int64_t day) {
    Kelm::TrackParametricEvent(TrekvaleManager::kDailyRewardsEvent,
                               TrekvaleManager::kDailyRewardDayParam, day);
  };
  // Shared by the two hooks below so that both follow the same setting. It is read at each call,
  // not once here, so a later change of the setting is noticed.
  auto timeBasedEnergy = [] {
    return FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy);
  };
  OpenPopupButton::hooks().timeBasedEnergy = timeBasedEnergy;
  WwwManager::Hooks& www = WwwManager::hooks();
  www.timeBasedEnergy = timeBasedEnergy;
  www.energyPerHour = [] {
    return FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kTimeBasedEnergyPerHour);
  };
  engine::Resources::Register(OrvexSingular::kSdkTemplate, &OrvexSingular::BuildSdkTemplate);
  engine::Resources::Register(CrossPromoPopup::kTemplatePath, &CrossPromoPopup::BuildTemplate);
  // ReceivedNotificationScript::Show loads by this same path, so both must use the one constant.
  engine::Resources::Register(ReceivedNotificationScript::kTemplatePath,
                              &ReceivedNotificationScript::BuildTemplate);
  engine::Resources::Register(FacebookSelectSession::kTemplatePath,
                              &FacebookSelectSession::BuildTemplate);
  // The three overlays share one builder and differ only in name. Each lambda copies its own
  // pointer, as the loop variable is gone when the builder runs.
  for (const char* overlay :
       {FacebookMethods::kShareLoadingTemplate, FacebookMethods::kShareCancelledTemplate,
        FacebookMethods::kShareCompletedTemplate})
    engine::Resources::Register(overlay, [overlay] {
      const std::string path = overlay;
      // Keeps what follows the last slash: "A/B/Name" gives "Name". Without a slash, rfind returns
      // npos, adding 1 wraps to 0 and the whole path is used.
      return FacebookMethods::BuildShareOverlay(path.substr(path.rfind('/') + 1));
    });
  engine::SceneManager::Register(AcceptPushScript::kSceneName,
                                 [](engine::Scene&) { AcceptPushScript::BuildScene(); });
  engine::SceneManager::Register(SettingsPopup::kSceneName,
                                 [](engine::Scene&) { SettingsPopup::BuildScene(); });
}

}  // namespace game
