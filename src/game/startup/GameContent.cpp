#include "game/startup/GameContent.h"

#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/events/ChestKeyReceived.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FacebookSelectSession.h"
#include "game/services/OrvexSingular.h"
#include "game/services/ReceivedNotificationScript.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/SimpleLoadingScreen.h"
#include "game/startup/StartupScript.h"
#include "game/startup/StreamCinematic.h"
#include "game/startup/UpgradeAppController.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ShortAdTextScript.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TooltipInfoScript.h"
#include "platform/VideoLibrary.h"

namespace game {
namespace {
// The stand-in intro film: long enough to be seen, short enough to wait out.
constexpr double kIntroVideoSeconds = 4;
}  // namespace

void RegisterGameContent() {
  platform::VideoLibrary::Current().Register(StreamCinematic::kClipName, kIntroVideoSeconds);
  engine::Resources::Register(TextInfoScript::kTemplatePath, &TextInfoScript::BuildTemplate);
  engine::Resources::Register(TooltipInfoScript::kUITemplatePath,
                              &TooltipInfoScript::BuildUITemplate);
  engine::Resources::Register(ShortAdTextScript::kTemplatePath, &ShortAdTextScript::BuildTemplate);
  engine::ContentBundles::RegisterTemplate(TooltipInfoScript::kAssetName,
                                           &TooltipInfoScript::BuildWorldTemplate);
  engine::Resources::Register(SimplePopupHandler::kTemplatePath, &SimplePopupHandler::BuildTemplate);
  engine::Resources::Register(AudioHandler::kTemplatePath, &AudioHandler::BuildTemplate);
  engine::Resources::Register(PopupsManager::kScalerTemplate, &PopupsManager::BuildScaler);
  engine::Resources::Register(PopupsManager::kPopUpsTemplate, &PopupsManager::BuildPopUps);
  engine::Resources::Register(QuestionController::kTemplatePath, &QuestionController::BuildTemplate);
  engine::Resources::Register(FastSceneLoadingScript::kTemplatePath, &FastSceneLoadingScript::BuildTemplate);
  engine::Resources::Register(SimpleLoadingScreen::kTemplatePath, &SimpleLoadingScreen::BuildTemplate);
  engine::Resources::Register(OrvexSingular::kSdkTemplate, &OrvexSingular::BuildSdkTemplate);
  engine::Resources::Register(ReceivedItemScript::kTemplatePath, &ReceivedItemScript::BuildTemplate);
  engine::Resources::Register(ChestKeyReceived::kTemplatePath, &ChestKeyReceived::BuildTemplate);
  engine::Resources::Register(ReceivedNotificationScript::kTemplatePath,
                              &ReceivedNotificationScript::BuildTemplate);
  engine::Resources::Register(FacebookSelectSession::kTemplatePath, &FacebookSelectSession::BuildTemplate);
  for (const char* overlay : {FacebookMethods::kShareLoadingTemplate, FacebookMethods::kShareCancelledTemplate,
                              FacebookMethods::kShareCompletedTemplate})
    engine::Resources::Register(overlay, [overlay] {
      const std::string path = overlay;
      return FacebookMethods::BuildShareOverlay(path.substr(path.rfind('/') + 1));
    });
  engine::SceneManager::Register(LoadingSceneScript::kSceneName,
                                 [](engine::Scene&) { LoadingSceneScript::BuildScene(); });
  engine::SceneManager::Register(TextPopupScript::kSceneName,
                                 [](engine::Scene&) { TextPopupScript::BuildScene(); });
  engine::SceneManager::Register(AcceptPushScript::kSceneName,
                                 [](engine::Scene&) { AcceptPushScript::BuildScene(); });
  engine::SceneManager::Register(UpgradeAppController::kSceneName,
                                 [](engine::Scene&) { UpgradeAppController::BuildScene(); });
  engine::SceneManager::Register(CityScene::kRomeScene, [](engine::Scene&) {
    CityScene::Build(CityScene::kRomeScene, CityScene::kRomeCityId);
  });
  engine::SceneManager::Register(StartupScript::kSceneName,
                                 [](engine::Scene&) { StartupScript::BuildScene(); });
  engine::SceneManager::Register(StartupScript::kAccountRemovedScene,
                                 [](engine::Scene&) { StartupScript::BuildAccountRemovedScene(); });
}

}  // namespace game
