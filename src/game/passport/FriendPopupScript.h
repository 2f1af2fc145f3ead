#pragma once
// The friend popup: a friend's passport page. Other screens open it for a
// friend through Show.
#include <string>

#include "engine/Transform.h"

namespace game {

class FriendPopupScript {
 public:
  static constexpr const char* kPopupScene = "FriendPopupScene";
  // The parameter the popup reads its friend from.
  static constexpr const char* kFriendIdKey = "friend_id";

  // Puts the friend for the popup and opens it growing from startPosition.
  static void Show(const std::string& friendId, engine::Vector3 startPosition);
};

}  // namespace game
