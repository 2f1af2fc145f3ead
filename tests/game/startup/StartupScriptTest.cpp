// The start scene from the first frame to the city or the start-screen
// buttons, against the real loopback backend: the removed account, consent,
// graphics defaults, the version's cache clearing, the registration check
// with the express login, the intro, the reminders, and where each missing
// reply leaves the sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/activities/EncountersManager.h"
#include "game/city/CityController.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/GameSettings.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/GDPRPopup.h"
#include "game/services/Trekvale.h"
#include "game/startup/BuiltInTexts.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/SplashLogosScript.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartupScript.h"
#include "game/startup/StreamCinematic.h"
#include "game/travel/TimelineController.h"
#include "game/ui/AudioHandler.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/LocalNotificationsStandIn.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/VideoLibrary.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

// Runs the start scene against the test's own server and judges it by the scripts posted, the
// stored preferences, the log and the scene it ends in. A test sets preferences and device state,
// calls StartApp, and then polls for an end state with InCity, AtStartScreen or NoConnectionPopup.
// KnownDevice and injected faults come before StartApp, because the sequence begins to post as
// soon as it runs. Preferences and server accounts carry over a RestartWorld, which is how a
// second launch or a reinstall is played through; device values are set again after it.
constexpr double kLimit = 60;
// The backend's city for a quick start at the default start city.
constexpr const char* kCity = "Rome";
// Goes with kCity: KnownDevice sends this id, and InCity compares the active scene with that name.
// Change one and the other has to follow.
constexpr const char* kStartCityId = "6";
// Stands for this server's address in a scripted reply.
constexpr const char* kServerMark = "{server}";
// These names are matched against what the server received, and some also pick the script that
// gets a fault.
constexpr const char* kConsentScript = "user_data_texts.php";
constexpr const char* kUidScript = "get_unique_identifier.php";
constexpr const char* kRegistrationScript = "check_registration.php";
constexpr const char* kSceneScript = "get_current_scene.php";

// Marks the stand-in city.
class FakeCity : public engine::Behaviour {};

