// The app-wide helper against the loopback backend and the recording
// stand-ins: keyed reminders and the notification switch, the activity
// report with its daily-reward hand-off and the taps it blocks, the
// attribution referrer, templates from bundles and image downloads.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/tutorial/TutorialCharacterScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "platform/LocalNotificationsStandIn.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// The script names serve twice: to give the loopback server a reply for that script, and to count
// or match the posts it received.
constexpr const char* kActivity = "activity.php";
constexpr const char* kReferrer = "track_referrer.php";
// 7 March 2024, 09:40 local time.
constexpr int64_t kUtcNow = 1709804400;
// With no offset the local clock reads the same as UTC, so kUtcNow falls in hour 9 of 7 March 2024
// and the hour stamps below can be written out by hand.
constexpr int kUtcOffset = 0;

// Fixture for the helper tests. It fixes the clock before each test, because both the fire times
// of reminders and the hour stamp of the activity report are worked out from it.
class AppHelperTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, since the next line already works on the world's clock.
    GameTest::SetUp();
    world().clock().Set(kUtcNow, kUtcOffset);
  }

  static const platform::LocalNotificationsStandIn& Notifications() {
    return platform::LocalNotificationsStandIn::Current();
  }

  // A device with a registered account on the backend, as start-up leaves it.
  void RegisterPlayer() {
    // A failed ASSERT leaves only this function, not the test that called it, so a test may go on
    // with an unregistered device after the failure has been recorded.
    ASSERT_FALSE(GiveDevice("helper-test-device").empty());
    bool answered = false;
    // The callback writes to a local by reference, so the function has to stay here, running
    // frames, until the reply has come in.
    WwwManager::DoPost(WwwManager::API_URL() + "login_quickstart.php",
                       FormFields{{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}},
                       [&](const std::optional<std::string>& r) {
                         // Set before the body is looked at, so a dropped or unreadable reply also
                         // ends the wait. In that case no session is stored.
                         answered = true;
                         // The login hands out the device's next secret.
                         if (auto j = r ? JsonReader::ParseObject(*r) : std::nullopt)
                           WwwManager::StoreSession(*j);
                       });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 30));
  }

  // A helper whose report will be sent: the city has enabled its features.
  TrekvaleManager* ReadyHelper() {
    // Without this switch (or BLOCK_INTRO_TUTORIAL) LogActivity posts nothing, as
    // ReportWaitsForTheCityAndForClosedPopups shows, so it has to be set before the report is
    // asked for.
    PlayerPrefs::SetInt("ALLOW_DAILY_REWARDS", 1);
    TrekvaleManager::Init();
    // Instance() gives null until Init() has run, so the order of these two calls matters.
    return TrekvaleManager::Instance();
  }

  // The "daily_rewards" events the social network heard, with their "day".
  static std::vector<std::string> RewardDays() {
    // Picks the days out of the recorded calls in the order they were made. An empty list means
    // that no reward day was reported, and a repeated event would show as a second entry.
    std::vector<std::string> out;
    for (const auto& c : platform::SocialNetworkStandIn::Current().calls().Named("LogAppEvent"))
      if (c.Arg("name") == "daily_rewards") out.push_back(c.Arg("day"));
    return out;
  }

  // Waits for the posts in flight and then runs one more frame for whatever follows a reply. With
  // no post pending it returns after that single frame, so it also suits the cases that expect no
  // post.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
    Frames(1);
  }
};

// ---- Keyed local notifications ----

