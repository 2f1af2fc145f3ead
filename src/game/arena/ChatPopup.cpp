/*
 * Opens a chat popup for one friend and fills in its texts. ShowChat leaves the friend's id in
 * ParameterPassing and asks the popup stack for the scene; BuildScene makes the objects, and Awake
 * reads the id back. The id must therefore be stored before the popup is shown.
 */
#include "game/arena/ChatPopup.h"

#include <optional>
#include <string>

#include "engine/SpriteRenderer.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

// Without a popup stack nothing opens, though the id has already been stored.
void ChatPopup::ShowChat(int64_t userId) {
  ParameterPassing::PutParameter(kFriendUserIdKey, std::to_string(userId));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kSceneName);
}

void ChatPopup::Awake() {
  if (Title) Title->text = TrekvaleManager::GetTranslatedTerm(kTitleTerm);
  std::string id;
  if (const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle())
    if (const auto it = bundle->find(kFriendUserIdKey); it != bundle->end()) id = it->second;
  std::string text = TrekvaleManager::GetTranslatedTerm(kWithTerm);
  // Only the first mark is filled: with id 42, "Chat with [0]" becomes "Chat with 42". If no id
  // was passed, the mark is replaced by nothing.
  if (const size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, id);
  if (WithText) WithText->text = text;
}

void ChatPopup::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  // Awake skips labels that are not set, so waking before they are wired would leave the texts
  // unfilled.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<ChatPopup>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 3.5f});
  popup->Title = scene::Label("Title", root->transform(), {0, 1, 0});
  popup->WithText = scene::Label("WithText", root->transform());
  GameObject* close = scene::Button("CloseButton", root->transform(), {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  scene::Label("Text", close->transform(), {0, 0, -0.01f},
               TrekvaleManager::GetTranslatedTerm(kCloseTerm));
  engine::Ref<GameObject> self = root;
  // Existing() is used here and may give null; then the tap does nothing.
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

}  // namespace game
