#pragma once
// The graphics-quality row: opens its panel of check boxes, and the two
// actions those boxes are bound to. The boxes store their own keys; these
// actions only apply them and mark the settings as the player's.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsQualityPopup;

class QualitySettings : public engine::Behaviour {
 public:
  static constexpr const char* kHdVariant = "hd";
  static constexpr const char* kSdVariant = "sd";
  static constexpr const char* kLanguageVariantPrefix = "loc_";
  static constexpr int kSavingFrameRate = 30;
  static constexpr int kFullFrameRate = 60;

  engine::Ref<SettingsQualityPopup> qualityPopup;

  // The content variants of that quality first, then the other, then the
  // player's language; only content loaded afterwards is affected.
  static void ApplyQualityVariants(bool high);
  // 30 frames a second while saving the battery, else 60.
  static void ApplyBatterySave(bool enabled);

  void Awake() override;
  void Clicked();
  void SetQuality(bool high);
  void SetBatterySave(bool enabled);
};

}  // namespace game