TEST_F(AppHelperTest, FreshInstallTurnsNotificationsOnAndRegistersTheChannelOnce) {
  // This check has to come first: reading the setting on the next line is what stores the default
  // of 1.
  EXPECT_FALSE(PlayerPrefs::HasKey("NotificationSetting"));
  EXPECT_EQ(TrekvaleManager::GetNotificationSetting(), 1);
  // The fallback of -1 tells a stored 1 from a key that is still missing.
  EXPECT_EQ(PlayerPrefs::GetInt("NotificationSetting", -1), 1);

  // Start-up, a cancel and a schedule are run in turn, and together they may register the channel
  // only once.
  TrekvaleManager::Init();
  TrekvaleManager::CancelPush("PIGGY_EXPIRES");
  TrekvaleManager::SchedulePush("PIGGY_EXPIRES", "m", DateTime::Now().AddDays(1));
  ASSERT_EQ(Notifications().Channels().size(), 1u);
  EXPECT_EQ(Notifications().calls().Count("RegisterChannel"), 1u);
  const auto& channel = Notifications().Channels()[0];
  EXPECT_EQ(channel.id, "trekvale_notifications");
  EXPECT_EQ(channel.name, "Trekvale Notifications");
  EXPECT_EQ(channel.description, "Game notifications");
}

// Scheduling under a key that already has a pending reminder must replace it, so a player who
// comes back daily never reaches the older one.
TEST_F(AppHelperTest, EveryStartPushesTheThreeRemindersForward) {
  const struct {
    const char* key;
    double days;
  } reminders[] = {
      {"PUSH_REMINDER_TO_PLAY1", 1}, {"PUSH_REMINDER_TO_PLAY2", 2}, {"PUSH_REMINDER_TO_PLAY3", 3}};
  // Now() is read inside the lambda, so the second round counts its days from the later clock.
  auto scheduleAll = [&] {
    for (const auto& r : reminders)
      TrekvaleManager::SchedulePush(r.key, std::string("⏰ ") + r.key,
                                    DateTime::Now().AddDays(r.days));
  };
  scheduleAll();
  // A day later the game starts again.
  world().clock().Set(kUtcNow + 86400, kUtcOffset);
  scheduleAll();

  // Two rounds of three reminders were scheduled. If the first round were not replaced, six would
  // be pending here.
  const auto pending = Notifications().Scheduled();
  ASSERT_EQ(pending.size(), 3u) << "each key keeps one pending reminder";
  // The entries are matched by index, which relies on Scheduled() listing them in the order of the
  // table. That is also the order of their fire times.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(reminders[i].key);
    EXPECT_EQ(pending[i].notification.title, "Trekvale");
    EXPECT_EQ(pending[i].notification.text, std::string("⏰ ") + reminders[i].key);
    EXPECT_EQ(pending[i].notification.style, platform::NotificationStyle::BigText);
    EXPECT_EQ(pending[i].channelId, "trekvale_notifications");
    // Fire times are Unix seconds counted from the second start. The first reminder is due at
    // kUtcNow + 86400 + 86400, two days after the first start and one day after the second.
    EXPECT_EQ(pending[i].notification.fireTime,
              kUtcNow + 86400 + static_cast<int64_t>(reminders[i].days * 86400));
    // The preference keeps the id of the pending notification under the reminder's own key, so it
    // must hold the id of the replacement and not that of the first round.
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("ANDROID_PUSH_") + reminders[i].key), pending[i].id);
  }
}

TEST_F(AppHelperTest, SwitchingNotificationsOffCancelsAllAndSchedulesNothingMore) {
  TrekvaleManager::SchedulePush("CHEST_AVAILABLE", "first", DateTime::Now().AddDays(1));
  // Switching off does two things at once: it clears what is pending and it writes 0 to
  // ACCEPTED_PUSH.
  TrekvaleManager::SetNotificationSetting(0);
  EXPECT_TRUE(Notifications().Scheduled().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("ACCEPTED_PUSH", -1), 0);

  // With the switch off the call is dropped, so the list stays empty even though the key has no
  // pending reminder.
  TrekvaleManager::SchedulePush("CHEST_AVAILABLE", "second", DateTime::Now().AddDays(2));
  EXPECT_TRUE(Notifications().Scheduled().empty());

  // Off without a cancel (the stored switch alone): an earlier one stays.
  TrekvaleManager::SetNotificationSetting(1);
  EXPECT_EQ(PlayerPrefs::GetInt("ACCEPTED_PUSH", -1), 1);
  TrekvaleManager::SchedulePush("CHEST_AVAILABLE", "third", DateTime::Now().AddDays(3));
  // Writing the preference directly goes round SetNotificationSetting, so its cancelling does not
  // happen.
  PlayerPrefs::SetInt("NotificationSetting", 0);
  TrekvaleManager::SchedulePush("CHEST_AVAILABLE", "fourth", DateTime::Now().AddDays(4));
  const auto pending = Notifications().Scheduled();
  // That "third" is still pending shows that the switch is tested before the key's earlier
  // reminder is cancelled. In the other order the list would be empty here.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.text, "third");
}

