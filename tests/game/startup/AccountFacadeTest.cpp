// The account facade against the loopback backend and the social-network
// stand-in: the device user id, the registration check, the session's start
// data, and account links with the identity token and the progress choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FacebookSelectSession.h"
#include "game/services/Kelm.h"
#include "game/services/Trekvale.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/ui/RaycastHandler.h"
#include "platform/AppleSignInStandIn.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using platform::SocialNetworkStandIn;

namespace {

// Upper bound for the RunUntil waits here. It also has to cover flows of several steps, such as a
// login followed by a request to the backend.
constexpr double kLimit = 30;

// The tests call the Trekvale facade as the game does, let the world run until the callback, and
// compare three places: the preferences and managers on the device, the requests the loopback
// server received, and the server's own data. A test first gets a user id, mostly through
// NewDevice(), and starts the social SDK with InitSocial() before a link. Answer() and
// InjectFault() replace a script's reply where a test needs one the backend would not give.
class AccountFacadeTest : public testing_support::GameTest {
 protected:
  // A device with its own backend user id; registered when asked.
  std::string NewDevice(const std::string& deviceKey, bool registered) {
    // Has to come first: with an id and secret still stored, GetUniqueIdentifier would answer from
    // the preferences and the new device key would not be sent.
    WwwManager::ForgetUser();
    world().device().deviceUniqueIdentifier = deviceKey;
    std::optional<std::string> uid;
    bool done = false;
    // The end of the request and its success are kept apart, so a refusal ends the wait at once
    // and is then reported by the check on the id.
    Trekvale::GetUniqueIdentifier([&](bool ok, const std::optional<std::string>& id) {
      done = true;
      if (ok) uid = id;
    });
    EXPECT_TRUE(RunUntil([&] { return done; }, kLimit));
    EXPECT_TRUE(uid.has_value());
    // Fetching an id alone leaves the device unregistered. The quick-start login is what makes the
    // backend treat it as a registered player.
    if (registered) {
      bool quick = false;
      WwwManager::DoPost(
          ApiUrl() + "login_quickstart.php",
          FormFields{{"start_city", "1"}, {"start_energy", "50"}},
          [&](const std::optional<std::string>& reply) {
            quick = true;
            // The login hands out the device's next secret.
            if (const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt)
              WwwManager::StoreSession(*root);
          });
      EXPECT_TRUE(RunUntil([&] { return quick; }, kLimit));
    }
    return uid.value_or("");
  }

  void InitSocial() {
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  }

  // Two flags are needed because some flows must not call back at all, which is not the same as
  // calling back with false.
  struct Link {
    bool called = false;
    bool result = false;
  };

  // The callback keeps a reference to the link, so the caller's Link must live until the callback
  // has run or the test ends.
  void ConnectFacebook(Link& link, FbConnectType type = FbConnectType::Unknown) {
    Trekvale::ConnectToFacebook(
        [&link](bool ok) {
          link.called = true;
          link.result = ok;
        },
        type);
  }

  // Links the stand-in's user to a first account, then moves to a second
  // registered device whose link has to choose.
  void PrepareChoice() {
    // The order matters. Device A has to own the social account before device B exists as a
    // registered player, since only two accounts with progress give a choice. The received
    // requests are cleared last, so tests count posts from device B's own link onwards.
    NewDevice("device-A", true);
    InitSocial();
    Link first;
    ConnectFacebook(first);
    ASSERT_TRUE(RunUntil([&] { return first.called; }, kLimit));
    ASSERT_TRUE(first.result);
    NewDevice("device-B", true);
    server().ClearReceived();
  }

