#include "game/jobs/JobsTodaysJobsPopup.h"

#include "engine/PlayerPrefs.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/jobs/TodaysJobsCategory.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

namespace game {

void JobsTodaysJobsPopup::SwapJobs() {
  if (CurrencyManager::GetBoosters(BoosterTypes::BoosterSwapJobs) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterSwapJobs);
    return;
  }
  // A second tap while the first is on its way would spend a second one.
  if (swapping) return;
  swapping = true;
  engine::PlayerPrefs::SetInt(kUsedSwapJobsPref, 1);
  engine::Ref<JobsTodaysJobsPopup> self(this);
  CurrencyManager::AddBoosters(BoosterTypes::BoosterSwapJobs, -1, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      self->swapping = false;
      return;
    }
    if (self->Toggle && !self->Toggle->Shown) self->Toggle->Toggle(false);
    if (self->Controller) self->Controller->RefreshPopup();
    WwwManager::DoPost(WwwManager::API_URL() + kSwapJobsScript, FormFields{},
                       [self](const std::optional<std::string>&) {
                         if (!self) return;
                         self->swapping = false;
                         // Whatever came back: every row asks again.
                         for (auto& row : self->Jobs)
                           if (row) row->Refresh(true);
                       });
  });
}

void JobsTodaysJobsPopup::ShowMagnetHint() {
  if (!FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterMagnet)) return;
  engine::PlayerPrefs::DeleteKey(std::string(kMagnetIntroKey) + kIntroOverlaySuffix);
  if (Controller && Controller->MagnetOverlay) Controller->MagnetOverlay->SetActive(true);
}

}  // namespace game