TEST_F(AppHelperTest, CancellingAKeyCancelsOnlyItsOwnAndAnUnknownKeyNothing) {
  TrekvaleManager::SchedulePush("TICKET_READY_PUSH", "ticket", DateTime::Now().AddDays(1));
  TrekvaleManager::SchedulePush("GOLDEN_JOB_AVALIABLE", "job", DateTime::Now().AddDays(1));

  // This key was never scheduled and so has no stored id. The call must neither reach the
  // notification service nor leave a preference behind.
  TrekvaleManager::CancelPush("PASS_NEW_SEASON");
  EXPECT_FALSE(PlayerPrefs::HasKey("ANDROID_PUSH_PASS_NEW_SEASON"));
  // Counted before the next CancelPush, which makes a real cancel and would raise the number.
  EXPECT_EQ(Notifications().calls().Count("Cancel"), 0u);
  EXPECT_EQ(Notifications().Scheduled().size(), 2u);

  // A real cancel also deletes the stored id, so the key is back in the state of one that was
  // never scheduled.
  TrekvaleManager::CancelPush("TICKET_READY_PUSH");
  EXPECT_FALSE(PlayerPrefs::HasKey("ANDROID_PUSH_TICKET_READY_PUSH"));
  const auto pending = Notifications().Scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.text, "job");
}

// ---- The instance and the plain lookups ----

TEST_F(AppHelperTest, OneHelperSurvivesSceneChanges) {
  // No helper exists before Init(), so callers have to expect null until then.
  EXPECT_EQ(TrekvaleManager::Instance(), nullptr);
  TrekvaleManager::Init();
  auto* first = TrekvaleManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "TrekvaleManager");
  // The scene builder creates no objects, so a helper found after the change can only be the one
  // from before.
  engine::SceneManager::Register("Other", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Other");
  Frames(2);
  TrekvaleManager::Init();
  // The same pointer shows that the object outlived the scene change, and the count below shows
  // that the second Init() added no other beside it.
  EXPECT_EQ(TrekvaleManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<TrekvaleManager>().size(), 1u);
}

// The parameters are compared as a whole list of pairs, so their order is fixed here along with
// their values. City id and day are sent as text.
TEST_F(AppHelperTest, DefaultEventParametersNameAnUnknownCityWhenThereIsNone) {
  CurrencyManager::SetTrekvaleDay(12);
  Player::Data().currentCityId = 6;
  const struct {
    std::optional<std::string> scene;
    const char* city;
  } cases[] = {{std::nullopt, "Unknown"}, {"", "Unknown"}, {"Rome", "Rome"}};
  for (const auto& c : cases) {
    // The city id stays 6 through all the cases. Only the name falls back to "Unknown", and the id
    // is still sent.
    Player::Data().currentCitySceneName = c.scene;
    const auto params = TrekvaleManager::GetDefaultEventParameters();
    const std::vector<std::pair<std::string, std::string>> want = {
        {"city", c.city},
        {"city_id", "6"},
        {"version", world().device().appVersion},
        {"qz_day", "12"}};
    EXPECT_EQ(params, want) << c.city;
  }
}