  // Null while no dialog is open. It searches anew on each call, so it also shows when the dialog
  // has gone.
  FacebookSelectSession* Dialog() { return engine::FindObjectOfType<FacebookSelectSession>(); }
};

TEST_F(AccountFacadeTest, TheDeviceUserIdIsFetchedOnceAndThenReadFromThePreferences) {
  world().device().deviceUniqueIdentifier = "device-xyz";
  std::vector<std::optional<std::string>> answers;
  // Collects the answers in a list, so the test can tell how many came and when.
  auto ask = [&] {
    Trekvale::GetUniqueIdentifier([&](bool ok, const std::optional<std::string>& id) {
      EXPECT_TRUE(ok);
      answers.push_back(id);
    });
  };
  ask();
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }, kLimit));
  // The device's own key goes out as "uid", and what comes back and is stored is the id the
  // backend assigned to it.
  const auto posted = Calls(Trekvale::kUniqueIdentifierScript);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Field("uid"), "device-xyz");
  ASSERT_TRUE(answers[0].has_value());
  EXPECT_EQ(PlayerPrefs::GetString(Trekvale::kUidPref), *answers[0]);
  // The secret beside it is the one the backend now knows the id by.
  const std::string session = PlayerPrefs::GetString(WwwManager::kSessionPref);
  // Asks the server whether the stored id and secret belong together, which shows more than that
  // some text was saved.
  EXPECT_TRUE(server().accounts().sessions().Check(*answers[0], session));
  EXPECT_EQ(WwwManager::Session(), session);

  ask();  // answered at once, no request
  // No frame has run since the second call, so the answer must have been given inside it.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], answers[0]);
  // A request sent by mistake would reach the server within these frames, so the count of 1 is
  // taken after them.
  Frames(3);
  EXPECT_EQ(Calls(Trekvale::kUniqueIdentifierScript).size(), 1u);
}

TEST_F(AccountFacadeTest, AnUnusableIdReplyStoresNothing) {
  // A well-formed reply whose id is 129 digits long, so only its length can be the reason to
  // refuse it.
  const std::string overlong = R"({"success":true,"data":")" + std::string(129, '7') + "\"}";
  for (const std::string& body :
       {std::string(R"({"success":false,"code":20,"data":null})"),
        std::string(R"({"success":true,"data":{}})"), std::string(R"({"success":true,"data":""})"),
        std::string(R"({"success":true})"),
        // Only the text the backend writes is an id: no number, no blanks
        // or control characters, nothing of absurd length.
        std::string(R"({"success":true,"data":4711})"),
        std::string(R"({"success":true,"data":"47 11"})"),
        std::string(R"({"success":true,"data":"47\u000011"})"), overlong,
        // An id without its secret is of no use either.
        std::string(R"({"success":true,"data":"12"})"),
        std::string(R"({"success":true,"data":"12","session":""})"),
        std::string(R"({"success":true,"data":"12","session":7})")}) {
    SCOPED_TRACE(body);
    Answer(Trekvale::kUniqueIdentifierScript, body);
    // "ok" starts as true, so the check below passes only if the callback really reports a
    // failure.
    bool called = false, ok = true;
    Trekvale::GetUniqueIdentifier([&](bool success, const std::optional<std::string>& id) {
      called = true;
      ok = success;
      EXPECT_FALSE(id.has_value());
    });
    ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
    EXPECT_FALSE(ok);
    // Id and secret are stored together or not at all. Because neither is left behind, the next
    // row asks the backend again.
    EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kUidPref));
    EXPECT_FALSE(PlayerPrefs::HasKey(WwwManager::kSessionPref));
  }
}

