#pragma once
// Local notifications kept in memory against the world's wall clock, with
// the record of every call. A notification counts as fired once the wall
// clock reaches its time.
#include <vector>

#include "platform/CallLog.h"
#include "platform/LocalNotifications.h"

namespace platform {

class LocalNotificationsStandIn final : public LocalNotifications {
 public:
  static LocalNotificationsStandIn& Current();

  const CallLog& calls() const { return calls_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // Those whose time has come, by fire time.
  std::vector<ScheduledNotification> Fired() const;

  // The game's side.
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification, const std::string& channelId) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override;

 private:
  CallLog calls_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  int nextId_ = 1;
};

}  // namespace platform
