#pragma once
// The chat with one player. Until the chat itself is built it shows whom it
// is with and closes.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class ChatPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ChatPopup";
  static constexpr const char* kFriendUserIdKey = "friend_user_id";
  static constexpr const char* kTitleTerm = "Chat/CHAT_TITLE";
  static constexpr const char* kWithTerm = "Chat/CHAT_WITH_PLAYER";
  static constexpr const char* kCloseTerm = "Chat/CHAT_CLOSE";

  static void ShowChat(int64_t userId);
  static void BuildScene();

  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> WithText;
  void Awake() override;
};

}  // namespace game
