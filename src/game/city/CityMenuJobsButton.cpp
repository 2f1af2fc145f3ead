/*
 * Polls the remote setting once a second, and ends the loop for good once it names the newspaper.
 * The popup's target is rewritten before the look changes.
 */
#include "game/city/CityMenuJobsButton.h"

#include "game/common/PreferenceKeys.h"
#include "game/common/Yielders.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/OpenPopupButton.h"

namespace game {

bool CityMenuJobsButton::NewspaperActive() {
  return FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobSearchType) ==
         kNewspaperValue;
}

void CityMenuJobsButton::Start() { StartCoroutine(Check()); }

engine::Routine CityMenuJobsButton::Check() {
  while (true) {
    const bool newspaper = NewspaperActive();
    if (newspaper)
      if (auto* button = GetComponent<OpenPopupButton>()) {
        button->SceneToOpen = NewspaperKeys::kTemplatePath;
        button->IsResourcePrefab = true;
      }
    // Both looks are set on each pass, whatever state the scene left them in.
    if (NewspaperButton) NewspaperButton->SetActive(newspaper);
    if (WheelButton) WheelButton->SetActive(!newspaper);
    if (newspaper) co_return;
    co_await Yielders::Get(kCheckSeconds);
  }
}

}  // namespace game
