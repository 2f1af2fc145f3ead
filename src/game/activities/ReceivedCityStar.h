#pragma once
// The overlay that announces a newly earned city star: a star with a
// tap-to-continue hint. The first tap it allows sends the star to the
// HUD's Pad button and opens the Pad there.
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class ReceivedCityStar : public engine::Behaviour {
 public:
  static constexpr const char* kShowLog = "A new city star is announced";
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedCityStar";
  static constexpr const char* kHideBool = "hide";
  static constexpr const char* kPadPopup = "Pad";
  static constexpr float kHintSeconds = 3;
  static constexpr float kAllowHideSeconds = 1.5f;
  static constexpr float kFlyDelay = 0.5f;
  static constexpr float kFlySeconds = 1.2f;

  // Set by Show; closing the passport clears it.
  static bool& Shown();
  // Sets Shown and puts an overlay up.
  static void Show();
  // The overlay's template.
  static engine::GameObject* Build();

  engine::Ref<engine::GameObject> TapToContinue;
  engine::Ref<engine::Animator> StarAnimator;
  engine::Ref<engine::AudioSource> audioSource;
  bool hidden = false;
  bool allowHide = false;

  void Start() override;
  // The tap message.
  void Clicked();
  void Hide();

 private:
  engine::Routine ShowHint();
  engine::Routine AllowHide();
  void OpenPad();
};

}  // namespace game
