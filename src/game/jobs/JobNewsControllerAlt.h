#pragma once
// The older newspaper's in-scene twin: one instance for the whole run that
// opens its page on the key Y and closes it on H, with its own ads and roll.
#include "game/jobs/JobNewsController.h"

namespace game {

class JobNewsControllerAlt : public JobNewsController {
 public:
  static constexpr const char* kObjectName = "JobNewsControllerAlt";
  static constexpr double kCloseSeconds = 1;

  // The live twin, or null.
  static JobNewsControllerAlt* instance();
  // Its own hand-over flag; opens nothing.
  static bool& OpenedInTouristCenter();
  static void ShowPopupInsideTouristCenter() { OpenedInTouristCenter() = true; }

  void Awake() override;
  void Start() override {}
  void Update() override;
  void OnDestroy() override;

  void OpenNewsPaper();
  void CloseNewsPaper();
  // Its close button: blocked for a while after the start and after each tap.
  void CloseButtonClicked();

  // The twin with its page; a second one destroys itself on waking.
  static JobNewsControllerAlt* Build();

 private:
  engine::Routine CloseLater();
  double blockedUntil_ = 0;
};

}  // namespace game
