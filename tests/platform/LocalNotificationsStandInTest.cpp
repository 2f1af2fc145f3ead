// The local-notifications stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StandInTest.h"
#include "engine/Debug.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;

namespace {

// No frame runs in this test. Moving the world clock is enough, and the next query sorts pending
// notifications from fired ones.
TEST_F(StandInTest, LocalNotificationsScheduleCancelAndFire) {
  world().clock().Set(1'000'000);
  auto& n = LocalNotifications::Current();
  auto& standIn = LocalNotificationsStandIn::Current();
  // The channel does not exist yet, so the call returns -1 and logs a warning instead of
  // scheduling.
  EXPECT_EQ(n.Schedule({"Trekvale", "early", 1'000'100, NotificationStyle::BigText},
                       "trekvale_notifications"),
            -1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "unknown channel"));

  NotificationChannel ch;
  ch.id = "trekvale_notifications";
  ch.name = "Trekvale Notifications";
  n.RegisterChannel(ch);
  ch.description = "Game notifications";
  // A second registration under the same id updates the existing channel, so the size stays 1 and
  // the new description shows.
  n.RegisterChannel(ch);
  ASSERT_EQ(standIn.Channels().size(), 1u);
  EXPECT_EQ(standIn.Channels()[0].description, "Game notifications");

  // Scheduled out of time order (+200, +50, +300 seconds), so "soon" at index 0 shows that the
  // list is sorted by due time.
  int later = n.Schedule({"Trekvale", "later", 1'000'200, NotificationStyle::BigText}, ch.id);
  int soon = n.Schedule({"Trekvale", "soon", 1'000'050, NotificationStyle::BigText}, ch.id);
  int third = n.Schedule({"Trekvale", "third", 1'000'300, NotificationStyle::BigText}, ch.id);
  EXPECT_NE(later, soon);
  EXPECT_GT(soon, 0);
  auto scheduled = n.Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[0].notification.text, "soon");
  EXPECT_EQ(scheduled[0].channelId, ch.id);

  n.Cancel(third);
  n.Cancel(12345);  // unknown ids change nothing
  EXPECT_EQ(n.Scheduled().size(), 2u);

  // 1'000'060 lies past "soon" (1'000'050) but before "later" (1'000'200), so one has fired and
  // one is left.
  world().clock().Set(1'000'060);
  scheduled = n.Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, later);
  ASSERT_EQ(standIn.Fired().size(), 1u);
  EXPECT_EQ(standIn.Fired()[0].id, soon);

  n.CancelAll();
  EXPECT_TRUE(n.Scheduled().empty());
  // The refused Schedule and the Cancel of an unknown id are recorded too.
  EXPECT_THAT(standIn.calls().Names(),
              ElementsAre("Schedule", "RegisterChannel", "RegisterChannel", "Schedule", "Schedule",
                          "Schedule", "Cancel", "Cancel", "CancelAll"));
}

}  // namespace
