#pragma once
// The social pinpoint above one walker: it opens the social popup, and
// wears an exclamation mark until the player has seen that popup in this
// version of the app.
#include "engine/GameObject.h"
#include "game/city/WalkingPersonPinpointBase.h"
#include "game/ui/NotEnoughPopup.h"

namespace game {

class WalkingPersonSocialPinpointScript : public WalkingPersonPinpointBase {
 public:
  static constexpr const char* kSocialPopup = NotEnoughPopup::kSocialPopup;
  // Followed by the app's version; 0 or missing: not seen yet.
  static constexpr const char* kSeenSocialPopupPref = "SeenSocialPopup";

  engine::Ref<engine::GameObject> SocialExclamationMark;

  void Start() override;

 protected:
  void Click() override;
};

}  // namespace game
