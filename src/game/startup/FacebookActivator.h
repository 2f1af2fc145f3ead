#pragma once
// Sends the social network its app-activation event once start-up has the
// player's consent, and again on every resume from the background after the
// first two seconds. The first activator lives on across scenes; a later
// one removes itself.
#include "engine/Behaviour.h"

namespace game {

class FacebookActivator : public engine::Behaviour {
 public:
  static constexpr float kResumeDelaySeconds = 2;

  // The active activator, or null.
  static FacebookActivator* Instance();

  bool allowResume = false;
  bool activated = false;

  // Start-up calls it once the player has consented.
  void Activate();
  // Nothing to reset on this platform.
  void ResetAppBadgeIcon() {}

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine AllowResumeLater();
};

}  // namespace game
