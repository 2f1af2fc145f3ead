#pragma once
// A social-network friend as the friends lists show one.
#include <string>

namespace game {

struct FacebookFriend {
  std::string FacebookId;
  std::string InviteableId;  // the invite token of a friend who can be invited
  std::string Name;
  bool ImageIsSilhouette = false;
  std::string ImageUrl;

  // One line naming every field, for the log.
  std::string ToString() const {
    return "[FacebookFriend FacebookId = " + FacebookId + ", InviteableId = " + InviteableId +
           ", Name = " + Name + ", ImageIsSilhouette = " + (ImageIsSilhouette ? "True" : "False") +
           ", ImageUrl = " + ImageUrl + "]";
  }
};

}  // namespace game
