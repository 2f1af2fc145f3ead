/*
 * Builds a bare popup scene: a backdrop, a translated title and a close button that asks the popup
 * stack to close the root. RegisterScenes ties the lottery ticket's scene name to this builder.
 */
#include "game/items/ItemScenePopup.h"

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void ItemScenePopup::BuildScene(const char* name, const char* titleTerm) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<ItemScenePopup>();
  engine::Transform* t = root->transform();
  scene::Button("Backdrop", t, {0, 0, 1}, {5, 3.5f})->AddComponent<engine::SpriteRenderer>();
  popup->Title = scene::Label("Title", t, {0, 1, 0}, TrekvaleManager::GetTranslatedTerm(titleTerm));
  GameObject* close = scene::Button("CloseButton", t, {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The click handler holds a checked reference, not the raw root pointer, so a click that arrives
  // after the popup is gone ends at the test below.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
}

void ItemScenePopup::RegisterScenes() {
  engine::SceneManager::Register(kLotteryTicketScene, [](engine::Scene&) {
    BuildScene(kLotteryTicketScene, kLotteryTicketTitleTerm);
  });
}

}  // namespace game
