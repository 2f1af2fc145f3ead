#pragma once
// Shares a link to the game on the social network from a result popup; a
// button set to reward gives one ticket for its first successful share.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class PostJobFacebookShareButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kOnlyShowTickets = "only_show_tickets";
  static constexpr const char* kFakeClick = "fakeClick";
  static constexpr float kDimAlpha = 0.2f;
  static constexpr float kFadeSeconds = 0.4f;

  // The link to share; the product's web site unless set otherwise.
  std::string Url;
  bool RewardTickets = false;
  bool rewarded = false;

  void Awake() override;
  void OnEnable() override;
  // Brightens the button and lets it be tapped.
  void ActivateButton();
  void Clicked();

 private:
  void Shared(bool ok);
};

}  // namespace game
