/*
 * Switches the backpack's tabs and passes the tapped tab's sorting type to the backpack
 * controller. A tap first clears the tabs through the menu, then activates the tapped one, then
 * asks for its items. Each tab's own flag is the record of the choice, and the menu finds the
 * active tab by scanning those flags.
 */
#include "game/items/BackpackMenu.h"

#include "game/common/Messages.h"
#include "game/items/BackpackController.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"

namespace game {

void BackpackMenu::SetMenuButton(BackpackMenuTab* CurrentTab) {
  for (const engine::Ref<BackpackMenuTab>& tab : MenuTabs)
    if (tab && tab.get() != CurrentTab) tab->BeInactive();
  // Called for a tab that is already active too: its scale then stays, but its exclamation mark is
  // hidden again.
  if (CurrentTab) CurrentTab->BeActive();
}

void BackpackMenu::ResetButtons() {
  for (const engine::Ref<BackpackMenuTab>& tab : MenuTabs)
    if (tab) tab->BeInactive();
}

BackpackMenuTab* BackpackMenu::ActiveTab() const {
  for (const engine::Ref<BackpackMenuTab>& tab : MenuTabs)
    if (tab && tab->IsActive) return tab.get();
  return nullptr;
}

void BackpackMenuTab::Awake() {
  Handle(messages::kClicked, &BackpackMenuTab::Clicked);
  if (ExclamationMark) ExclamationMark->SetActive(false);
}

void BackpackMenuTab::BeActive() {
  if (ExclamationMark) ExclamationMark->SetActive(false);
  if (BgRenderer) BgRenderer->sprite = ActiveSprite;
  // Grown once, however often it is told.
  if (!IsActive) {
    // Grows from DefaultScale and not from the current scale, so switching back and forth cannot
    // add up: 1 gives 1.1 each time.
    const engine::Vector3 s = DefaultScale;
    transform()->set_localScale({s.x * kActiveScale, s.y * kActiveScale, s.z});
  }
  IsActive = true;
}

void BackpackMenuTab::BeInactive() {
  if (BgRenderer) BgRenderer->sprite = InactiveSprite;
  transform()->set_localScale(DefaultScale);
  IsActive = false;
}

void BackpackMenuTab::EnableExclamationMark() {
  if (ExclamationMark) ExclamationMark->SetActive(true);
}

void BackpackMenuTab::Clicked() {
  if (IsActive || !MenuController) return;
  MenuController->ResetButtons();
  BeActive();
  if (MenuController->Controller) MenuController->Controller->ReloadItems(SortingType);
  if (AudioHandler* hub = AudioHandler::Instance()) hub->PlayBagPageSound();
}

void BackpackButton::Awake() { Handle(messages::kClicked, &BackpackButton::Clicked); }

void BackpackButton::SetImage(const std::string& backpackImageUrl) {
  if (!BagImage || backpackImageUrl == shownUrl_) return;
  // Remembered before the load starts, so a second call with the same address does not start it
  // again.
  shownUrl_ = backpackImageUrl;
  BagImage->transform()->set_localScale({1, 1, 1});
  BagImage->LoadImage(backpackImageUrl);
}

}  // namespace game
