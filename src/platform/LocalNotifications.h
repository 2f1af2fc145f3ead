#pragma once
// The phone's local notifications: channels, and notifications scheduled
// for a time of the local wall clock, cancelled by the id the platform gave.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class NotificationImportance { None, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };
enum class NotificationStyle { None, BigText };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct LocalNotification {
  std::string title;
  std::string text;
  int64_t fireTime = 0;  // seconds of the local wall clock since 1970
  NotificationStyle style = NotificationStyle::None;
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  static LocalNotifications& Current();

  // Registering a channel again replaces it.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The id of the new notification, or -1 when the channel is unknown.
  virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // Those not yet fired nor cancelled, by fire time.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace platform
