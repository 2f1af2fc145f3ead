#pragma once
// The try-again popup of a lost mini game; for now the continue a video
// pays.
#include "engine/Behaviour.h"

namespace game {

class TryAgainScript : public engine::Behaviour {
 public:
  // The open screen, or null.
  static TryAgainScript* instance();
  static constexpr const char* kWatchedAdContinue = "watched_ad_continue";

  void Awake() override;
  // Tells the ended game to continue and closes the popup.
  void WatchedAd();
};

}  // namespace game
