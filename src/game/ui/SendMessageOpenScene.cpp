/*
 * Splits on isPopUpScene: a popup is loaded and re-parented in a coroutine, while any other scene
 * sets the player's loading flag first and then replaces the current one.
 */
#include "game/ui/SendMessageOpenScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"

namespace game {

void SendMessageOpenScene::Awake() { Handle(messages::kClicked, &SendMessageOpenScene::Clicked); }

void SendMessageOpenScene::Clicked() {
  if (isPopUpScene) {
    StartCoroutine(OpenPopUpScene(sceneToOpen));
    return;
  }
  Player::Data().isLoadingNewSceneASync = true;
  engine::SceneManager::LoadSceneAsync(sceneToOpen);
}

engine::Routine SendMessageOpenScene::OpenPopUpScene(std::string scene) {
  auto op = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  co_await op;
  engine::GameObject* root = engine::GameObject::Find(scene);
  engine::GameObject* background = engine::GameObject::Find(kBackgroundObjects);
  // The root is looked up by the scene's own name; if either object is missing, the loaded scene
  // stays where it is.
  if (!root || !background) co_return;
  engine::Vector3 scale = root->transform()->localScale();
  root->transform()->SetParent(background->transform());
  // Restoring the local scale undoes any change made by the new parenting.
  root->transform()->set_localScale(scale);
}

}  // namespace game