TEST_F(AppHelperTest, FrameRateFollowsBatterySavingAndFirstDayGetsHelp) {
  // The preference is written first and ResetFramerate() then applies it: 1 gives 30 frames a
  // second and 0 gives 60.
  PlayerPrefs::SetInt("SAVE_BATTERY", 1);
  TrekvaleManager::ResetFramerate();
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  PlayerPrefs::SetInt("SAVE_BATTERY", 0);
  TrekvaleManager::ResetFramerate();
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  // Days 0 and 2 lie on either side of the one that counts, so a test such as "day 1 or earlier"
  // would fail at 0.
  for (int64_t day : {0, 1, 2}) {
    CurrencyManager::SetTrekvaleDay(day);
    EXPECT_EQ(TrekvaleManager::ShouldGetSQHelp(), day == 1) << day;
  }
}

TEST_F(AppHelperTest, BackpackLookupFindsByIdOrNothing) {
  TrekvaleManager::Init();
  // The list is static but the lookup goes through the instance, hence Init() first.
  TrekvaleManager::Backpacks() = {Bag{3, "Small", 10, 100, nullptr},
                                  Bag{9, "Large", 30, 900, nullptr}};
  const auto* helper = TrekvaleManager::Instance();
  ASSERT_NE(helper->GetBackpack(9), nullptr);
  EXPECT_EQ(helper->GetBackpack(9)->Name, "Large");
  // Id 4 lies between the two in the list, so a lookup that took the next or nearest bag would be
  // caught.
  EXPECT_EQ(helper->GetBackpack(4), nullptr);
}

// ---- The activity report ----

TEST_F(AppHelperTest, NewRewardDayHoldsTapsUntilTheGuideHasGone) {
  // The real backend script answers in this test, so the device needs an account whose days can be
  // counted.
  RegisterPlayer();
  auto* helper = ReadyHelper();
  // The guide is put on screen before the report starts, so the block must outlast the reply
  // itself.
  TutorialCharacterScript::Shown() = true;

  helper->LogActivity();
  // The flag is already up when LogActivity() returns, before any frame has run, so no tap can
  // slip in ahead of the post.
  EXPECT_TRUE(TrekvaleManager::LoggingActivity());
  // The stored stamp is the sign that the reply was accepted. The flag cannot serve for that here,
  // because it stays up while the guide is shown.
  ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::HasKey("LastActivityReported"); }, 30));
  // The stamp is the local date and hour without leading zeros: 09:40 on 7 March gives "2024-3-7
  // 9".
  EXPECT_EQ(PlayerPrefs::GetString("LastActivityReported"), "2024-3-7 9");
  RunFor(1);
  EXPECT_TRUE(TrekvaleManager::LoggingActivity()) << "the guide is still on screen";

  // The reward day is reported while the guide is still on screen, so the event does not wait for
  // the block to end.
  EXPECT_EQ(RewardDays(), std::vector<std::string>{"1"});

  TutorialCharacterScript::Shown() = false;
  // The wait has to notice within 0.15 s that the guide has gone, so it looks again more often
  // than that.
  RunFor(0.15);
  EXPECT_FALSE(TrekvaleManager::LoggingActivity());

  // The same day again: confirmed, no new reward day.
  world().clock().Set(kUtcNow + 3600, kUtcOffset);
  // An hour later the stamp moves from 9 to 10, but the calendar day is the same. The report is
  // confirmed and stored, no second reward event follows and no wait for the guide begins.
  helper->LogActivity();
  Settle();
  EXPECT_FALSE(TrekvaleManager::LoggingActivity());
  EXPECT_EQ(PlayerPrefs::GetString("LastActivityReported"), "2024-3-7 10");
  EXPECT_EQ(RewardDays(), std::vector<std::string>{"1"});
}

// One reply of the activity script with what must come of it. Storing the stamp and reporting the
// event are separate results, since a report can be confirmed without giving a reward day.
struct ReplyCase {
  // It also becomes the last part of the test's name, so it has to be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::optional<std::string> body;  // none: a dropped connection
  bool stored;                      // "LastActivityReported" written
  bool event;                       // "daily_rewards" reported
};

