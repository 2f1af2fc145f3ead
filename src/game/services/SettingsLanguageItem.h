#pragma once
// One row of the language list: it shrinks with its distance from the
// centre line, becomes tappable once it is well away from it, and a tap
// centres it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"

namespace game {

class SettingsLanguagePopup;

class SettingsLanguageItem : public engine::Behaviour {
 public:
  // Scale 1 on the centre line, minScale this far from it or more.
  static constexpr float kShrinkDistance = 1.3f;
  // Rows farther than this from the centre line take taps.
  static constexpr float kTapDistance = 2;

  engine::Ref<SettingsLanguagePopup> SelectPopup;
  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::GameObject> SelectedOverlay;
  // The list position that centres this row.
  float WorldYOffset = 0;
  float minScale = 0.7f;
  std::string LanguageCode;
  std::string LanguageName;
  engine::Ref<engine::Collider2D> tapCollider;

  // A row shaped like `pattern` under `parent`, with the pattern's settings.
  static SettingsLanguageItem* CopyOf(const SettingsLanguageItem& pattern,
                                      engine::Transform* parent);
  // The row as the list's template has it: label and tap collider, the
  // collider off.
  static SettingsLanguageItem* Build(const char* name, engine::Transform* parent);

  void Awake() override;
  void Update() override;
  void Clicked();
};

}  // namespace game
