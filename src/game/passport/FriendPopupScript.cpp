#include "game/passport/FriendPopupScript.h"

#include "game/common/ParameterPassing.h"
#include "game/ui/PopupsManager.h"

namespace game {

void FriendPopupScript::Show(const std::string& friendId, engine::Vector3 startPosition) {
  ParameterPassing::PutParameter(kFriendIdKey, friendId);
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kPopupScene, startPosition);
}

}  // namespace game