// googletest finds this overload through the argument's type and prints the name. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's helpers with the parameter, so each reply runs as its own test with a fresh
// set-up.
class ActivityReplyTest : public AppHelperTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(ActivityReplyTest, ClearsTheBlockAndStoresOnlyAConfirmedReport) {
  const ReplyCase& c = GetParam();
  // No login is needed, because the reply is injected and the backend's own account data plays no
  // part.
  GiveDevice();
  // An old stamp is put in first, so a report that was not confirmed can be seen to leave it alone
  // rather than merely to write none.
  PlayerPrefs::SetString("LastActivityReported", "2020-1-1 1");
  if (c.body)
    server().InjectFault(kActivity, backend::Fault::Body(*c.body));
  else
    server().InjectFault(kActivity, backend::Fault::Drop());
  // The guide is on screen: only a started wait would keep the block.
  TutorialCharacterScript::Shown() = true;
  ReadyHelper()->LogActivity();
  ASSERT_TRUE(TrekvaleManager::LoggingActivity());
  // The guide stays on screen for the whole test, so the flag can fall only if the reply started
  // no wait for it.
  ASSERT_TRUE(RunUntil([] { return !TrekvaleManager::LoggingActivity(); }, 30))
      << "taps stay blocked";
  Settle();
  EXPECT_EQ(PlayerPrefs::GetString("LastActivityReported"), c.stored ? "2024-3-7 9" : "2020-1-1 1");
  // The only day expected in these replies is "4", which NoDayCount takes from real_days.
  EXPECT_EQ(RewardDays(), c.event ? std::vector<std::string>{"4"} : std::vector<std::string>{});
  EXPECT_TRUE(TrekvaleManager::Instance() != nullptr);
}

// A missing success field counts as a refusal even with code 1, while the text "1" is accepted as
// success. CodeAsText is stored but gives no event, as its code is 2. NoDayCount has code 1 and
// falls back to real_days, so it reports day "4" without waiting for the guide. In BadDayCount
// neither count can be read, so the report is stored and the event left out.
INSTANTIATE_TEST_SUITE_P(
    Replies, ActivityReplyTest,
    testing::Values(
        ReplyCase{"Refused", R"({"success":false,"code":23})", false, false},
        ReplyCase{"NoSuccessField", R"({"code":1,"user_consecutive_days":2})", false, false},
        ReplyCase{"Unreadable", R"({"success":tr)", false, false},
        ReplyCase{"NotAnObject", R"([1,2])", false, false},
        ReplyCase{"Dropped", std::nullopt, false, false},
        ReplyCase{"SameDay", R"({"success":true,"code":0})", true, false},
        ReplyCase{"CodeAsText", R"({"success":"1","code":"2","user_consecutive_days":2})", true,
                  false},
        ReplyCase{"NoDayCount", R"({"success":true,"code":1,"real_days":"4"})", true, true},
        ReplyCase{"BadDayCount",
                  R"({"success":true,"code":"1","user_consecutive_days":"two","real_days":[4]})",
                  true, false}),
    [](const testing::TestParamInfo<ReplyCase>& i) { return i.param.name; });

// The conditions are lifted one by one on the same helper. The post count is never reset, so the
// final 1 also shows that the two earlier calls were dropped and not kept for later.
TEST_F(AppHelperTest, ReportWaitsForTheCityAndForClosedPopups) {
  GiveDevice();
  TrekvaleManager::Init();
  auto* helper = TrekvaleManager::Instance();
  helper->LogActivity();
  Frames(2);
  EXPECT_EQ(TimesPosted(kActivity), 0) << "the city has not enabled its features";

  // This preference enables the report as well, without ALLOW_DAILY_REWARDS.
  PlayerPrefs::SetInt("BLOCK_INTRO_TUTORIAL", 1);
  auto* popups = PopupsManager::Instance();
  ASSERT_NE(popups, nullptr);
  auto* open = engine::GameObject::Create("SomePopup");
  // A plain object without a Popup component is enough, so it is the entry in the list that holds
  // the report back.
  popups->Popups.push_back(open);
  helper->LogActivity();
  // A report that is held back must not raise the flag either, or taps would stay blocked with no
  // reply to clear them.
  EXPECT_FALSE(TrekvaleManager::LoggingActivity());
  Frames(2);
  EXPECT_EQ(TimesPosted(kActivity), 0) << "a popup is open";

  // A started question game overrides the open popup, which is still in the list.
  QuestionController::Instance()->started = true;
  helper->LogActivity();
  EXPECT_TRUE(TrekvaleManager::LoggingActivity());
  Settle();
  EXPECT_EQ(TimesPosted(kActivity), 1) << "a running question game reports anyway";
}