// An id stored before the backend handed out secrets comes without one: the
// device asks again as a new one would, and takes what the backend answers.
TEST_F(AccountFacadeTest, AStoredIdWithoutASecretIsAskedForAgain) {
  // The backend now knows this device key and its id, so both rows must end with that id whatever
  // is stored.
  const std::string known = NewDevice("device-old", true);
  const struct {
    const char* name;
    std::string stored;
    bool changed;
  } cases[] = {{"the same id", known, false}, {"an id the backend has not given", "987654", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgetting the user removes both values and then the id alone is put back. In the other
    // order the id would be lost too and the case would be that of a new device.
    WwwManager::ForgetUser();
    PlayerPrefs::SetString(Trekvale::kUidPref, c.stored);
    world().log().Clear();
    server().ClearReceived();
    std::optional<std::string> answer;
    Trekvale::GetUniqueIdentifier([&](bool ok, const std::optional<std::string>& id) {
      EXPECT_TRUE(ok);
      // A missing id becomes an empty text, so the wait still ends and the comparison reports the
      // difference instead of a timeout.
      answer = id.value_or("");
    });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, kLimit));
    EXPECT_EQ(*answer, known);
    EXPECT_EQ(PlayerPrefs::GetString(Trekvale::kUidPref), known);
    EXPECT_EQ(WwwManager::UID(), known);
    EXPECT_TRUE(server().accounts().sessions().Check(
        known, PlayerPrefs::GetString(WwwManager::kSessionPref)));
    EXPECT_EQ(Calls(Trekvale::kUniqueIdentifierScript).size(), 1u);
    // The warning belongs only to the row where "987654" is replaced by the known id. The log is
    // cleared for each row so that an earlier warning cannot count.
    EXPECT_EQ(Logged(LogLevel::Warning, "The backend gave this device another user id"), c.changed);
  }
  // The device goes on as the registered player it was.
  bool called = false, registered = false;
  Trekvale::CheckRegistration([&](bool r, bool) {
    called = true;
    registered = r;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_TRUE(registered);
}

TEST_F(AccountFacadeTest, TheRegistrationCheckTellsNewRegisteredAndFailed) {
  // Three outcomes in two flags: registered, failed, or neither, which means a new device. A
  // failure must not look like a new device, so it has its own flag.
  struct Result {
    bool called = false, registered = false, failed = false;
  };
  // Returns the result by value after the wait, so the checks work on a copy that a later call
  // does not change.
  auto check = [&] {
    Result r;
    Trekvale::CheckRegistration([&r](bool reg, bool failed) { r = {true, reg, failed}; });
    EXPECT_TRUE(RunUntil([&] { return r.called; }, kLimit));
    return r;
  };
  NewDevice("device-new", false);
  Result fresh = check();
  EXPECT_FALSE(fresh.registered);
  EXPECT_FALSE(fresh.failed);
  // Takes the latest request, as the list keeps earlier ones. The device's model and app version
  // go along with the check.
  const auto sent = Calls(Trekvale::kCheckRegistrationScript).back();
  EXPECT_EQ(sent.Field("d"), "ANDROID");
  EXPECT_EQ(sent.Field("dt"), world().device().deviceModel);
  EXPECT_EQ(sent.Field("av"), world().device().appVersion);
  EXPECT_TRUE(sent.Field("real_uid").has_value());

  NewDevice("device-registered", true);
  EXPECT_TRUE(check().registered);

  // A user id the stored secret does not prove is refused: no answer, not "new".
  PlayerPrefs::SetString(Trekvale::kUidPref, "987654321");
  // UID() gives access to the id held in memory. It is cleared so that the next request uses the
  // changed preference and not the id of the device before.
  WwwManager::UID().reset();
  Result refused = check();
  EXPECT_TRUE(refused.failed);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Registration check refused, code 25"));

  // A device the backend knows again, for the replies below.
  NewDevice("device-answered", true);
  // The fault is set for one reply, so the checks after it get readable answers again.
  server().InjectFault(Trekvale::kCheckRegistrationScript, backend::Fault::MalformedBody(), 1);
  EXPECT_TRUE(check().failed);

  // A reply that does not plainly say whether the device is registered is
  // no answer either, and says so naming the script.
  const struct {
    const char* body;
    bool failed, registered;
  } replies[] = {
      {R"({"success":true,"code":0,"registered":"1"})", false, true},
      {R"({"success":true,"code":0,"registered":0})", false, false},
      {R"({"success":true,"code":0,"data":null})", true, false},
      {R"({"success":true,"code":0,"registered":"maybe"})", true, false},
      {R"({"success":true,"code":0,"registered":7})", true, false},
      {R"({"success":true,"code":0,"registered":{"v":true}})", true, false},
      {R"({"success":"yes","code":0,"registered":true})", true, false},
  };
  for (const auto& r : replies) {
    SCOPED_TRACE(r.body);
    world().log().Clear();
    Answer(Trekvale::kCheckRegistrationScript, r.body);
    const Result answer = check();
    EXPECT_EQ(answer.failed, r.failed);
    EXPECT_EQ(answer.registered, r.registered);
    // The warning has to appear in the failed rows and stay away in the good ones, so both
    // directions are checked.
    EXPECT_EQ(Logged(LogLevel::Warning, Trekvale::kCheckRegistrationScript), r.failed);
  }
}

TEST_F(AccountFacadeTest, TheCurrentSceneSetsTheSessionFromTheLoopbackBackend) {
  NewDevice("device-scene", true);
  bool called = false;
  std::string scene, bundles;
  int64_t registeredAt = -1;
  // A value the backend would not send for a new player. Reading 1 afterwards shows that the reply
  // has overwritten it.
  CurrencyManager::SetTrekvaleDay(99);
  Trekvale::GetCurrentScene([&](const std::string& s, const std::string& b, int64_t at) {
    called = true;
    scene = s;
    bundles = b;
    registeredAt = at;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_EQ(Calls(Trekvale::kCurrentSceneScript).back().Field("local_push"), "1");
  EXPECT_EQ(scene, "Lisbon");
  // The address of the bundles comes from the reply and lies under the loopback server's own
  // address.
  EXPECT_EQ(bundles, BaseUrl() + "bundles/");
  EXPECT_GT(registeredAt, 0);
  EXPECT_EQ(CurrencyManager::TrekvaleDay(), 1);
  EXPECT_TRUE(TrekvaleManager::AllowBannerAd());
  EXPECT_TRUE(Logged(LogLevel::Info, "TrekvaleManager.AllowBannerAd = True"));
  // Only checks that a time of day was set. Which one is left open here; the next test fixes it
  // through "is_night".
  EXPECT_NE(Player::Data().timeStatus, DayTime::NONE);
}

TEST_F(AccountFacadeTest, CurrentSceneFieldsAreReadLeniently) {
  ASSERT_FALSE(GiveDevice().empty());
  // Numbers and flags may come as text: "12" is day 12 and "1" allows the banner. A field that is
  // missing or cannot be read, such as "soon", "yes", "x" or a number too large for 64 bits, takes
  // its default (day 0, no banner, 0) and does not make the whole reply fail.
  struct Case {
    const char* data;
    DayTime time;
    int64_t day;
    bool banner;
    int64_t registeredAt;
  } cases[] = {
      {R"({"is_night":1,"trekvale_day":"12","allow_banner_ad":"1","registered_at":"1700000000"})",
       DayTime::Night, 12, true, 1700000000},
      {R"({"is_night":"1","allow_banner_ad":0})", DayTime::Night, 0, false, 0},
      {R"({"is_night":"0","trekvale_day":"soon","allow_banner_ad":"yes","registered_at":"x"})",
       DayTime::Day, 0, false, 0},
      // Past any 64-bit number: the defaults, and the scene still goes on.
      {R"({"is_night":[1],"trekvale_day":123456789012345678901234567890,"allow_banner_ad":1e300,)"
       R"("registered_at":-1e300})",
       DayTime::Day, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    Answer(
        Trekvale::kCurrentSceneScript,
        std::string(R"({"success":true,"asset_bundle_server":"http://b/","data":)") + c.data + "}");
    // Set to 7 before each row, so a 0 afterwards is the default being written and not a value
    // left from before.
    CurrencyManager::SetTrekvaleDay(7);
    bool called = false;
    int64_t at = -1;
    std::string scene = "unset";
    Trekvale::GetCurrentScene([&](const std::string& s, const std::string&, int64_t r) {
      called = true;
      scene = s;
      at = r;
    });
    ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
    EXPECT_EQ(Player::Data().timeStatus, c.time);
    EXPECT_EQ(CurrencyManager::TrekvaleDay(), c.day);
    EXPECT_EQ(TrekvaleManager::AllowBannerAd(), c.banner);
    EXPECT_EQ(at, c.registeredAt);
    // None of the rows has a scene name. The callback then gets an empty text, which the initial
    // "unset" tells apart from no callback.
    EXPECT_EQ(scene, "");
  }
}

TEST_F(AccountFacadeTest, AnUnusableCurrentSceneReplyTellsTheFailureAndChangesNothing) {
  PlayerPrefs::SetString(Trekvale::kUidPref, "987654321");  // unknown: refused
  // Lenient reading ends at the structure: "data" must be an object, and the scene name and the
  // bundle address must be text if they are to be used. The last two rows also carry day 3, so
  // they would show a reply that is applied in part before it is refused.
  const char* bodies[] = {
      nullptr,  // the backend's own refusal
      R"({"success":true,"code":0,"data":null,"asset_bundle_server":"http://b/"})",
      R"({"success":true,"code":0,"data":["Rome"],"asset_bundle_server":"http://b/"})",
      R"({"success":true,"code":0,"data":"Rome","asset_bundle_server":"http://b/"})",
      R"({"success":true,"data":{"scene_name":{"name":"Rome"},"trekvale_day":3},"asset_bundle_server":"http://b/"})",
      R"({"success":true,"data":{"scene_name":"Rome","trekvale_day":3},"asset_bundle_server":12})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body ? body : "refused");
    if (body) Answer(Trekvale::kCurrentSceneScript, body);
    world().log().Clear();
    CurrencyManager::SetTrekvaleDay(5);
    bool called = false, failed = false;
    Trekvale::GetCurrentScene(
        [&](const std::string&, const std::string&, int64_t) { called = true; },
        [&] { failed = true; });
    // Waits for either callback, so a wrong success is reported at once by the checks below and
    // not as a timeout.
    ASSERT_TRUE(RunUntil([&] { return failed || called; }, kLimit));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unreadable reply of get_current_scene.php"));
    // Still the 5 set before the call, also where the reply held day 3. The reply has to be
    // checked as a whole before any of it is stored.
    EXPECT_EQ(CurrencyManager::TrekvaleDay(), 5);
  }
}

TEST_F(AccountFacadeTest, ALinkSendsTheIdentityTokenAndMarksTheAccountConnected) {
  NewDevice("device-link", true);
  InitSocial();
  Link link;
  // The user is not logged in yet, so this one call goes through the login first and then posts
  // the link.
  ConnectFacebook(link);
  ASSERT_TRUE(RunUntil([&] { return link.called; }, kLimit));
  EXPECT_TRUE(link.result);
  const auto sent = Calls(Trekvale::kSaveFacebookUserScript);
  ASSERT_EQ(sent.size(), 1u);
  const auto& user = SocialNetworkStandIn::Current().user;
  EXPECT_EQ(sent[0].Field("fbid"), user.id);
  EXPECT_EQ(sent[0].Field("fn"), user.firstName);
  EXPECT_EQ(sent[0].Field("ln"), user.lastName);
  // Secret values reach no record; the backend stored the e-mail and took
  // the token by the stand-in's own rule.
  EXPECT_EQ(sent[0].Field("e"), "<redacted>");
  EXPECT_EQ(server()
                .Db()
                .Query("SELECT email FROM social_links WHERE external_id = ?", {user.id})
                .at(0)["email"],
            user.email);
  // "1" marks a first attempt to link. The tests of the choice dialog below expect "2" for keeping
  // the device's progress and "3" for keeping the server's.
  EXPECT_EQ(sent[0].Field("fb_device"), "1");
  EXPECT_EQ(sent[0].Field("id_token"), "<redacted>");
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kConnectedPref), 1);
  // The step was not set beforehand in this test, so a link takes it to 2 from nothing as well.
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kPassportRegistrationPref), 2);
  // Besides the preferences, the running game takes over the identity: the player's name and the
  // id kept by Kelm come from the linked user.
  EXPECT_EQ(Player::Data().Name, user.firstName);
  EXPECT_EQ(Kelm::FacebookId(), user.id);
}

TEST_F(AccountFacadeTest, ARefusedTokenOrNoReplyLinksNothing) {
  NewDevice("device-refused", true);
  InitSocial();
  // The login itself wrote "FBConnected" = 1; the refusal takes it back.
  server().SetIdentityVerifier(
      [](const std::string&, const std::string&, const std::string&) { return false; });
  Link refused;
  ConnectFacebook(refused);
  ASSERT_TRUE(RunUntil([&] { return refused.called; }, kLimit));
  EXPECT_FALSE(refused.result);
  // The default of -1 tells a stored 0 from a missing key, so this proves that the mark was
  // written back and not just absent.
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kConnectedPref, -1), 0);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Account link refused by the backend, code 21"));

  // An empty function takes the refusing verifier away. The second failure can then only come from
  // the damaged reply.
  server().SetIdentityVerifier({});
  server().InjectFault(Trekvale::kSaveFacebookUserScript, backend::Fault::MalformedBody(), 1);
  Link lost;
  ConnectFacebook(lost);
  ASSERT_TRUE(RunUntil([&] { return lost.called; }, kLimit));
  EXPECT_FALSE(lost.result);
  EXPECT_TRUE(Logged(LogLevel::Warning, "No reply to the account link save_facebook_user.php"));
  // Neither a refusal nor a lost reply may be taken for a choice between two accounts.
  EXPECT_EQ(engine::FindObjectOfType<FacebookSelectSession>(), nullptr);
}

