/*
 * Sends a tap either to the offer wall or to a rewarded video, with a popup when no video can be
 * shown.
 */
#include "game/services/ShopItemFreeButton.h"

#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {

void ShopItemFreeButton::Awake() { Handle(messages::kClicked, &ShopItemFreeButton::Clicked); }

void ShopItemFreeButton::Clicked() {
  if (ButtonType == FreeButtonType::Offerwall) {
    QzSupersonicManager::ShowOfferwall(QzSupersonicManager::kDefaultOfferWall);
    return;
  }
  // Show is tried only when a video is reported available; if either call returns false, the popup
  // below appears.
  if (QzSupersonicManager::IsDefaultRewardedVideoAvailable() && QzSupersonicManager::Show()) return;
  // The popup's one button only closes it.
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kNoVideoTitleTerm),
                        TrekvaleManager::GetTranslatedTerm(kNoVideoTextTerm),
                        TrekvaleManager::GetTranslatedTerm(kOkTerm), {});
}

}  // namespace game
