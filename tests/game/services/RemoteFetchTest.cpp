// The service side of the remote settings: the dependency check, fetch and
// activation with its statuses feeding the table, the A/B and prediction
// events, and push registration with the token report and incoming messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Player.h"
#include "game/services/FirebaseManager.h"
#include "game/services/ReceivedNotificationScript.h"
#include "platform/CloudServicesStandIn.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using game::FirebaseManager;
using platform::CloudServicesStandIn;

namespace {

class RemoteFetchTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Prepare();
  }

  // Kept apart from SetUp so that a test can repeat it after RestartWorld. The language decides
  // the news topic: "en" leads to "news_en".
  void Prepare() {
    EXPECT_FALSE(GiveDevice().empty());
    game::Player::Data().language = "en";
  }

  // Looked up on each call instead of being held, so it stays right after RestartWorld.
  CloudServicesStandIn& Client() { return CloudServicesStandIn::Current(); }

  std::string Value(const std::string& key) {
    auto& table = FirebaseManager::RemoteConfig();
    if (!table || !table->count(key)) return "<none>";
    return table->at(key);
  }

  int Analytics(const std::string& name) {
    int n = 0;
    for (const auto& e : Client().Events()) n += e.name == name;
    return n;
  }

  // Starts the manager and lets the check, fetch and activation answer.
  FirebaseManager* StartAndSettle(bool firstLaunch = false) {
    // The check, the fetch and the activation follow one another, so several frames are needed
    // before the table can be read.
    FirebaseManager* m = FirebaseManager::Init(firstLaunch);
    Frames(10);
    return m;
  }
};

// The first half is a first launch with most values sent by the service. The second half is a
// later launch in a restarted world, where the events that go out once must stay silent.
TEST_F(RemoteFetchTest, AFetchFillsTheTableAndSendsItsEventsWithTheirOnceGuards) {
  const std::string ab =
      R"({"event_name":"ab_newspaper","parameters":[{"key":"group","value":"b"}]})";
  // The values differ from the defaults where the effect is checked: start_energy goes from 40 to
  // 55, and the city diploma from 1 to 0.
  Client().remoteValues = {{"predicted_churn", "1"},
                           {"city_diploma_available", "0"},
                           {"job_search_type", "newspaper"},
                           {"log_event2", ab},
                           {"start_energy", "55"}};
  StartAndSettle(true);
  EXPECT_TRUE(world().log().Contains("Received remote parameters."));
  EXPECT_TRUE(world().log().Contains("Remote data loaded and ready (last fetch time"));
  EXPECT_EQ(Value("log_event2"), ab);  // a key without a default is added
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("start_energy"), 55);
  EXPECT_TRUE(FirebaseManager::WillChurn());
  EXPECT_EQ(Value("timeline_enabled"), "1");  // defaults the service kept
  // The fallback of 1 is the opposite of the expected 0, so a pref that was not written would fail
  // here.
  EXPECT_EQ(PlayerPrefs::GetInt("CITY_DIPLOMA_UNLOCKED", 1), 0);
  EXPECT_EQ(Analytics("predicted_churn"), 1);
  EXPECT_EQ(Analytics("newspaper_enabled"), 1);
  EXPECT_EQ(Analytics("extra_missions_available"), 1);
  EXPECT_EQ(Analytics("city_diploma_available"), 0);
  EXPECT_EQ(Analytics("app_open"), 1);
  EXPECT_EQ(Client().UserProperty("first_version"), world().device().appVersion);
  EXPECT_EQ(Client().UserProperty("allow_newspaper_test"), "1");
  const auto* fetch = Client().calls().Last("Fetch");
  // Last gives null when there was no such call, so this must stop the test before the argument is
  // read.
  ASSERT_NE(fetch, nullptr);
  // The argument is kept as text. Parsing it makes "300" and "300.0" equal.
  EXPECT_EQ(std::stod(fetch->Arg("cacheExpirySeconds")), 300);
  EXPECT_EQ(Client().Defaults().front().first, "predicted_churn");

  // A later run: the churn prediction is sent again, the once-events not.
  RestartWorld();
  Prepare();
  Client().remoteValues = {{"predicted_churn", "1"}, {"job_search_type", "newspaper"}};
  StartAndSettle(false);
  // Exactly one again, not two, because the client's event list starts over with the restarted
  // world.
  EXPECT_EQ(Analytics("predicted_churn"), 1);
  EXPECT_EQ(Analytics("newspaper_enabled"), 0);
  EXPECT_EQ(Client().UserProperty("first_version"), "");
  // The service sent nothing for the diploma this time, so the unlock is back at 1. The fallback
  // of 0 shows that the value is really stored.
  EXPECT_EQ(PlayerPrefs::GetInt("CITY_DIPLOMA_UNLOCKED", 0), 1);
}

