// The remote-configuration, analytics and push-message stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StandInTest.h"
#include "platform/Answer.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/ServiceQueue.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CloudTest : public StandInTest {
 protected:
  // The fixed clock makes fetch times exact. The keys cover three cases: "a" has only a default,
  // "b" has a default and a remote value, and "log_event2" is remote only.
  CloudTest() {
    world().clock().Set(1'700'000'000);
    CloudServices::Current().SetDefaults({{"a", "1"}, {"b", "2"}});
    cloud().remoteValues = {{"b", "20"}, {"log_event2", "x"}};
  }
  // Runs a single frame, so it suits answers that come in the next one. An expiry of 0 gets past
  // the cache and forces a real fetch, whatever was fetched before.
  TaskResult FetchNow(double expiry = 300) {
    std::optional<TaskResult> got;
    CloudServices::Current().Fetch(expiry, [&](const TaskResult& r) { got = r; });
    Frames(1);
    EXPECT_TRUE(got);
    return got.value_or(TaskResult{});
  }
  // Returns false both when nothing new was activated and when no answer came within the frame.
  bool ActivateNow() {
    std::optional<bool> got;
    CloudServices::Current().Activate([&](bool r) { got = r; });
    Frames(1);
    return got.value_or(false);
  }
};

// Goes through success, cancel, failure and throttling in one world, so each step also shows what
// the one before left behind.
TEST_F(CloudTest, FetchStatusesFollowTheOutcome) {
  auto& c = CloudServices::Current();
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::NoFetchYet);

  // Pending while the answer is on its way.
  cloud().answers.fetch = Answer::Ok(AfterFrames(2));
  // No callback is passed. The outcome is read from Info() instead.
  c.Fetch(300, {});
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Pending);
  Frames(2);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'000);

  cloud().answers.fetch = Answer::Cancel();
  // Expiry 0 matters here: with 300, the success just before would still count as fresh.
  TaskResult cancelled = FetchNow(0);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.completed);
  // A cancelled fetch leaves the status of the last finished one in place.
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);

  cloud().answers.fetch = Answer::Fail("Backend said no");
  TaskResult failed = FetchNow(0);
  // A failure counts as completed, with its error text set. Only the cancelled fetch is not
  // completed.
  EXPECT_TRUE(failed.completed);
  EXPECT_EQ(failed.error, "Backend said no");
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(c.Info().lastFetchFailureReason, FetchFailureReason::Error);

  cloud().answers.fetch = Answer::Ok();
  // Throttling wins over the Ok answer set just above. It lasts until the clock time 1'700'000'000
  // + 60.
  cloud().ThrottleFetchesFor(60);
  EXPECT_TRUE(FetchNow(0).completed);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(c.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(c.Info().throttledEndTime, 1'700'000'060);

  // One second past the end of the throttling, so the same fetch now succeeds.
  world().clock().Set(1'700'000'061);
  FetchNow(0);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'061);
}

// Fetched values are held back until Activate, so a running session does not change its settings
// halfway.
TEST_F(CloudTest, FetchedValuesCountOnlyOnceActivated) {
  auto& c = CloudServices::Current();
  EXPECT_EQ(c.GetValue("b").value, "2");
  EXPECT_EQ(c.GetValue("b").source, ValueSource::Default);
  FetchNow();
  EXPECT_EQ(c.GetValue("b").value, "2");
  // The remote-only key is not listed either until activation.
  EXPECT_THAT(c.Keys(), ElementsAre("a", "b"));
  EXPECT_TRUE(ActivateNow());
  EXPECT_FALSE(ActivateNow());  // nothing new the second time
  EXPECT_EQ(c.GetValue("b").value, "20");
  EXPECT_EQ(c.GetValue("b").source, ValueSource::Remote);
  EXPECT_EQ(c.GetValue("a").source, ValueSource::Default);
  EXPECT_EQ(c.GetValue("log_event2").value, "x");
  // A key with neither a default nor a remote value is answered with the Static source, not with
  // an error.
  EXPECT_EQ(c.GetValue("nobody").source, ValueSource::Static);
  EXPECT_EQ(c.GetValue("nobody").value, "");
  EXPECT_THAT(c.Keys(), ElementsAre("a", "b", "log_event2"));
}

// The second fetch comes 100 s after the first, within the expiry of 300 s. It is answered from
// the cache: the new "21" is not picked up, there is nothing to activate and the fetch time stays.
TEST_F(CloudTest, AFetchWithinTheCacheExpiryKeepsTheCachedValues) {
  auto& c = CloudServices::Current();
  FetchNow(300);
  ActivateNow();
  cloud().remoteValues = {{"b", "21"}};
  world().clock().Set(1'700'000'100);
  FetchNow(300);
  EXPECT_FALSE(ActivateNow());
  EXPECT_EQ(c.GetValue("b").value, "20");
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'000);
  // Same clock time, but with expiry 0 the cached values are too old and "21" comes in.
  FetchNow(0);
  EXPECT_TRUE(ActivateNow());
  EXPECT_EQ(c.GetValue("b").value, "21");
  EXPECT_EQ(cloud().calls().Last("Fetch")->Arg("cacheExpirySeconds"), "0");
}

TEST_F(CloudTest, DependencyCheckAnswersAvailableOrUnavailable) {
  std::optional<DependencyStatus> got;
  CloudServices::Current().CheckDependencies([&](DependencyStatus s) { got = s; });
  Frames(1);
  EXPECT_EQ(got, DependencyStatus::Available);
  cloud().answers.dependencies = Answer::Fail();
  CloudServices::Current().CheckDependencies([&](DependencyStatus s) { got = s; });
  Frames(1);
  // Compared by number, so renumbering the enum would break this even if its names stayed.
  EXPECT_EQ(static_cast<int>(*got), 7);
}

// Events are kept in order, with their parameters. Setting a user property again replaces it, so
// three calls leave two properties and the last version wins.
TEST_F(CloudTest, AnalyticsKeepsEventsUserPropertiesAndUserId) {
  auto& c = CloudServices::Current();
  c.LogEvent("app_open");
  c.LogEvent("ad_impression", {{"currency", "USD"}, {"value", "0.01"}});
  c.SetUserProperty("first_version", "1.0.0");
  c.SetUserProperty("first_version", "1.0.1");
  c.SetUserProperty("allow_newspaper_test", "1");
  c.SetUserId("4711");
  EXPECT_EQ(c.Events(),
            (std::vector<LoggedEvent>{
                {"app_open", {}}, {"ad_impression", {{"currency", "USD"}, {"value", "0.01"}}}}));
  EXPECT_EQ(cloud().UserProperty("first_version"), "1.0.1");
  EXPECT_EQ(cloud().UserProperties().size(), 2u);
  EXPECT_EQ(cloud().UserId(), "4711");
}

// A new handler is sent the token even without a refresh, and removing a handler also stops a
// delivery that is already on its way.
TEST_F(CloudTest, PushTokenReachesHandlersOnRegistrationAndRefreshButNotRemovedOnes) {
  auto& c = CloudServices::Current();
  std::vector<std::string> first, second;
  HandlerId a = c.AddTokenReceived([&](const std::string& t) { first.push_back(t); });
  Frames(1);
  EXPECT_THAT(first, ElementsAre("stand-in-push-token-1"));
  c.AddTokenReceived([&](const std::string& t) { second.push_back(t); });
  cloud().RefreshToken("token-2");
  // Removed after the refresh but before the frame that delivers it, so the first handler never
  // sees "token-2".
  c.RemoveTokenReceived(a);
  Frames(1);
  EXPECT_THAT(first, ElementsAre("stand-in-push-token-1"));
  // The registration also brings "token-2", although it was made before the refresh: the token is
  // read when it is delivered, not when it is asked for.
  EXPECT_THAT(second, ElementsAre("token-2", "token-2"));  // registration, then refresh
  EXPECT_EQ(cloud().TokenHandlerCount(), 1u);

  // A handler removed before the token arrives gets nothing.
  std::vector<std::string> late;
  HandlerId l = c.AddTokenReceived([&](const std::string& t) { late.push_back(t); });
  c.RemoveTokenReceived(l);
  Frames(1);
  EXPECT_THAT(late, IsEmpty());

  // A new world drops the handlers and the token from above, so the failing answer applies to a
  // first registration.
  RestartWorld();
  cloud().answers.token = Answer::Fail();
  bool got = false;
  CloudServices::Current().AddTokenReceived([&](const std::string&) { got = true; });
  Frames(2);
  EXPECT_FALSE(got);
}

// A message that arrives while nobody listens is kept and delivered one frame after a handler is
// added.
TEST_F(CloudTest, MessagesWaitForAHandlerAndKeepTheirData) {
  PushMessage m;
  m.notification = PushNotification{"Hello", "World"};
  m.data = {{"type", "arena"}};
  cloud().DeliverMessage(m);
  Frames(2);
  std::vector<PushMessage> got;
  HandlerId h = CloudServices::Current().AddMessageReceived(
      [&](const PushMessage& msg) { got.push_back(msg); });
  EXPECT_THAT(got, IsEmpty());
  Frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].notification->title, "Hello");
  EXPECT_EQ(got[0].data[0].second, "arena");

  // The handler is removed before the frame that would deliver this message, so the count stays at
  // one.
  cloud().DeliverMessage(PushMessage{});
  CloudServices::Current().RemoveMessageReceived(h);
  Frames(1);
  EXPECT_EQ(got.size(), 1u);
}

// The topic list changes only when the answer is a success.
TEST_F(CloudTest, TopicsAndInstanceId) {
  auto& c = CloudServices::Current();
  c.SubscribeTopic("news_en");
  c.SubscribeTopic("news_sv");
  Frames(1);
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_en", "news_sv"));
  c.UnsubscribeTopic("news_en");
  Frames(1);
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_sv"));

  cloud().answers.topic = Answer::Fail("offline");
  std::optional<TaskResult> got;
  // The failed subscription reports its error to the callback and leaves the list as it was.
  c.SubscribeTopic("news_de", [&](const TaskResult& r) { got = r; });
  Frames(1);
  EXPECT_TRUE(got->faulted);
  EXPECT_EQ(got->error, "offline");
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_sv"));

  std::string id;
  c.GetInstanceId([&](const std::string& s) { id = s; });
  Frames(1);
  EXPECT_EQ(id, cloud().instanceId);
}

}  // namespace
