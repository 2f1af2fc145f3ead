/*
 * Ties the shared interface pieces to the paths and names they are looked up by, and fills hooks
 * of TrekvaleManager and SimplePopupHandler with behaviour that lives in the interface code.
 * Templates and scenes are registered as functions that build them on demand, while the button
 * animators are made at once. RegisterUiContent is the one entry point and has to run before its
 * templates, scenes or hooks are used.
 */
#include "game/ui/UiContent.h"

#include <algorithm>

#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/AdvancedButton.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/CleanButton.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/NotEnoughPopup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RestartOnClick.h"
#include "game/ui/ShortAdTextScript.h"
#include "game/ui/SwingingButton.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TooltipInfoScript.h"
#include "game/ui/UpgradeAppController.h"

namespace game {
namespace {

// The press animators share one builder, which is given the same path it is registered under. A
// further button controller path has to join this list to get its press feedback here.
void RegisterButtonAnimators() {
  for (const char* path : {AdvancedButton::kControllerPath, CleanButton::kControllerPath,
                           SwingingButton::kDefaultController, SwingingButton::kCircleController,
                           SwingingButton::kIconController, SwingingButton::kJellyController,
                           SwingingButton::kTrashCanController})
    AnimatorControllers::Register(path, AnimatorControllers::PressFeedback(path));
  AnimatorControllers::Register(ButtonShine::kSparkleController,
                                AnimatorControllers::Sparkle(ButtonShine::kSparkleController));
}

}  // namespace

void RegisterUiContent() {
  RegisterButtonAnimators();
  engine::Resources::Register(TextInfoScript::kTemplatePath, &TextInfoScript::BuildTemplate);
  // The tooltip has two templates: this one for the interface, loaded as a resource, and a world
  // one registered below with the content bundles under its asset name.
  engine::Resources::Register(TooltipInfoScript::kUITemplatePath,
                              &TooltipInfoScript::BuildUITemplate);
  engine::Resources::Register(ShortAdTextScript::kTemplatePath, &ShortAdTextScript::BuildTemplate);
  engine::ContentBundles::RegisterTemplate(TooltipInfoScript::kAssetName,
                                           &TooltipInfoScript::BuildWorldTemplate);
  engine::Resources::Register(AudioHandler::kTemplatePath, &AudioHandler::BuildTemplate);
  engine::Resources::Register(PopupsManager::kScalerTemplate, &PopupsManager::BuildScaler);
  engine::Resources::Register(PopupsManager::kPopUpsTemplate, &PopupsManager::BuildPopUps);
  // The lambda only drops the scene argument, which BuildScene does not take.
  engine::SceneManager::Register(TextPopupScript::kSceneName,
                                 [](engine::Scene&) { TextPopupScript::BuildScene(); });
  engine::SceneManager::Register(UpgradeAppController::kSceneName,
                                 [](engine::Scene&) { UpgradeAppController::BuildScene(); });
  NotEnoughPopup::RegisterScenes();
  TrekvaleManager::hooks().popupsOpen = [] {
    // With no popup manager the answer is plainly false. An entry counts only while its reference
    // is set, so a list holding nothing but empty references also reads as no popup open.
    auto* popups = PopupsManager::Existing();
    return popups && std::any_of(popups->Popups.begin(), popups->Popups.end(),
                                 [](const engine::Ref<engine::GameObject>& p) { return p; });
  };
  // Taken by reference, so that the assignments below reach the handler's own hooks and not a
  // copy.
  SimplePopupHandler::Hooks& simplePopup = SimplePopupHandler::hooks();
  simplePopup.closeOnClick = [](engine::GameObject* button, engine::GameObject* popup) {
    // The component sits on the button but its target is the popup: one object takes the tap, the
    // other goes away.
    button->AddComponent<DestroyOnClick>()->objectToDestroy = popup;
  };
  simplePopup.restartOnClick = [](engine::GameObject* button, engine::GameObject* popup) {
    button->AddComponent<RestartOnClick>()->ObjectToDestroy = popup;
  };
}

}  // namespace game