// In each row the service offers "1" for predicted_churn while the default is "0", so finding "0"
// afterwards proves that nothing was applied.
TEST_F(RemoteFetchTest, AFetchThatDoesNotSucceedLeavesTheTableAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(CloudServicesStandIn&)> arrange;
    LogLevel level;
    const char* log;
  };
  // The unavailable service must stay the last row: the checks after the loop look at the world
  // that row leaves behind.
  std::vector<Case> cases = {
      {"failed", [](auto& c) { c.answers.fetch = platform::Answer::Fail("boom"); },
       LogLevel::Warning, "Fetch failed for unknown reason"},
      {"throttled", [](auto& c) { c.ThrottleFetchesFor(3600); }, LogLevel::Warning,
       "Fetch throttled until "},
      {"cancelled", [](auto& c) { c.answers.fetch = platform::Answer::Cancel(); }, LogLevel::Info,
       "Remote values fetch was cancelled."},
      {"service unavailable", [](auto& c) { c.answers.dependencies = platform::Answer::Fail(); },
       LogLevel::Error, "dependency status 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Prepare();
    Client().remoteValues = {{"predicted_churn", "1"}};
    // Has to come after the restart, which would discard the arranged answer, and before the
    // manager starts.
    c.arrange(Client());
    FirebaseManager* m = StartAndSettle();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(world().log().Contains(c.level, c.log));
    EXPECT_EQ(Value("predicted_churn"), "0");
    EXPECT_EQ(Analytics("predicted_churn"), 0);
  }
  EXPECT_EQ(Client().calls().Count("Fetch"), 0u);  // unavailable: nothing fetched
  EXPECT_EQ(FirebaseManager::Instance()->dependencyStatus, platform::DependencyStatus::Unavailable);
}

TEST_F(RemoteFetchTest, AManagerMadeByALookupFetchesOnlyOnceStartUpAsksAndThenOnce) {
  Client().remoteValues = {{"predicted_churn", "1"}};
  // Makes the manager without the start-up call: the defaults are readable, but not even the
  // dependency check is asked for.
  FirebaseManager::EnsureCreated();
  Frames(10);
  EXPECT_EQ(Client().calls().Count("CheckDependencies"), 0u);
  EXPECT_EQ(Value("predicted_churn"), "0");
  StartAndSettle();
  // Asking again after the first start must not bring a second fetch.
  StartAndSettle();
  EXPECT_EQ(Value("predicted_churn"), "1");
  EXPECT_EQ(Client().calls().Count("Fetch"), 1u);
}

TEST_F(RemoteFetchTest, RegisteredTokensAreSavedAndMessagesShowAsBanners) {
  FirebaseManager* m = StartAndSettle();
  m->Register();
  // A second Register must not add a second pair of handlers, or each message would be handled
  // twice.
  m->Register();
  EXPECT_EQ(Client().TokenHandlerCount(), 1u);
  EXPECT_EQ(Client().MessageHandlerCount(), 1u);
  // The backend keeps the token; no record shows its value.
  ASSERT_TRUE(
      RunUntil([this] { return !server().Db().Query("SELECT 1 FROM push_tokens").empty(); }, 30));
  // The token has gone through the script into the database by now, so it is compared with the
  // client's own token.
  EXPECT_EQ(server().Db().Query("SELECT token FROM push_tokens").at(0)["token"], Client().token);
  ASSERT_TRUE(RunUntil([this] { return !Client().Topics().empty(); }, 5));
  EXPECT_EQ(Client().Topics(), std::vector<std::string>{"news_en"});

  platform::PushMessage noBody;
  // Without a notification part there is no banner record to build. Sending this one first shows
  // that the next message still gets through.
  Client().DeliverMessage(noBody);
  platform::PushMessage m1;
  m1.notification = platform::PushNotification{"Hello <b>", "World"};
  Client().DeliverMessage(m1);
  ASSERT_TRUE(RunUntil(
      [] { return engine::FindObjectOfType<game::ReceivedNotificationScript>() != nullptr; }, 5));
  EXPECT_EQ(engine::FindObjectOfType<game::ReceivedNotificationScript>()->notification->Title,
            "Hello b");

  m->Unregister();
  // The handlers are gone as soon as Unregister returns. The backend call and the topic removal
  // take longer and are waited for below.
  EXPECT_EQ(Client().TokenHandlerCount(), 0u);
  EXPECT_EQ(Client().MessageHandlerCount(), 0u);
  ASSERT_TRUE(RunUntil([this] { return !Calls("unregister_firebase_token.php").empty(); }, 30));
  ASSERT_TRUE(RunUntil([this] { return Client().Topics().empty(); }, 30));
}

TEST_F(RemoteFetchTest, ARefusedTokenReportIsLoggedAndTheGameGoesOn) {
  // The reply is well-formed JSON that says no. The second handler below answers with text that is
  // not JSON, and both must end in the same warning.
  server().Handle("save_firebase_token.php", [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":false,"code":5})", "application/json");
  });
  FirebaseManager* m = StartAndSettle();
  m->Register();
  ASSERT_TRUE(RunUntil(
      [this] { return world().log().Contains(LogLevel::Warning, "The push token was not saved"); },
      30));
  server().Handle("save_firebase_token.php", [](const backend::ScriptCall&) {
    return backend::Reply::Text("{not json", "application/json");
  });
  // Without this the first warning would still be in the log and end the next wait at once.
  world().log().Clear();
  // A refreshed token reaches the handler that Register added, which starts a new report without a
  // new registration.
  Client().RefreshToken("stand-in-push-token-2");
  ASSERT_TRUE(RunUntil(
      [this] { return world().log().Contains(LogLevel::Warning, "The push token was not saved"); },
      30));
  EXPECT_EQ(FirebaseManager::Instance(), m);
}

TEST_F(RemoteFetchTest, ADestroyedManagerTakesNoMoreMessages) {
  FirebaseManager* m = StartAndSettle();
  m->Register();
  // Unregister is not called on purpose: destruction alone has to remove the handlers, which would
  // otherwise lead to a manager that is gone.
  engine::Destroy(m->gameObject());
  Frames(2);
  EXPECT_EQ(Client().TokenHandlerCount(), 0u);
  EXPECT_EQ(Client().MessageHandlerCount(), 0u);
}

}  // namespace
