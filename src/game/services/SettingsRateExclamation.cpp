/*
 * Shows the mark at start unless the preferences hold RateButton's rated key, whatever its value.
 */
#include "game/services/SettingsRateExclamation.h"

#include "engine/PlayerPrefs.h"
#include "game/services/RateButton.h"

namespace game {

void SettingsRateExclamation::Start() {
  if (Exclamation) Exclamation->SetActive(!engine::PlayerPrefs::HasKey(RateButton::RatedKey()));
}

}  // namespace game