TEST_F(AccountFacadeTest, ALoginThatFailsPostsNothing) {
  NewDevice("device-cancel", true);
  InitSocial();
  // Set after InitSocial() and before the link, so it affects the login that the link starts.
  SocialNetworkStandIn::Current().answers.login = platform::Answer::Cancel();
  Link link;
  ConnectFacebook(link);
  ASSERT_TRUE(RunUntil([&] { return link.called; }, kLimit));
  EXPECT_FALSE(link.result);
  // Without a login there is no identity token to send, so the flow has to stop before the backend
  // is asked.
  EXPECT_TRUE(Calls(Trekvale::kSaveFacebookUserScript).empty());
}

TEST_F(AccountFacadeTest, KeepingTheDeviceProgressLinksAgainAsDevice) {
  PrepareChoice();
  Link link;
  ConnectFacebook(link);
  ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, kLimit));
  // While the dialog is open, the link is undecided and its caller has heard nothing.
  EXPECT_FALSE(link.called);
  // Kept as a pointer because it is read again after the taps. That is possible only until the
  // dialog has closed, so the close flag is checked before the longer run below.
  FacebookSelectSession* dialog = Dialog();
  EXPECT_FALSE(dialog->Apple);
  EXPECT_EQ(dialog->ServerLocationName->text, "Lisbon");
  EXPECT_FALSE(dialog->ServerDate->text.empty());

  // Tap() works through the scene's input, so the camera rig and its raycast handler are put in
  // place before the first tap.
  GameObject* rig = CameraHandler::BuildRig();
  rig->AddComponent<RaycastHandler>();
  Frames(1);
  ASSERT_TRUE(Tap("KeepDeviceButton"));
  ASSERT_TRUE(Tap("KeepDeviceButton"));  // a second tap while it closes links nothing more
  ASSERT_TRUE(RunUntil([&] { return link.called; }, kLimit));
  EXPECT_TRUE(link.result);
  const auto sent = Calls(Trekvale::kSaveFacebookUserScript);
  // The first post led to the choice and the second came from the button. If the second tap had
  // counted as well, there would be three.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Field("fb_device"), "1");
  EXPECT_EQ(sent[1].Field("fb_device"), "2");
  EXPECT_TRUE(sent[1].Field("id_token").has_value());
  // The device stays where it was, and so does its secret.
  EXPECT_TRUE(
      server().accounts().sessions().Check(PlayerPrefs::GetString(Trekvale::kUidPref),
                                           PlayerPrefs::GetString(WwwManager::kSessionPref)));
  EXPECT_TRUE(dialog->animator->GetBool(FacebookSelectSession::kCloseFlag));
  // The dialog goes only after its closing time. It is marked as closing first and must be gone
  // once this run is over.
  RunFor(2.5);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(AccountFacadeTest, KeepingTheServerProgressRestartsWithoutCallingBack) {
  PrepareChoice();
  // Gives the restart something to clear: a manager with one achievement. Without an entry, the
  // empty list checked below would prove nothing.
  auto* achievements =
      engine::GameObject::Create("Achievements")->AddComponent<AchievementsManager>();
  Achievement firstTrip;
  firstTrip.Id = 1;
  firstTrip.Name = "First trip";
  achievements->Achievements.push_back(firstTrip);
  Frames(1);
  // Both are set up for the same reason. The restart has to take back the flag and remove the
  // manager, which can be seen only if they were there before.
  UserDataManager::Initialized() = true;
  UserDataManager::Instance();
  const std::string before = PlayerPrefs::GetString(WwwManager::kSessionPref);
  Link link;
  ConnectFacebook(link);
  ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, kLimit));
  // Called directly and not through a tap, so this test needs no camera rig. The achievements are
  // checked right after it, before another frame runs, so they must be cleared within the call.
  Dialog()->KeepServerUser();
  EXPECT_FALSE(AchievementsManager::instance());
  EXPECT_TRUE(achievements->Achievements.empty());
  // The restart goes through the loading scene, whose target is the splash scene, so the game
  // starts over with the other account.
  ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::Instance() != nullptr; }, kLimit));
  EXPECT_EQ(FastSceneLoadingScript::Instance()->SceneToLoad, "SplashScene");
  EXPECT_EQ(Calls(Trekvale::kSaveFacebookUserScript).back().Field("fb_device"), "3");
  // The device now plays the linked account, with the new secret it came with.
  const std::string after = PlayerPrefs::GetString(WwwManager::kSessionPref);
  // The secret has to change along with the account. The old one belonged to device B's own user
  // and would not prove the linked user's id.
  EXPECT_NE(after, before);
  EXPECT_TRUE(
      server().accounts().sessions().Check(PlayerPrefs::GetString(Trekvale::kUidPref), after));
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kConnectedPref), 1);
  EXPECT_FALSE(UserDataManager::Initialized());
  // The manager is gone only after some frames, while its flag was already reset. IsCreated() asks
  // about it without creating it again.
  Frames(2);
  EXPECT_FALSE(UserDataManager::IsCreated());
  // Leaves time for a late callback. None may come, as the restart replaces the game that was
  // waiting for it.
  RunFor(1);
  EXPECT_FALSE(link.called);
}

