/*
 * Keeps channels and scheduled notifications in memory as state of the current world, and records
 * each game call before acting on it. Nothing runs when a fire time is reached: Scheduled and
 * Fired split one pending list by comparing each fire time with the wall clock at the moment of
 * the query. A channel has to be registered before Schedule accepts a notification for it.
 */
#include "platform/LocalNotificationsStandIn.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/World.h"

namespace platform {

namespace {

constexpr const char* kUnknownChannel = "A notification for an unknown channel was not scheduled: ";

int64_t LocalNow() { return engine::World::Current().clock().LocalUnixNow(); }

std::vector<ScheduledNotification> ByTime(std::vector<ScheduledNotification> list) {
  // Stable, so notifications with equal fire times stay in the order they were scheduled.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  return list;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() { return LocalNotificationsStandIn::Current(); }

LocalNotificationsStandIn& LocalNotificationsStandIn::Current() {
  return engine::World::Current().State<LocalNotificationsStandIn>();
}

void LocalNotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
  calls_.Record("RegisterChannel", {{"id", channel.id}, {"name", channel.name}});
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const auto& c) { return c.id == channel.id; });
  if (it == channels_.end())
    channels_.push_back(channel);
  else
    *it = channel;
}

int LocalNotificationsStandIn::Schedule(const LocalNotification& n, const std::string& channelId) {
  calls_.Record("Schedule", {{"channel", channelId},
                             {"title", n.title},
                             {"text", n.text},
                             {"fireTime", std::to_string(n.fireTime)}});
  bool known = std::any_of(channels_.begin(), channels_.end(),
                           [&](const auto& c) { return c.id == channelId; });
  // A refused call is in the log by now but uses up no id.
  if (!known) {
    engine::Debug::LogWarning(kUnknownChannel + channelId);
    return -1;
  }
  int id = nextId_++;
  pending_.push_back({id, channelId, n});
  return id;
}

void LocalNotificationsStandIn::Cancel(int id) {
  calls_.Record("Cancel", {{"id", std::to_string(id)}});
  // An unknown id matches nothing. A fired notification is still in this list, so cancelling it
  // takes it out of Fired as well.
  std::erase_if(pending_, [id](const auto& s) { return s.id == id; });
}

void LocalNotificationsStandIn::CancelAll() {
  calls_.Record("CancelAll");
  pending_.clear();
}

std::vector<ScheduledNotification> LocalNotificationsStandIn::Scheduled() const {
  const int64_t now = LocalNow();
  std::vector<ScheduledNotification> out;
  // Strictly later than now, while Fired uses <=: a notification for second 100 changes lists when
  // the clock reads 100.
  for (const auto& s : pending_)
    if (s.notification.fireTime > now) out.push_back(s);
  return ByTime(std::move(out));
}

std::vector<ScheduledNotification> LocalNotificationsStandIn::Fired() const {
  const int64_t now = LocalNow();
  std::vector<ScheduledNotification> out;
  for (const auto& s : pending_)
    if (s.notification.fireTime <= now) out.push_back(s);
  return ByTime(std::move(out));
}

}  // namespace platform
