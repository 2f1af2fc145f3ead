/*
 * Applies the graphics quality as an ordered list of content variants, and battery saving as a
 * target frame rate. The two setters also store the mark that the settings were changed, while the
 * Apply functions leave the preferences alone and so can be used without setting it.
 */
#include "game/services/QualitySettings.h"

#include "engine/ContentBundles.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/services/SettingsQualityPopup.h"

namespace game {

void QualitySettings::ApplyQualityVariants(bool high) {
  // High quality gives "hd", "sd", then the language variant; low quality swaps the first two. The
  // language is read at the moment of the call.
  engine::ContentBundles::SetActiveVariants({high ? kHdVariant : kSdVariant,
                                             high ? kSdVariant : kHdVariant,
                                             kLanguageVariantPrefix + Player::Data().language});
}

void QualitySettings::ApplyBatterySave(bool enabled) {
  engine::Time::set_targetFrameRate(enabled ? kSavingFrameRate : kFullFrameRate);
}

void QualitySettings::Awake() { Handle(messages::kClicked, &QualitySettings::Clicked); }

void QualitySettings::Clicked() {
  if (qualityPopup) qualityPopup->Show();
}

void QualitySettings::SetQuality(bool high) {
  engine::PlayerPrefs::SetInt(StartupKeys::kChangedSettingsPref, 1);
  engine::PlayerPrefs::Save();
  ApplyQualityVariants(high);
}

void QualitySettings::SetBatterySave(bool enabled) {
  ApplyBatterySave(enabled);
  engine::PlayerPrefs::SetInt(StartupKeys::kChangedSettingsPref, 1);
  engine::PlayerPrefs::Save();
}

}  // namespace game