TEST_F(AccountFacadeTest, AChoiceWithoutProgressDataOrAnUnknownCodeOpensNoDialog) {
  NewDevice("device-odd", true);
  InitSocial();
  // Code 1 is the one that asks for a choice, but without data there is no progress to show. The
  // link then ends as failed and the caller is told.
  Answer(Trekvale::kSaveFacebookUserScript, R"({"success":true,"code":1,"data":null})");
  Link link;
  ConnectFacebook(link);
  ASSERT_TRUE(RunUntil([&] { return link.called; }, kLimit));
  EXPECT_FALSE(link.result);
  EXPECT_EQ(Dialog(), nullptr);

  Answer(Trekvale::kSaveFacebookUserScript, R"({"success":true,"code":7})");
  Link odd;
  ConnectFacebook(odd);
  // An unknown code does not call back, so the wait has to look for the warning in the log.
  // Waiting for the callback, as above, would run into the limit.
  ASSERT_TRUE(RunUntil(
      [&] { return Logged(LogLevel::Warning, "Account link answered with an unknown code: 7"); },
      kLimit));
  EXPECT_FALSE(odd.called);
}

TEST_F(AccountFacadeTest, AppleLinkOnThisPlatformReportsNotConnectedAndPostsNothing) {
  NewDevice("device-apple", true);
  // Starts as connected, so the 0 read below shows that the failed login has withdrawn the mark.
  PlayerPrefs::SetInt(Trekvale::kAppleConnectedPref, 1);
  Link link;
  Trekvale::ConnectToAppleId([&](bool ok) {
    link.called = true;
    link.result = ok;
  });
  ASSERT_TRUE(RunUntil([&] { return link.called; }, kLimit));
  EXPECT_FALSE(link.result);
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kAppleConnectedPref, -1), 0);
  EXPECT_TRUE(Calls(Trekvale::kConnectAppleScript).empty());
  // The sign-in was tried once and failed there, and so no request went to the backend.
  EXPECT_EQ(platform::AppleSignInStandIn::Current().calls().Count("LogIn"), 1u);
}

