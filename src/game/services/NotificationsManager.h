#pragma once
// The one keeper of in-game notifications, alive for the whole run, and the
// route grammar that a tapped banner follows.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class NotificationsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "NotificationsManager";
  // Route heads; fields are separated by ";".
  static constexpr const char* kExternalRoute = "EXT";
  static constexpr const char* kOpenSceneRoute = "OPEN_SCENE";
  static constexpr const char* kOpenAbPopupRoute = "OPEN_AB_POPUP_SCENE";
  static constexpr const char* kOpenPopupRoute = "OPEN_POPUP_SCENE";

  static NotificationsManager* Instance();
  // Makes the manager when there is none; otherwise refreshes it when asked.
  static void Init(bool refreshIfInstanceExists = false);
  // Reloads stored in-game notifications; there is no such list yet.
  void Refresh();
  // Performs the route; false when it isn't one the game follows. Links
  // must be http or https addresses, and scenes ones the game has.
  static bool HandleRoute(const std::string& route);

  void Awake() override;
};

}  // namespace game