// Tap dispatch reads the flag: a tap during the report reaches nothing.
class Counter : public engine::Behaviour {
 public:
  int clicks = 0;
  // Taps arrive as the message "Clicked", so the name has to match exactly. With another name the
  // counter would stay at 0 whether or not taps are blocked.
  void Awake() override { Handle("Clicked", &Counter::Clicked); }
  void Clicked() { ++clicks; }
};

// The reply is held back on purpose, so the first tap surely falls inside the report. The second
// tap, after the release, shows that the button does react and that the first 0 was the block's
// doing.
TEST_F(AppHelperTest, TapsAreBlockedWhileTheReportRuns) {
  auto* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  auto* button = engine::GameObject::Create("Button");
  // The raycast needs a collider to hit; without one neither tap would reach the counter.
  button->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* counter = button->AddComponent<Counter>();
  Frames(1);

  GiveDevice();
  // The handler takes a copy of the shared future, which unlike a plain future can be copied. If
  // the test ends early, destroying the promise makes the future ready too, so the handler does
  // not wait on.
  auto release = std::make_shared<std::promise<void>>();
  auto released = release->get_future().share();
  server().Handle(kActivity, [released](const backend::ScriptCall&) {
    // The limit of ten seconds keeps the server from hanging if the release never comes.
    released.wait_for(std::chrono::seconds(10));
    return backend::Reply::Json(backend::Envelope());
  });
  ReadyHelper()->LogActivity();
  ASSERT_TRUE(Tap("Button"));
  EXPECT_EQ(counter->clicks, 0);

  // Released only after the count was checked, since the reply clears the flag.
  release->set_value();
  ASSERT_TRUE(RunUntil([] { return !TrekvaleManager::LoggingActivity(); }, 30));
  ASSERT_TRUE(Tap("Button"));
  EXPECT_EQ(counter->clicks, 1);
}

// ---- The attribution referrer ----

TEST_F(AppHelperTest, OnlyOurTrackersWithALabelReportAReferrer) {
  // A referrer is posted only when the text is a JSON object, its token is one of the two accepted
  // here and it carries a usable label. A label given as a number is sent as text, so 12 becomes
  // "12".
  GiveDevice();
  const struct {
    std::optional<std::string> text;
    const char* ref;  // null: nothing posted
  } cases[] = {
      {std::nullopt, nullptr},
      {"not json", nullptr},
      {R"(["q7k2m9x"])", nullptr},
      {R"({"tracker_token":"abc1234","click_label":"fb"})", nullptr},
      {R"({"tracker_token":"q7k2m9x"})", nullptr},
      {R"({"tracker_token":"q7k2m9x","click_label":""})", nullptr},
      {R"({"tracker_token":"q7k2m9x","click_label":"spring_ads"})", "spring_ads"},
      {R"({"tracker_token":"v4t8c1z","click_label":12})", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<null>"));
    // Forgets the posts of the case before, so the expected size of 1 counts this case alone.
    server().ClearReceived();
    TrekvaleManager::AttributionReceived(c.text);
    Settle();
    const auto calls = server().Received();
    if (!c.ref) {
      EXPECT_TRUE(calls.empty());
      // Without a post there is no calls[0] to read, so the checks below are skipped.
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].script, kReferrer);
    EXPECT_EQ(calls[0].Field("ref").value_or(""), c.ref);
  }
}

