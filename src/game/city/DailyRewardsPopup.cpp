#include "game/city/DailyRewardsPopup.h"

#include <string>

#include "game/common/ParameterPassing.h"
#include "game/ui/PopupsManager.h"

namespace game {

void DailyRewardsPopup::Show(int days) {
  ParameterPassing::PutParameter(kDaysParameter, std::to_string(days));
  if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(kPopupName);
}

}  // namespace game