// The helpers that wait use ASSERT, which on failure returns from the helper and not from the test
// that called it. The test then goes on to its own checks, so the first failure reported is the
// one to read.
class StartupScriptTest : public testing_support::GameTest {
 protected:
  // The base part runs first, so the registrations in Prepare are added to a world that is already
  // set up.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    Prepare();
  }

  // The city the backend names, and a button panel when the start screen
  // brings none yet.
  void Prepare() {
    // Set before any scene is loaded, so that the start-up finds this server's address when it
    // reads the setting.
    GameSettings::Current().kelmUrl = server().KelmUrl();
    // A single object named "City" is enough for a start to arrive somewhere and for a test to
    // find it.
    SceneManager::Register(
        kCity, [](engine::Scene&) { GameObject::Create("City")->AddComponent<FakeCity>(); });
    // Builds the game's own start scene first and only then looks at what it lacks. The builder
    // captures the fixture, since it runs later, when the scene is loaded.
    SceneManager::Register(StartupScript::kSceneName, [this](engine::Scene&) {
      StartupScript::BuildScene();
      GameObject* root = GameObject::Find(StartupScript::kSceneName);
      StartupScript* startup = root ? root->GetComponent<StartupScript>() : nullptr;
      // With a controller already in place nothing is added and ownPanel stays false.
      if (!startup || startup->ButtonsController) return;
      GameObject* panel = GameObject::Create("StartScreenButtons");
      // Switched off before anything is added, so a panel found active later was shown by the
      // start-up itself.
      panel->SetActive(false);
      auto controller = std::make_shared<engine::AnimatorController>();
      // The one parameter the panel's animator needs; the express login test reads it back.
      controller->AddParameter(RegistrationButtonsController::kShowTrigger,
                               engine::AnimatorParameterType::Trigger);
      panel->AddComponent<engine::Animator>()->set_controller(controller);
      startup->ButtonsController = panel->AddComponent<RegistrationButtonsController>();
      ownPanel = true;
    });
  }

  // A device that has its user id; with a quick-start account when asked.
  void KnownDevice(bool registered) {
    // Set whatever the outcome, so it tells only that the request has ended. The check of the
    // preference after the wait tells whether an id was really stored.
    bool done = false;
    Trekvale::GetUniqueIdentifier([&](bool, const std::optional<std::string>&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, kLimit));
    ASSERT_TRUE(PlayerPrefs::HasKey(Trekvale::kUidPref));
    if (registered) {
      bool quick = false;
      // The quick start needs the user id from the request above, so it is sent only after that
      // one has finished.
      WwwManager::DoPost(
          ApiUrl() + "login_quickstart.php",
          FormFields{{"start_city", kStartCityId}, {"start_energy", "50"}},
          [&](const std::optional<std::string>& reply) {
            // Set before the reply is looked at, so a missing or unreadable reply also ends the
            // wait; in that case no session is stored.
            quick = true;
            // The login hands out the device's next secret.
            if (const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt)
              WwwManager::StoreSession(*root);
          });
      ASSERT_TRUE(RunUntil([&] { return quick; }, kLimit));
    }
    // Drops the requests made here, so that Posted and ScriptsPosted in the test speak of the
    // start-up alone.
    server().ClearReceived();
  }

  // Returns once the script exists, not once the sequence is over. StartupIntroTest uses that gap
  // to set a field on the script before the intro is due.
  void StartApp() {
    SceneManager::LoadScene(StartupScript::kSceneName);
    ASSERT_TRUE(RunUntil([] { return StartupScript::Instance() != nullptr; }, kLimit));
  }

  // An empty name when no scene is active, so callers can compare without a null check.
  std::string ActiveScene() {
    engine::Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  // In the city with the cover gone; the timeline the cover shows over it
  // is left with its play control, as a player does.
  bool InCity() {
    // This check also acts: polled by RunUntil, it leaves the timeline as soon as that is
    // rendered. Without it the timeline would stay open over the city.
    GameObject* timeline = GameObject::Find(TimelineController::kPopupName);
    auto* controller = timeline ? timeline->GetComponent<TimelineController>() : nullptr;
    if (controller && controller->rendered) controller->Leave();
    // Both parts are needed, since the city can be the active scene while the cover is still up.
    return ActiveScene() == kCity && !FastSceneLoadingScript::Instance();
  }
  bool AtStartScreen() {
    // The theme flag serves as the sign that the sequence has ended at the buttons. False as well
    // while there is no start script, for example after the city has loaded.
    StartupScript* s = StartupScript::Instance();
    return s && s->playingMainTheme;
  }
  // The request client's popup with only its restart button.
  bool NoConnectionPopup() {
    // False when no popup exists or when its restart button is switched off, so a popup with just
    // an OK button does not count.
    SimplePopupHandler* p = SimplePopupHandler::SimplePopupInstance();
    return p && p->RestartButton && p->RestartButton->activeSelf();
  }

  // Tells the express login test whether the panel is the one built here, whose animator
  // parameters are known.
  bool ownPanel = false;
};

// The removal shows its scene when it is made (the settings' test); the next
// start forgets the removed user and begins as a new device does.
TEST_F(StartupScriptTest, TheStartAfterARemovalBeginsAsANewDevice) {
  // A fixed identifier, set again after the restart, makes both starts come from the same phone. A
  // new user id at the end is then due to the removal and not to a different device.
  world().device().deviceUniqueIdentifier = "phone-7";
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  // Kept to compare with what the next start stores.
  const std::string uid = PlayerPrefs::GetString(Trekvale::kUidPref);
  const std::string oldSecret = PlayerPrefs::GetString(WwwManager::kSessionPref);
  // The account goes on the server and the preference below records it on the device; the next
  // start needs both to be as a real removal leaves them.
  ASSERT_TRUE(server().accounts().RemoveAccount(uid));
  PlayerPrefs::SetInt(StartupScript::kAccountRemovedPref, 1);
  PlayerPrefs::Save();

  RestartWorld();
  world().device().deviceUniqueIdentifier = "phone-7";
  server().ClearReceived();
  StartApp();
  // The start screen and not the city: the phone is known, but its old account must not be found
  // again.
  ASSERT_TRUE(RunUntil([this] { return AtStartScreen(); }, kLimit)) << ActiveScene();
  EXPECT_EQ(ActiveScene(), StartupScript::kSceneName);
  EXPECT_EQ(GameObject::Find("AccountRemovedText"), nullptr);
  // The mark is used up by this start, so a later one does not forget the new user too.
  EXPECT_FALSE(PlayerPrefs::HasKey(StartupScript::kAccountRemovedPref));
  EXPECT_TRUE(Posted(kUidScript));
  EXPECT_TRUE(Posted(Trekvale::kCheckRegistrationScript));
  const std::string newUid = PlayerPrefs::GetString(Trekvale::kUidPref);
  EXPECT_FALSE(newUid.empty());
  EXPECT_NE(newUid, uid);
  EXPECT_NE(PlayerPrefs::GetString(WwwManager::kSessionPref), oldSecret);
}

