#pragma once
// The city menu's invite entry: it opens the invite popup and shows its
// look once it starts; its menu item waits for the city's invite key.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class InviteFriendsCityMenuItem : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "InviteFriendsButton";
  static constexpr const char* kPopupName = "InviteFriendsPopup";
  static constexpr const char* kMenuPref = "MENU_INVITE_FRIENDS";

  engine::Ref<engine::GameObject> ObjectToActivate;

  void Start() override;
};

}  // namespace game
