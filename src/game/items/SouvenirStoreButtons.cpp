/*
 * Each button answers its click by calling the store or the desk item, and does nothing while its
 * Store is unset.
 */
#include "game/items/SouvenirStoreButtons.h"

#include "game/common/Messages.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStorePopup.h"

namespace game {

void SouvenirStoreBuyButton::Awake() {
  Handle(messages::kClicked, &SouvenirStoreBuyButton::Clicked);
}

void SouvenirStoreBuyButton::Clicked() {
  if (Store) Store->Buy();
}

void SouvenirStoreSellButton::Awake() {
  Handle(messages::kClicked, &SouvenirStoreSellButton::Clicked);
}

void SouvenirStoreSellButton::Clicked() {
  if (Store) Store->Sell();
}

void SouvenirStoreCloseButton::Awake() {
  Handle(messages::kClicked, &SouvenirStoreCloseButton::Clicked);
}

void SouvenirStoreCloseButton::Clicked() {
  // An empty desk is ruled out first. Selling then tells where the item came from and so where it
  // returns.
  if (!Store || !Store->SelectedItem) return;
  if (Store->Selling)
    Store->SelectedItem->MoveToBackpack(true);
  else
    Store->SelectedItem->MoveToShelf(true);
}

}  // namespace game