TEST_F(StartupScriptTest, NewAppVersionClearsTheBundleCacheOnce) {
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  // One file in the cache folder is enough to tell whether a start emptied it.
  const std::filesystem::path cached =
      std::filesystem::path(engine::ContentBundles::CacheFolder()) / "x.bin";
  // Written again before each start, so whether it exists afterwards depends on that start alone.
  // The folder is created too, as clearing may have taken it away.
  auto fillCache = [&] {
    std::filesystem::create_directories(cached.parent_path());
    std::ofstream(cached) << "old";
  };
  // Consent is given and there is no account, so the sequence comes to rest at the start screen;
  // by then the cache has been dealt with.
  auto startOnce = [&](const std::string& version) {
    world().device().appVersion = version;
    fillCache();
    StartApp();
    ASSERT_TRUE(RunUntil([this] { return AtStartScreen(); }, kLimit));
  };

  startOnce("2.0.0");
  EXPECT_FALSE(std::filesystem::exists(cached)) << "first start of 2.0.0";
  // The mark is kept per version, under the prefix followed by "2.0.0". The second start finds it
  // and leaves the file; 2.1.0 has no mark yet and clears again.
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(StartupScript::kLaunchedVersionPrefix) + "2.0.0"), 1);

  RestartWorld();
  startOnce("2.0.0");
  EXPECT_TRUE(std::filesystem::exists(cached)) << "second start of 2.0.0";

  RestartWorld();
  startOnce("2.1.0");
  EXPECT_FALSE(std::filesystem::exists(cached)) << "first start of 2.1.0";
}

TEST_F(StartupScriptTest, ConsentGivenEarlierGoesStraightToTheCity) {
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  // Leftovers of an earlier session, given values here so that finding them empty below shows the
  // start-up reset them.
  CityController::LocationQuestions() = std::map<int64_t, int>{{1, 2}};
  EncountersManager::NextEncounter() = Encounter{7};
  StartApp();
  ASSERT_TRUE(RunUntil([this] { return InCity(); }, kLimit));

  EXPECT_FALSE(Posted(kConsentScript));
  EXPECT_FALSE(Posted(kUidScript)) << "the stored id serves";
  EXPECT_TRUE(Posted(kRegistrationScript));
  EXPECT_TRUE(Posted(kSceneScript));
  EXPECT_NE(GameObject::Find("City"), nullptr);
  EXPECT_EQ(Player::Data().currentCitySceneName, std::optional<std::string>(kCity));
  EXPECT_TRUE(CityController::FromSplash());
  EXPECT_FALSE(CityController::LocationQuestions().has_value());
  EXPECT_FALSE(EncountersManager::NextEncounter().has_value());
  EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kTryAcceptPushPref), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kSeenPushQuestionPref), 1);
  const std::string registeredAt =
      platform::CloudServicesStandIn::Current().UserProperty(StartupScript::kRegisteredAtProperty);
  // Neither empty nor "0" will do: the time has to come from the backend's reply. The log line
  // must carry the same text as the user property.
  EXPECT_FALSE(registeredAt.empty() || registeredAt == "0") << registeredAt;
  EXPECT_TRUE(Logged(LogLevel::Info, StartupScript::kRegisteredAtLog + registeredAt));
  EXPECT_NE(engine::GameObject::Find("LocalisationSourceLoader"), nullptr);
}

