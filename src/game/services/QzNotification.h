#pragma once
// A message to show as an in-app banner, built from a push message.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/CloudServices.h"

namespace game {

enum class QzNotificationType { Notification = 0, Chat = 1, Arena = 2, Guitar = 3, Travel = 4 };

struct QzNotification {
  static constexpr const char* kSeenScript = "seen_notification.php";
  // What a tap on a banner made from a push message does: nothing the route
  // grammar knows.
  static constexpr const char* kPushRoute = "PUSH_NOTIFICATION";
  static constexpr int kPushShowSeconds = 4;

  int64_t Id = 0;  // the backend's id; 0 for push messages
  QzNotificationType Type = QzNotificationType::Notification;
  bool AutoHide = false;
  int ShowTime = 0;  // seconds
  std::string Route;
  std::string Title;
  std::string Message;

  // None without a message or without its title-and-body part. Characters
  // a banner doesn't show are taken out of the title and the body.
  static std::optional<QzNotification> Build(const platform::PushMessage* message);
  // Only letters (with å, ä, ö), digits, space to ":", ";", "?" and "_".
  static std::string Clean(const std::string& text);

  // Tells the backend the player has seen it; the reply is ignored.
  void Seen() const;
};

}  // namespace game
