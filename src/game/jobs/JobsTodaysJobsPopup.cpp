#include "game/jobs/JobsTodaysJobsPopup.h"

#include "engine/PlayerPrefs.h"
#include "game/common/BoosterTypes.h"
#include "game/common/JsonReader.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/jobs/TodaysJobsCategory.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

namespace game {

void JobsTodaysJobsPopup::SwapJobs() {
  // A renewal paid for whose swap was never answered is asked for again
  // without a second booster.
  if (!renewalPaid_ && CurrencyManager::GetBoosters(BoosterTypes::BoosterSwapJobs) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterSwapJobs);
    return;
  }
  // A second tap while the first is on its way would spend a second one.
  if (swapping) return;
  swapping = true;
  engine::PlayerPrefs::SetInt(kUsedSwapJobsPref, 1);
  if (renewalPaid_) {
    Swap();
    return;
  }
  engine::Ref<JobsTodaysJobsPopup> self(this);
  CurrencyManager::AddBoosters(BoosterTypes::BoosterSwapJobs, -1, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      self->swapping = false;
      return;
    }
    self->renewalPaid_ = true;
    if (self->Toggle && !self->Toggle->Shown) self->Toggle->Toggle(false);
    if (self->Controller) self->Controller->RefreshPopup();
    self->Swap();
  });
}

// The spent booster's renewal: a reply that is neither a yes nor a refusal
// is asked again with the same request id; given up on, it is told and the
// renewal stays paid for the next tap.
void JobsTodaysJobsPopup::Swap() {
  engine::Ref<JobsTodaysJobsPopup> self(this);
  auto refreshRows = [self] {
    if (!self) return;
    self->swapping = false;
    for (auto& row : self->Jobs)
      if (row) row->Refresh(true);
  };
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kSwapJobsScript, FormFields{},
      [self, refreshRows](const Json& reply) {
        // The rows ask for their jobs again: a yes or a refusal is all the
        // reply has to say, and a refusal keeps the renewal on the backend.
        const Json* success = JsonReader::Find(reply, "success");
        if (!success || !JsonReader::ToBool(*success)) return false;
        if (self) self->renewalPaid_ = false;
        refreshRows();
        return true;
      },
      [refreshRows](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        if (reply) WwwManager::ReportUnusableReply(kSwapJobsScript, "no new jobs in the reply");
        CurrencyManager::Refresh(true);
        refreshRows();
      });
}

void JobsTodaysJobsPopup::ShowMagnetHint() {
  if (!FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterMagnet)) return;
  engine::PlayerPrefs::DeleteKey(std::string(kMagnetIntroKey) + kIntroOverlaySuffix);
  if (Controller && Controller->MagnetOverlay) Controller->MagnetOverlay->SetActive(true);
}

}  // namespace game