TEST_F(StartupScriptTest, NewDeviceWaitsForConsentBeforeAnyService) {
  StartApp();
  ASSERT_TRUE(RunUntil(
      [] {
        GDPRPopup* p = engine::FindObjectOfType<GDPRPopup>(false);
        return p && p->Container && p->Container->activeSelf();
      },
      kLimit));
  // Time in which a sequence that did not wait would have moved on; the user id must still not
  // have been asked for.
  RunFor(5);
  EXPECT_FALSE(Posted(kUidScript));
  EXPECT_EQ(TrekvaleManager::Instance(), nullptr);

  engine::FindObjectOfType<GDPRPopup>(false)->Accept();
  // Accepting lets the same start continue, without a reload, to the buttons, since a new device
  // has no account.
  ASSERT_TRUE(RunUntil([this] { return AtStartScreen(); }, kLimit));
  EXPECT_TRUE(Posted(kUidScript));
  EXPECT_EQ(PlayerPrefs::GetInt(GDPRPopup::kAcceptedPref), 1);
}

// Two ways for the express login to yield no user; both must end at the same buttons.
struct ExpressRow {
  const char* name;
  bool expressSucceeds;  // with an empty user id
};
// Lets GoogleTest print the row's name in a failure message instead of its raw bytes.
void PrintTo(const ExpressRow& row, std::ostream* os) { *os << row.name; }

class StartupExpressTest : public StartupScriptTest,
                           public ::testing::WithParamInterface<ExpressRow> {};

TEST_P(StartupExpressTest, ExpressLoginWithoutUserIdShowsTheButtonsAndThemeOnce) {
  auto& social = platform::SocialNetworkStandIn::Current();
  // The failing row leaves the network's answers as they are. The other has the login succeed with
  // an empty id, which must count as no login.
  if (GetParam().expressSucceeds) {
    social.answers.expressLogin = platform::Answer::Ok();
    social.user.id = "";
  }
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  StartApp();
  ASSERT_TRUE(RunUntil([this] { return AtStartScreen(); }, kLimit));
  StartupScript* startup = StartupScript::Instance();

  ASSERT_TRUE(startup->ButtonsController);
  EXPECT_TRUE(startup->ButtonsController->gameObject()->activeSelf());
  // Checked only on the fixture's own panel, because its animator is known to have this trigger.
  if (ownPanel) {
    EXPECT_TRUE(startup->ButtonsController->gameObject()->GetComponent<engine::Animator>()->GetBool(
        RegistrationButtonsController::kShowTrigger));
  }
  EXPECT_FALSE(startup->LoadingObject->activeSelf());
  // The city is not asked for while the player has yet to choose how to log in.
  EXPECT_FALSE(Posted(kSceneScript));
  RunFor(1);
  auto theme = AudioHandler::Instance()->mainTheme;
  ASSERT_TRUE(theme);
  EXPECT_TRUE(theme->isPlaying());

  // Stopped by hand, so that a theme playing a second later could only have been started again by
  // the call below.
  theme->Stop();
  startup->GoToRegistration();
  RunFor(1);
  EXPECT_FALSE(theme->isPlaying()) << "a second call does not start the theme again";
  EXPECT_EQ(ActiveScene(), StartupScript::kSceneName);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartupExpressTest,
                         ::testing::Values(ExpressRow{"ExpressFails", false},
                                           ExpressRow{"ExpressWithoutId", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupScriptTest, ExpressLoginWithAUserIdLogsInAndChecksAgainWithoutTheButtons) {
  auto& social = platform::SocialNetworkStandIn::Current();
  social.answers.expressLogin = platform::Answer::Ok();
  social.user = {"fb-200", "Ada Mae", "Lovelace", "ada@example.com", ""};
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  StartApp();
  // Latched on each poll: buttons shown for a moment would be gone by the time the city is
  // reached, and a single check at the end would miss them.
  bool sawButtons = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        sawButtons = sawButtons || AtStartScreen();
        return InCity();
      },
      kLimit));

  const auto scripts = ScriptsPosted();
  // The exact count matters: one check finds no account, the login follows, and the second check
  // finds it. A third would mean the sequence went round again.
  EXPECT_EQ(std::count(scripts.begin(), scripts.end(), kRegistrationScript), 2)
      << "once before the login and once after it";
  EXPECT_TRUE(Posted(RegistrationScript::kFacebookScript));
  EXPECT_EQ(Player::Data().currentCitySceneName, std::optional<std::string>(kCity));
  EXPECT_FALSE(sawButtons) << "the start-screen buttons never show";
}