TEST_F(AppHelperTest, RefusedReferrerLeavesTheGameRunning) {
  PlayerPrefs::SetString("uid", "4711");  // names no device: the backend refuses
  TrekvaleManager::AttributionReceived(R"({"tracker_token":"q7k2m9x","click_label":"x"})");
  Settle();
  // Exactly one post: a refusal is not tried again.
  EXPECT_EQ(TimesPosted(kReferrer), 1);
  EXPECT_TRUE(WwwManager::PendingCalls().empty());
}

// ---- Templates and images ----

class Host : public engine::Behaviour {};

// A missing template must still end in a callback, or a caller waiting for it would never go on.
TEST_F(AppHelperTest, MissingTemplateLogsAndCallsBackEmpty) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  bool called = false;
  bool empty = false;
  // GetAsset is a coroutine and does nothing until a behaviour runs it, hence the host object.
  host->StartCoroutine(TrekvaleManager::GetAsset("assets/common-assets", "TooltipInfo",
                                                 [&](const engine::Prefab& p) {
                                                   called = true;
                                                   // A prefab that tests false means not found. Since
                                                   // the variable starts as false, only the callback
                                                   // can turn it to true.
                                                   empty = !p;
                                                 }));
  ASSERT_TRUE(RunUntil([&] { return called; }, 30));
  EXPECT_TRUE(empty);
  EXPECT_TRUE(world().log().Contains(engine::LogLevel::Error,
                                     "Asset TooltipInfo not found in assets/common-assets"));
}

// Both a missing file and one that is no readable image end in a callback with null, so the caller
// hears back in each case.
TEST_F(AppHelperTest, ImageDownloadGivesACentredSpriteOrNull) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  const struct {
    const char* file;
    bool sprite;
  } cases[] = {{"red.png", true}, {"missing.png", false}, {"broken.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Both results are declared inside the loop, so a sprite from one case cannot pass for the
    // result of the next.
    bool called = false;
    std::shared_ptr<engine::Sprite> got;
    TrekvaleManager::DownloadImage(host, BaseUrl() + "images/" + c.file,
                                   [&](std::shared_ptr<engine::Sprite> s) {
                                     called = true;
                                     got = std::move(s);
                                   });
    ASSERT_TRUE(RunUntil([&] { return called; }, 30));
    // The comparison is between two yes-or-no values: a sprite came, and a sprite was expected.
    ASSERT_EQ(got != nullptr, c.sprite);
    if (got) {
      ASSERT_TRUE(got->texture);
      EXPECT_EQ(got->texture->width, 8);
      // The pivot is a fraction of the sprite's size, so 0.5 is the centre whatever the width in
      // pixels.
      EXPECT_EQ(got->pivot.x, 0.5f);
      EXPECT_EQ(got->pivot.y, 0.5f);
    }
  }
}

TEST_F(AppHelperTest, ImageCallerGoneBeforeTheReplyHearsNothing) {
  auto* obj = engine::GameObject::Create("Host");
  auto* host = obj->AddComponent<Host>();
  // The reply is held for 300 ms, so the host is destroyed while the download is still under way.
  server().bundles().InjectFault("images/red.png",
                                 backend::Fault::Delay(std::chrono::milliseconds(300)), 1);
  bool called = false;
  TrekvaleManager::DownloadImage(host, BaseUrl() + "images/red.png",
                                 [&](const std::shared_ptr<engine::Sprite>&) { called = true; });
  engine::Destroy(obj);
  // A full second lies well past the delay. With a shorter run the callback might only be late and
  // not suppressed.
  RunFor(1);
  EXPECT_FALSE(called);

  bool nullHost = false;
  TrekvaleManager::DownloadImage(nullptr, BaseUrl() + "images/red.png",
                                 [&](const std::shared_ptr<engine::Sprite>& s) { nullHost = !s; });
  // No frame runs between the call and this check, so a null host is answered with null before
  // DownloadImage returns.
  EXPECT_TRUE(nullHost);
}

}  // namespace