TEST_F(AccountFacadeTest, FriendsWhoPlayAreCachedForTheRun) {
  NewDevice("device-friends", true);
  InitSocial();
  auto& sdk = SocialNetworkStandIn::Current();
  // Each entry holds id, name, picture address and whether the picture is only a silhouette.
  sdk.friends = {{"f1", "Ana", "", false}, {"f2", "Bo", "", false}};
  std::optional<std::vector<std::string>> got;
  bool called = false;
  // Resets the flag for each question. Otherwise the second wait would end on the first answer.
  auto ask = [&] {
    called = false;
    Trekvale::GetFacebookFriends([&](const std::optional<std::vector<std::string>>& ids) {
      called = true;
      got = ids;
    });
  };
  ask();  // logged out: links first
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, (std::vector<std::string>{"f1", "f2"}));
  // The single post proves that the question itself made the link, since the test did not call
  // ConnectFacebook.
  EXPECT_EQ(Calls(Trekvale::kSaveFacebookUserScript).size(), 1u);

  // The third friend exists only after the first answer. Getting two again shows that the list
  // comes from the cache and not from a new request.
  sdk.friends.push_back({"f3", "Cy", "", false});
  ask();
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_EQ(got->size(), 2u);
}

TEST_F(AccountFacadeTest, InvitableFriendsCarryNameTokenAndPicture) {
  InitSocial();
  auto& sdk = SocialNetworkStandIn::Current();
  // Opens a session directly with the friends permission, so no link and no device user are needed
  // here.
  sdk.StartSession({"email", "user_friends"});
  sdk.invitableFriends = {{"inv-1", "Dee", "http://pic/1", false}, {"inv-2", "Eli", "", true}};
  std::optional<std::vector<FacebookFriend>> got;
  bool called = false;
  Trekvale::GetInvitableFriends([&](const std::optional<std::vector<FacebookFriend>>& list) {
    called = true;
    got = list;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), 2u);
  EXPECT_EQ((*got)[0].Name, "Dee");
  EXPECT_EQ((*got)[0].InviteableId, "inv-1");
  EXPECT_EQ((*got)[0].ImageUrl, "http://pic/1");
  EXPECT_FALSE((*got)[0].ImageIsSilhouette);
  EXPECT_TRUE((*got)[1].ImageIsSilhouette);
  // For someone who can only be invited, the id received is an invitation token. It goes into
  // InviteableId, and FacebookId stays empty.
  EXPECT_TRUE((*got)[0].FacebookId.empty());

  // A failed request must replace the earlier list with no value. An empty list would instead say
  // that there is nobody to invite.
  sdk.answers.graph = platform::Answer::Fail();
  called = false;
  Trekvale::GetInvitableFriends([&](const std::optional<std::vector<FacebookFriend>>& list) {
    called = true;
    got = list;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_FALSE(got.has_value());
}

TEST_F(AccountFacadeTest, RecipientsAreReadFromIndexZeroUpToTheFirstGap) {
  InitSocial();
  auto& sdk = SocialNetworkStandIn::Current();
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // In the first row to[1] is missing, so reading stops there and "c" is dropped. In the second,
  // to[0] exists but is empty: it is skipped, and reading goes on to "b". The third has a single
  // "to", which is passed on as it is. The fourth has no recipient and counts as a failure
  // although the request has an id.
  struct Case {
    Fields fields;
    bool success;
    std::string recipients;
  } cases[] = {
      {{{"request", "r1"}, {"to[0]", "a"}, {"to[2]", "c"}}, true, "a"},
      {{{"request", "r2"}, {"to[0]", ""}, {"to[1]", "b"}}, true, "b"},
      {{{"request", "r3"}, {"to", "x,y"}}, true, "x,y"},
      {{{"request", "r4"}}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipients);
    // Logged out: fails at once, without a request.
    bool called = false, ok = true;
    Trekvale::SendCoinsToFriend("m", "coin", "f1", [&](bool s) {
      called = true;
      ok = s;
    });
    // Checked without running a frame: when logged out, the callback has to come within the call.
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);

    // The session starts only after the logged-out part of the row, and the row's fields are set
    // before the request that returns them.
    sdk.StartSession({"email"});
    sdk.appRequestResultFields = c.fields;
    called = false;
    std::optional<std::string> to;
    Trekvale::AskForCoinsFromFriend(
        "m", "coin", "f1",
        [&](bool s, const std::optional<std::string>&, const std::optional<std::string>& r) {
          called = true;
          ok = s;
          to = r;
        });
    ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
    EXPECT_EQ(ok, c.success);
    // "?" stands for no value at all. The fourth row expects an empty text, so even a failed
    // request must hand over a recipients value.
    EXPECT_EQ(to.value_or("?"), c.recipients);
    // The next row begins with the logged-out case again, so the session must not stay open.
    sdk.LogOut();
  }
}

TEST_F(AccountFacadeTest, StoredRequestsAndTokenRemovalReportTheBackendsAnswer) {
  NewDevice("device-requests", true);
  bool called = false, ok = true;
  // The request does reach the server, as the recorded fields show, with the amount 10 sent as
  // text. The false therefore comes from the backend's answer and not from a call that was dropped
  // on the device.
  Trekvale::StoreRequests("req-1", "f1", 10, [&](bool s) {
    called = true;
    ok = s;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_FALSE(ok);  // no linked account: refused
  const auto sent = Calls(Trekvale::kSentRequestsScript).back();
  EXPECT_EQ(sent.Field("r"), "req-1");
  EXPECT_EQ(sent.Field("t"), "f1");
  EXPECT_EQ(sent.Field("a"), "10");

  // "ok" is still false from the refusal above, so the true expected below can only come from this
  // second answer.
  called = false;
  Trekvale::UnregisterFirebase([&](bool s) {
    called = true;
    ok = s;
  });
  ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
  EXPECT_TRUE(ok);
}

}  // namespace