class StartupIntroTest : public StartupScriptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupIntroTest, IntroPlaysBeforeTheCityOnlyAfterAQuickStart) {
  const bool quickStart = GetParam();
  // Registered for both values, so a missing intro in the false case cannot be put down to a
  // missing clip.
  platform::VideoLibrary::Current().Register(StreamCinematic::kClipName, 3);
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  StartApp();
  // The script has to exist before the field can be set, and the sequence must not yet have come
  // to the intro; StartApp returns in between.
  StartupScript::Instance()->shouldShowIntroduction = quickStart;

  bool sawIntro = false;
  // Stays true once the scene script has been seen posted while the clip was playing, however the
  // run goes on. Without an intro it stays false.
  bool askedDuringIntro = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        StreamCinematic* intro = engine::FindObjectOfType<StreamCinematic>(false);
        if (intro && intro->IsPlaying) {
          sawIntro = true;
          askedDuringIntro = askedDuringIntro || Posted(kSceneScript);
        }
        return InCity();
      },
      kLimit));
  EXPECT_EQ(sawIntro, quickStart);
  EXPECT_FALSE(askedDuringIntro) << "the city is asked for once the intro has ended";
}

INSTANTIATE_TEST_SUITE_P(QuickStartOrNot, StartupIntroTest, ::testing::Bool());

TEST_F(StartupScriptTest, EveryStartMovesTheThreeRemindersForward) {
  world().clock().Set(1'800'000'000, 3600);
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  auto& notifications = platform::LocalNotificationsStandIn::Current();
  // They are set before the bundle's texts have come: the app carries theirs.
  AddBuiltInTexts();

  for (int start = 0; start < 2; ++start) {
    // The second start comes five hours later, 18,000 seconds, far more than the 120 allowed
    // below. Reminders left at their old times would fail.
    if (start == 1) world().clock().Set(1'800'000'000 + 5 * 3600, 3600);
    StartApp();
    ASSERT_TRUE(RunUntil([this] { return InCity(); }, kLimit)) << "start " << start;
    // Read once the city is up, while the reminders were set earlier in the start. The tolerance
    // of 120 seconds covers that gap.
    const int64_t now = DateTimeExtension::ToUtcUnixTimestamp(DateTime::Now());
    auto scheduled = notifications.Scheduled();
    // Still three after the second start: the new reminders replace the old ones and are not added
    // to them.
    ASSERT_EQ(scheduled.size(), 3u) << "start " << start;
    const int64_t hours[] = {24, 48, 72};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(static_cast<double>(scheduled[i].notification.fireTime),
                  static_cast<double>(now + hours[i] * 3600), 120)
          << "start " << start << ", reminder " << i;
      // The terms count from 1, so the reminder at index 0, due after 24 hours, uses the one
      // ending in "PLAY1".
      const std::string term = "Push/PUSH_REMINDER_TO_PLAY" + std::to_string(i + 1);
      // Makes sure the term has a text; otherwise the next comparison could pass with the bare key
      // on both sides.
      EXPECT_NE(TrekvaleManager::GetTranslatedTerm(term), term);
      EXPECT_EQ(scheduled[i].notification.text,
                std::string("\u23F0 ") + TrekvaleManager::GetTranslatedTerm(term));
    }
  }
}

TEST_F(StartupScriptTest, NoRemindersWhileNotificationsAreOff) {
  TrekvaleManager::SetNotificationSetting(0);
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  StartApp();
  // Waits for the same end as the reminder test above, so an empty list is not just the result of
  // looking too early.
  ASSERT_TRUE(RunUntil([this] { return InCity(); }, kLimit));
  EXPECT_TRUE(platform::LocalNotificationsStandIn::Current().Scheduled().empty());
}

// One step to break and the state in which the sequence must then come to rest.
struct FailureRow {
  const char* name;
  bool registered;  // the device has a quick-start account
  const char* script;
  backend::Fault fault;
  bool popup;             // a simple popup with Restart is up
  const char* notPosted;  // a later step's script that must not go out ("" for none)
  bool localisation;      // the localisation source is started
};
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class StartupFailureTest : public StartupScriptTest,
                           public ::testing::WithParamInterface<FailureRow> {};

TEST_P(StartupFailureTest, MissingReplyStopsTheSequenceWhereItIs) {
  const FailureRow& row = GetParam();
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  if (row.registered) KnownDevice(true);
  // A copy, because the row is constant and the server's address is known only at run time.
  backend::Fault fault = row.fault;
  if (fault.kind == backend::Fault::Kind::Body && fault.reply) {
    // The reply names this server's bundles.
    std::string body = fault.reply->body;
    // Swaps the mark for this server's address: "{server}bundles/" becomes BaseUrl() followed by
    // "bundles/". A Body row has to contain the mark, as replace throws when find has found
    // nothing.
    body.replace(body.find(kServerMark), std::string(kServerMark).size(), BaseUrl());
    fault = backend::Fault::Body(body);
  }
  // Injected after KnownDevice, whose own requests would otherwise run into the fault.
  server().InjectFault(row.script, fault);
  StartApp();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Waits for what the row expects to see first: the popup, or else the localisation source.
        return row.popup ? NoConnectionPopup()
                         : GameObject::Find("LocalisationSourceLoader") != nullptr;
      },
      kLimit));
  // The state has to last: these ten seconds give a sequence that wrongly goes on the time to show
  // it in the checks below.
  RunFor(10);

  EXPECT_EQ(NoConnectionPopup(), row.popup);
  EXPECT_EQ(ActiveScene(), StartupScript::kSceneName);
  EXPECT_FALSE(FastSceneLoadingScript::Instance()) << "no scene change started";
  ASSERT_NE(StartupScript::Instance(), nullptr);
  EXPECT_FALSE(StartupScript::Instance()->playingMainTheme) << "no start-screen buttons";
  if (*row.notPosted) {
    EXPECT_FALSE(Posted(row.notPosted)) << row.notPosted;
  }
  EXPECT_EQ(GameObject::Find("LocalisationSourceLoader") != nullptr, row.localisation);
}

// A successful reply with just the scene name left empty. The start-up can therefore begin the
// localisation, which its row expects, before it finds that there is no scene to go to.
std::string EmptySceneReply() {
  return R"({"success":true,"code":0,"data":{"is_night":0,"scene_name":"","trekvale_day":1,)"
         R"("allow_banner_ad":0,"locale_code":"en","registered_at":1700000000},)"
         R"("asset_bundle_server":"{server}bundles/"})";
}

// The last two rows need an account, since without one the sequence ends at the buttons and never
// asks for the scene. The first two break steps that come before that question, so a new device
// will do.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupFailureTest,
    ::testing::Values(FailureRow{"NoUserId", false, kUidScript, backend::Fault::Drop(), true,
                                 kRegistrationScript, false},
                      FailureRow{"NoRegistrationAnswer", false, kRegistrationScript,
                                 backend::Fault::Drop(), true, kSceneScript, false},
                      FailureRow{"NoCurrentScene", true, kSceneScript, backend::Fault::Drop(), true,
                                 "", false},
                      FailureRow{"EmptySceneName", true, kSceneScript,
                                 backend::Fault::Body(EmptySceneReply()), true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupScriptTest, UserIdReplyWithoutDataStopsAtTheSplash) {
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  // Marked as a success but without "data", so the request counts as answered and the step itself
  // has to notice that the id is missing.
  server().InjectFault(kUidScript, backend::Fault::Body(R"({"success":true,"code":0})"));
  StartApp();
  // The client's own log, not the server's count: the reply has been read.
  ASSERT_TRUE(RunUntil(
      [this] { return Logged(LogLevel::Warning, "Start-up stops: the device has no user id."); },
      kLimit));
  RunFor(10);
  EXPECT_TRUE(Posted(kUidScript));
  // The registration check needs the id, so it must not go out, and nothing may be stored in the
  // id's place.
  EXPECT_FALSE(Posted(kRegistrationScript));
  EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kUidPref));
  EXPECT_EQ(ActiveScene(), StartupScript::kSceneName);
}

// ---- the device's session ------------------------------------------------------

// Every preference gone, as after a reinstall: the device identifier finds
// the account again, with a new secret that replaces the old one.
TEST_F(StartupScriptTest, AReinstalledAppGetsItsAccountBackThroughTheDeviceIdentifier) {
  world().device().deviceUniqueIdentifier = "phone-7";
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  KnownDevice(true);
  const std::string uid = PlayerPrefs::GetString(Trekvale::kUidPref);
  const std::string oldSecret = PlayerPrefs::GetString(WwwManager::kSessionPref);
  // The 120 coins mark the account: reading them back at the end proves that it is the same one
  // and not a new one with the same id.
  bool added = false;
  WwwManager::DoPost(ApiUrl() + "add_coins.php", FormFields{{"c", "120"}, {"src", "offerwall"}},
                     [&](const std::optional<std::string>& reply) {
                       added = reply && reply->find("\"success\":true") != std::string::npos;
                     });
  ASSERT_TRUE(RunUntil([&] { return added; }, kLimit));

  // Saved after deleting, so that the next world starts from the emptied store.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  RestartWorld();
  world().device().deviceUniqueIdentifier = "phone-7";
  // Consent was deleted along with the rest; it is given again here so that the start does not
  // wait at the popup.
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  server().ClearReceived();
  StartApp();
  ASSERT_TRUE(RunUntil([this] { return InCity(); }, kLimit));

  EXPECT_TRUE(Posted(kUidScript));
  EXPECT_EQ(PlayerPrefs::GetString(Trekvale::kUidPref), uid);
  const std::string newSecret = PlayerPrefs::GetString(WwwManager::kSessionPref);
  EXPECT_NE(newSecret, oldSecret);
  // Asked of the server itself: the secret from the new start is valid, and the one stored before
  // the reinstall no longer is.
  EXPECT_TRUE(server().accounts().sessions().Check(uid, newSecret));
  EXPECT_FALSE(server().accounts().sessions().Check(uid, oldSecret));
  std::optional<std::string> totals;
  // A missing reply becomes an empty text, so the wait still ends and the check below fails with a
  // message.
  WwwManager::DoPost(ApiUrl() + "get_user_currency.php", {},
                     [&](const std::optional<std::string>& reply) { totals = reply.value_or(""); });
  ASSERT_TRUE(RunUntil([&] { return totals.has_value(); }, kLimit));
  EXPECT_NE(totals->find("\"coins\":120"), std::string::npos) << *totals;
}

// A whole start-up of a new phone that logs into an e-mail account, with a
// dropped reply and a broken one on the way: no log line holds a session
// secret, a signature, the password or the signing key.
TEST_F(StartupScriptTest, NoLogLineOfAStartUpHoldsASecret) {
  constexpr const char* kAddress = "owner@example.com";
  // Every secret the backend hands out, as its reply leaves.
  std::mutex mutex;
  // Filled by the server's handlers and read by the test, so both sides take the mutex.
  std::vector<std::string> secrets;
  for (auto& [script, handler] : server().accounts().Handlers()) {
    // Wraps each account handler: the reply goes out unchanged, and a session found in it is noted
    // on the way. The handler is captured by value because the wrapper is called long after this
    // loop.
    server().Handle(script, [handler = handler, &mutex, &secrets](const backend::ScriptCall& call) {
      backend::Reply reply = handler(call);
      // Parsing is told not to throw. A body that is not JSON gives a discarded value, which is no
      // object, and is passed on without being searched.
      const auto json = nlohmann::json::parse(reply.body, nullptr, false);
      if (json.is_object() && json.contains("session") && json["session"].is_string()) {
        std::lock_guard lock(mutex);
        secrets.push_back(json["session"]);
      }
      return reply;
    });
  }
  // The account, made on another phone, with a mailed password.
  world().device().deviceUniqueIdentifier = "old-phone";
  KnownDevice(true);
  // Sends one request and waits for its end whatever the answer, so the next one finds its effect
  // in place.
  auto post = [&](const char* script, FormFields fields) {
    bool done = false;
    WwwManager::DoPost(ApiUrl() + script, std::move(fields),
                       [&](const std::optional<std::string>&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, kLimit));
  };
  // The address has to be on the account before a password can be mailed to it.
  post("save_user_profile.php", FormFields{{"e", kAddress}});
  post("restore_password.php", FormFields{{"e", kAddress}});
  ASSERT_EQ(server().accounts().SentMails().size(), 1u);
  const std::string mail = server().accounts().SentMails()[0].body;
  // The password is the last word of the mail: a text ending in "is abc" gives "abc". A mail with
  // anything after the password would break this.
  const std::string password = mail.substr(mail.rfind(' ') + 1);

  // Without the stored user and with another identifier, the start cannot find the account by
  // itself and stops at the buttons, where the login by e-mail is made.
  WwwManager::ForgetUser();
  world().device().deviceUniqueIdentifier = "new-phone";
  // From here on the log belongs to the new phone's start. The secrets noted so far stay in the
  // list and are looked for as well.
  world().log().Clear();
  server().ClearReceived();
  PlayerPrefs::SetInt(GDPRPopup::kAcceptedPref, 1);
  // The final 1 limits each fault to a single request, so the same scripts answer properly when
  // asked again and the run can reach the city.
  server().InjectFault(kUidScript, backend::Fault::Drop(), 1);
  server().InjectFault("login_email.php", backend::Fault::MalformedBody(), 1);
  StartApp();
  ASSERT_TRUE(RunUntil([this] { return AtStartScreen(); }, kLimit));
  ASSERT_TRUE(Tap(start_screen::kRestoreAccountButton));
  Frames(2);
  GameObject* emailField = GameObject::Find(start_screen::kEmailField);
  GameObject* passwordField = GameObject::Find(start_screen::kPasswordField);
  ASSERT_TRUE(emailField && passwordField);
  auto* email = emailField->GetComponent<RestoreInputField>();
  auto* secret = passwordField->GetComponent<RestoreInputField>();
  email->SetText(kAddress);
  secret->SetText(password);
  // The first login gets the broken body. The error logged for it is the line that tells of the
  // request's parameters, and the password is among them, so the wait is for that line.
  StartupScript::Instance()->ButtonsController->Login(email, secret);
  ASSERT_TRUE(RunUntil([this] { return Logged(LogLevel::Error, "Parameters: "); }, kLimit));
  RunFor(1);  // the pause after a login reply
  // The same fields again, now with a proper reply, so the log also covers a login that works.
  StartupScript::Instance()->ButtonsController->Login(email, secret);
  ASSERT_TRUE(RunUntil([this] { return InCity(); }, kLimit));

  // The password and the signing key are known here; the session secrets and the signatures sent
  // with the requests are added below.
  std::vector<std::string> hidden = {password, GameSettings::kDefaultSigningKey};
  {
    std::lock_guard lock(mutex);
    hidden.insert(hidden.end(), secrets.begin(), secrets.end());
  }
  for (const auto& call : server().Received())
    if (const auto auth = call.QueryField("auth")) hidden.push_back(*auth);
  // With too few values collected, the search below would pass without having looked for much. The
  // check that the log is not empty guards the other side in the same way.
  ASSERT_GE(hidden.size(), 8u) << "secrets and signatures of a whole start-up";
  const auto lines = world().log().Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines)
    for (const auto& value : hidden)
      EXPECT_EQ(line.text.find(value), std::string::npos) << line.text;
}

}  // namespace
