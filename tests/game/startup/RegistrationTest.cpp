// The start screen against the loopback backend and the platform stand-ins:
// quick start, the social-network and Apple logins, the e-mail login and the
// password reminder with the address rule, the restore view's text field and
// the back key. Start-up itself is a recording stand-in here.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/Trekvale.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartScreenBackButton.h"
#include "game/startup/StartupScript.h"
#include "game/ui/InputTextField.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"
#include "platform/AppleSignInStandIn.h"
#include "platform/CloudServices.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/TouchKeyboardStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using platform::SocialNetworkStandIn;
namespace ss = game::start_screen;

namespace {

// Passed as the limit to each RunUntil wait below, so a callback that does not come ends in a
// failed check instead of an endless loop. It bounds the wait only; a condition met earlier ends
// it at once.
constexpr double kLimit = 30;
// Plays two parts that must agree: AccountWithPassword saves it on the owner's account, and the
// tests type it into the e-mail field. It also has to pass RestoreInputField::IsValidEmail, or the
// login and reminder tests would stop at the invalid-address popup before sending anything.
constexpr const char* kAddress = "traveller@example.com";

// Start-up without its sequence: it only counts how the screens hand back.
class RecordingStartup : public StartupScript {
 public:
  // Counts successful hand-backs. Tests wait for an exact value, so a test that logs in twice
  // waits for 1 and then 2, while one that loops over successful logins sets it back to 0 for each
  // row.
  int checks = 0;
  // Counts the returns to the buttons after a login that was refused, cancelled or could not be
  // read. A test normally checks this and checks together, since one login must end in exactly one
  // of the two.
  int registrations = 0;
  // Left empty, together with Start, so that the frames run by the fixture do not set off the base
  // class's start-up work while a test is looking at the screen.
  void Awake() override {}
  void Start() override {}
  void CheckRegistration() override { ++checks; }
  void GoToRegistration() override { ++registrations; }
};

class RegistrationTest : public testing_support::GameTest {
 protected:
  // The order matters: the base fixture comes first because the rest uses its world, and the
  // start-up component and its LoadingObject must exist before BuildStartScreen receives the
  // start-up. LoadingObject begins inactive, so a later true from Loading() is the doing of the
  // login under test. NewDevice comes last and gives each test a user id and a stored session
  // secret to compare with.
  void SetUp() override {
    GameTest::SetUp();
    FirebaseManager::EnsureCreated();
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    GameObject* scene = GameObject::Create("StartScene");
    startup = scene->AddComponent<RecordingStartup>();
    GameObject* loading = GameObject::Create("Loading", scene->transform());
    loading->SetActive(false);
    startup->LoadingObject = loading;
    BuildStartScreen(*startup, scene->transform());
    NewDevice("device-A");
    Frames(1);
  }

  // Dereferences the field that is filled while SetUp builds the screen, so it can be used from
  // the end of SetUp onwards. Panel() goes through it and is still valid while the panel is
  // inactive.
  RegistrationButtonsController& Controller() { return *startup->ButtonsController; }
  GameObject* Panel() { return Controller().gameObject(); }
  bool Loading() { return startup->LoadingObject->activeSelf(); }

  // What start-up does when it shows the buttons.
  void ShowButtons() {
    // The panel is activated before its animator gets the trigger, then three frames run so that
    // the objects of the view are in place before a test looks for them or taps them.
    Panel()->SetActive(true);
    Panel()->GetComponent<engine::Animator>()->SetTrigger(
        RegistrationButtonsController::kShowTrigger);
    Frames(3);
  }
  // A failed ASSERT in a helper leaves only the helper, not the test that called it. If the tap
  // misses, the test goes on and its later lookups of the restore fields fail too, so read the
  // first failure.
  void ShowRestoreView() {
    ShowButtons();
    ASSERT_TRUE(Tap(ss::kRestoreAccountButton));
    Frames(2);
    ASSERT_NE(GameObject::Find(ss::kEmailField), nullptr);
  }

  // A device with its own backend user id.
  void NewDevice(const std::string& key) {
    // The old user is dropped before the identifier changes, so the request that follows asks for
    // an id for the new key and not on behalf of the former user. The callback ignores its
    // arguments: this waits for completion and does not check that an id was granted.
    WwwManager::ForgetUser();
    world().device().deviceUniqueIdentifier = key;
    bool done = false;
    Trekvale::GetUniqueIdentifier([&](bool, const std::optional<std::string>&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, kLimit));
  }

  // Sends a request as a feature of the game would and waits for the answer. An absent reply and
  // an empty one both come back as an empty string, so callers search the result for a fragment
  // such as "true" and a missing reply simply fails that search.
  std::string Post(const std::string& script, FormFields fields) {
    std::optional<std::string> reply;
    bool done = false;
    WwwManager::DoPost(ApiUrl() + script, std::move(fields),
                       [&](const std::optional<std::string>& r) {
                         reply = r;
                         done = true;
                         // As a feature that logs in would, keep the secret a reply hands over.
                         if (const auto root = r ? JsonReader::ParseObject(*r) : std::nullopt)
                           WwwManager::StoreSession(*root);
                       });
    // EXPECT is used here because ASSERT returns without a value and so does not compile in a
    // function that returns a string. After a timeout the function still returns, with an empty
    // reply.
    EXPECT_TRUE(RunUntil([&] { return done; }, kLimit));
    return reply.value_or("");
  }

  // The stored session secret, and whether the backend knows the stored
  // user id by it.
  static std::string StoredSession() { return PlayerPrefs::GetString(WwwManager::kSessionPref); }
  bool SessionIsCurrent() {
    return server().accounts().sessions().Check(PlayerPrefs::GetString(Trekvale::kUidPref),
                                                StoredSession());
  }

  // Every request made so far has been answered.
  void Drain() {
    // Call this before expecting that nothing was sent or that a count stayed at one. Without it,
    // a request still on its way could reach the backend after the check and go unnoticed.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  }

  using GameTest::Logged;
  // Looks for an analytics event by its exact name. Declaring this overload hides the base
  // fixture's Logged, which takes a log level and a text, so the using line above is what keeps
  // both callable from the tests.
  bool Logged(const std::string& event) {
    const auto& events = platform::CloudServices::Current().Events();
    return std::any_of(events.begin(), events.end(),
                       [&](const auto& e) { return e.name == event; });
  }
  // Counts the social network's app events of one name and, on the way, checks that each match
  // carries neither a value nor parameters. A stray payload therefore fails the test even when the
  // count is right.
  int AppEvents(const std::string& name) {
    int n = 0;
    for (const auto& e : SocialNetworkStandIn::Current().AppEvents()) {
      if (e.name != name) continue;
      EXPECT_FALSE(e.valueToSum.has_value());
      EXPECT_TRUE(e.params.empty());
      ++n;
    }
    return n;
  }

  // Waits for a popup with exactly this title, so it can follow a tap whose popup appears only
  // once the backend has replied. A popup with another title does not end the wait.
  bool PopupShows(const char* title) {
    return RunUntil([&] { return TextPopupScript::Showing() && TextPopupScript::Title() == title; },
                    kLimit);
  }
  // Closes the popup with the back key and not with its button. The two frames let the key be
  // handled; the check then makes sure that no popup is left to be mistaken for the next one.
  void ClosePopup() {
    world().input().PressBack();
    Frames(2);
    ASSERT_FALSE(TextPopupScript::Showing());
  }

  // Needs the restore view to be showing. GameObject::Find returns null for the fields while their
  // view is inactive, and the result is dereferenced here, so call ShowRestoreView first.
  RestoreInputField* Field(const char* name) {
    return GameObject::Find(name)->GetComponent<RestoreInputField>();
  }

  // Fills in the network's user and then waits for the SDK to report itself initiated, so that a
  // login under test is not mixed up with initialisation. Tests that need other users afterwards
  // only replace sdk.user.id.
  void SetUpSocialUser(const std::string& id) {
    auto& sdk = SocialNetworkStandIn::Current();
    sdk.user = {id, "Ada Mae", "Lovelace", "ada@example.com", ""};
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  }

  // An account with a mailed password, on a device of its own; this device
  // is fresh again afterwards.
  std::string AccountWithPassword(const std::string& address) {
    // The steps depend on each other: quick start creates the account, the profile call ties the
    // address to it, and only then can the reminder find that address and mail a password. A
    // separate owner device is used so that the later e-mail login has to move the account to this
    // device.
    NewDevice("owner-device");
    Post(RegistrationScript::kQuickstartScript,
         FormFields{{"start_city", "6"}, {"start_energy", "40"}});
    EXPECT_NE(Post("save_user_profile.php", FormFields{{"e", address}}).find("true"),
              std::string::npos);
    Post(RegistrationButtonsController::kRestorePasswordScript, FormFields{{"e", address}});
    const auto mails = server().accounts().SentMails();
    EXPECT_FALSE(mails.empty());
    const std::string body = mails.empty() ? "" : mails.back().body;
    NewDevice("device-A");
    // Clears the recorded requests, so that Calls in the test counts only what the test itself
    // causes. The sent mails are not cleared by this, which is why a later reminder brings their
    // number to two.
    server().ClearReceived();
    // The password is whatever follows the last space of the mail. A body ending in "is abc123"
    // gives "abc123". With no space, rfind returns npos, adding 1 wraps to 0, and the whole body
    // is returned.
    return body.substr(body.rfind(' ') + 1);
  }

  // Set in SetUp from AddComponent. The scene object holds the component, so the fixture only
  // borrows the pointer and does not delete it.
  RecordingStartup* startup = nullptr;
};

// ---- the screen as a player sees it -----------------------------------------

TEST_F(RegistrationTest, EveryButtonIsTappableAndShowsItsTermInItsView) {
  struct Case {
    const char* name;
    const char* term;
    bool restoreView;
  };
  const Case cases[] = {
      {ss::kQuickstartButton, ss::kQuickstartTerm, false},
      {ss::kFacebookButton, ss::kFacebookTerm, false},
      {ss::kRestoreAccountButton, ss::kRestoreAccountTerm, false},
      {ss::kEmailField, ss::kEmailTerm, true},
      {ss::kPasswordField, ss::kPasswordTerm, true},
      {ss::kLoginButton, ss::kLoginTerm, true},
      {ss::kSendPasswordButton, ss::kSendPasswordTerm, true},
      {ss::kBackButton, ss::kBackTerm, true},
  };
  EXPECT_FALSE(Panel()->activeSelf());  // hidden until start-up shows it
  ShowButtons();
  // Both passes walk all eight rows. In the first, the three registration buttons must be found
  // and the five restore items must not; after the tap on the restore button the second pass
  // expects the reverse. This catches an item that is left visible in both views.
  for (bool restore : {false, true}) {
    if (restore) {
      ASSERT_TRUE(Tap(ss::kRestoreAccountButton));
      Frames(2);
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      GameObject* o = GameObject::Find(c.name);
      if (c.restoreView != restore) {
        EXPECT_EQ(o, nullptr);  // inactive in the other view
        continue;
      }
      ASSERT_NE(o, nullptr);
      auto* collider = o->GetComponent<engine::Collider2D>();
      ASSERT_NE(collider, nullptr);
      // Asks the physics which collider lies at the item's own position. Getting back its own
      // collider shows that nothing else covers it there, which a mere check that the collider
      // exists would miss.
      EXPECT_EQ(engine::Physics2D::OverlapPoint(o->transform()->position()), collider);
      bool handles = false;
      // One component that handles the click is enough. The loop does not care which one, so the
      // handler may move to another component of the same object without breaking the test.
      for (auto& comp : o->components())
        handles = handles || comp->HasHandler(RaycastHandler::kClicked);
      EXPECT_TRUE(handles);
      ASSERT_NE(o->GetComponent<engine::TextLabel>(), nullptr);
      EXPECT_EQ(o->GetComponent<engine::TextLabel>()->text, c.term);
    }
  }
  ASSERT_TRUE(Tap(ss::kBackButton));
  Frames(2);
  EXPECT_TRUE(Controller().ShowingRegistration);
  EXPECT_NE(GameObject::Find(ss::kQuickstartButton), nullptr);
  EXPECT_EQ(GameObject::Find(ss::kEmailField), nullptr);
  // The start-up's fields are wired.
  EXPECT_TRUE(startup->SplashLogos && startup->Registration && startup->facebookIconObject &&
              startup->saveProgressText);
  EXPECT_EQ(startup->Registration->startup.get(), startup);
}

TEST_F(RegistrationTest, APanelShownAgainOpensAtTheRegistrationView) {
  ShowRestoreView();
  // The panel is hidden while the restore view is open, so the view state is at its non-default
  // value when the panel is shown again. The registration view must come back by itself, without
  // the back button.
  Panel()->SetActive(false);  // a login hid it
  ShowButtons();
  EXPECT_TRUE(Controller().ShowingRegistration);
  EXPECT_NE(GameObject::Find(ss::kQuickstartButton), nullptr);
  EXPECT_EQ(GameObject::Find(ss::kEmailField), nullptr);
  ASSERT_TRUE(Tap(ss::kRestoreAccountButton));
  Frames(2);
  EXPECT_NE(GameObject::Find(ss::kEmailField), nullptr);
}

// ---- quick start --------------------------------------------------------------

TEST_F(RegistrationTest, QuickStartMakesTheAccountAndHandsBackWithTheIntro) {
  // Taken before the tap, because the login replaces the stored secret. Comparing with it shows
  // that the secret changed, and SessionIsCurrent shows that the backend accepts the new one;
  // either check alone would let a broken exchange pass.
  const std::string before = StoredSession();
  ShowButtons();
  ASSERT_TRUE(Tap(ss::kQuickstartButton));
  // Checked straight after the tap, before waiting for the hand-back: the panel goes away when the
  // login begins, so the player cannot start a second one while the first is running.
  EXPECT_FALSE(Panel()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return startup->checks == 1; }, kLimit));

  const auto posted = Calls(RegistrationScript::kQuickstartScript);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Field("sc"), "1");
  EXPECT_EQ(posted[0].Field("start_city"), "6");
  EXPECT_EQ(posted[0].Field("start_energy"), "40");
  EXPECT_TRUE(startup->shouldShowIntroduction);
  // Quick start has the loading object hidden by the time it hands back, whereas the social and
  // e-mail logins leave it showing. A change to code shared by the logins has to keep this
  // difference.
  EXPECT_FALSE(Loading());
  EXPECT_EQ(Player::Data().currentCityId, 6);
  EXPECT_EQ(AppEvents(RegistrationScript::kCompleteRegistrationEvent), 1);
  EXPECT_TRUE(Logged(RegistrationScript::kSignUpEvent));
  EXPECT_EQ(startup->registrations, 0);
  // The login handed out the device's next secret, and it was kept.
  EXPECT_NE(StoredSession(), before);
  EXPECT_TRUE(SessionIsCurrent());
  // The backend now knows the device as registered.
  EXPECT_NE(Post(Trekvale::kCheckRegistrationScript, {}).find("\"registered\":true"),
            std::string::npos);
}

TEST_F(RegistrationTest, AQuickStartThatFailsReturnsToTheButtons) {
  struct Case {
    const char* body;
    bool popup;  // no usable reply: the script-error popup over the buttons
  };
  // The first two replies can be read and count as plain refusals, even the one with no success
  // field at all. The last two cannot be used, one cut off in the middle and one with text where a
  // boolean belongs, and these also raise the script-error popup. All four must end at the
  // buttons.
  const Case cases[] = {
      {R"({"success":false,"code":20,"data":null})", false},
      {R"({"code":0})", false},
      {R"({"success":tr)", true},
      {R"({"success":"yes","code":0})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The count carries over between rows, so it goes back to 0 before each login and must be
    // exactly 1 afterwards. The checks counter needs no reset, because it has to stay at 0 through
    // the whole loop.
    startup->registrations = 0;
    Answer(RegistrationScript::kQuickstartScript, c.body);
    startup->Registration->LoginQuickstart();
    EXPECT_EQ(startup->loginScript, RegistrationScript::kQuickstartScript);
    // Waits for the traffic to end and not for the counter to reach 1, so a reply that was handled
    // twice would show up as a count of 2.
    Drain();
    Frames(2);
    EXPECT_EQ(Calls(RegistrationScript::kQuickstartScript).size(), 1u);
    EXPECT_EQ(startup->registrations, 1);
    EXPECT_EQ(startup->checks, 0);
    EXPECT_FALSE(startup->shouldShowIntroduction);
    EXPECT_EQ(AppEvents(RegistrationScript::kCompleteRegistrationEvent), 0);
    SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance();
    EXPECT_EQ(popup != nullptr, c.popup);
    if (popup) {
      EXPECT_TRUE(popup->OkeyButton->activeSelf()) << "the buttons below are the way on";
      EXPECT_EQ(popup->text, TrekvaleManager::GetTranslatedTerm(StartupScript::kScriptErrorTerm));
      EXPECT_TRUE(
          GameTest::Logged(engine::LogLevel::Warning, RegistrationScript::kQuickstartScript));
      // The popup of this row has to be gone before the next one, which again asks whether an
      // instance exists. Left in place, it would satisfy that check without a new popup having
      // been made.
      engine::Destroy(popup->gameObject());
      Frames(1);
    }
    server().ClearReceived();
  }
}

TEST_F(RegistrationTest, UnusableRemoteStartValuesSendTheInCodeDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> city, energy;  // none: the key is missing
    const char* sentCity;
    const char* sentEnergy;
  };
  // A value is usable only if it is a whole number above zero that fits a 32-bit integer. For
  // example, 99999999999 is all digits but exceeds 2147483647, so 6 and 40 are sent instead. The
  // last row makes sure that the fallback does not override good values.
  const Case cases[] = {
      {"missing", std::nullopt, std::nullopt, "6", "40"},
      {"not numbers", "Rome", "lots", "6", "40"},
      {"empty", "", "", "6", "40"},
      {"zero", "0", "0", "6", "40"},
      {"negative", "-1", "-7", "6", "40"},
      {"past a 32-bit integer", "99999999999", "99999999999", "6", "40"},
      {"usable values are sent as they are", "3", "25", "3", "25"},
  };
  SetUpSocialUser("fb-0");
  auto& sdk = SocialNetworkStandIn::Current();
  int n = 0;
  for (bool social : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(social ? "social login, " : "quick start, ") + c.name);
      auto& remote = *FirebaseManager::RemoteConfig();
      // Pairs each remote key with a pointer to the row's optional, hence the two levels below:
      // *value tells whether the key should exist, **value is its text. Erasing the key matters,
      // since a value from the former row would otherwise stay behind.
      const std::pair<const char*, const std::optional<std::string>*> values[] = {
          {FirebaseManager::kStartCityId, &c.city}, {FirebaseManager::kStartEnergy, &c.energy}};
      for (const auto& [key, value] : values) {
        if (*value)
          remote[key] = **value;
        else
          remote.erase(key);
      }
      // The counter runs on across both outer passes, giving devices 1 to 7 for quick start and 8
      // to 14 for the social login. No row thus meets a device that an earlier row has already
      // registered.
      NewDevice("device-" + std::to_string(++n));
      server().ClearReceived();
      // Reset so that the city expected at the end of the row must come from this login. Most rows
      // expect 6, and a 6 left over from the row before would hide a login that sets nothing.
      Player::Data().currentCityId = 0;
      startup->checks = 0;
      if (social) {
        sdk.LogOut();
        // A fresh network id makes each social login create a new account. With a known id the
        // existing account would be found, and in that case the start city is not applied to the
        // player.
        sdk.user.id = "fb-" + std::to_string(n);
        startup->Registration->LoginFacebook();
      } else {
        startup->Registration->LoginQuickstart();
      }
      ASSERT_TRUE(RunUntil([&] { return startup->checks == 1; }, kLimit));
      const auto posted = Calls(social ? RegistrationScript::kFacebookScript
                                       : RegistrationScript::kQuickstartScript);
      ASSERT_EQ(posted.size(), 1u);
      EXPECT_EQ(posted[0].Field("start_city"), c.sentCity);
      EXPECT_EQ(posted[0].Field("start_energy"), c.sentEnergy);
      EXPECT_EQ(Player::Data().currentCityId, std::stoi(c.sentCity));
    }
  }
}

// ---- the social network and Apple --------------------------------------------

TEST_F(RegistrationTest, ASocialLoginMakesANewAccountThenFindsItFromAnotherDevice) {
  SetUpSocialUser("fb-100");
  std::string before = StoredSession();
  // Set by hand so that both outcomes can be seen: the login that creates the account must leave
  // the flag true, and the later login that finds the account must turn it to false.
  startup->shouldShowIntroduction = true;
  ShowButtons();
  ASSERT_TRUE(Tap(ss::kFacebookButton));
  ASSERT_TRUE(RunUntil([&] { return startup->checks == 1; }, kLimit));
  auto posted = Calls(RegistrationScript::kFacebookScript);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Field("fb_id"), "fb-100");
  EXPECT_EQ(posted[0].Field("email"), "ada@example.com");
  EXPECT_EQ(posted[0].Field("first_name"), "Ada Mae");
  EXPECT_EQ(posted[0].Field("last_name"), "Lovelace");
  EXPECT_EQ(posted[0].Field("gender"), "UNKNOWN");
  EXPECT_EQ(posted[0].Field("sc"), "1");
  EXPECT_EQ(posted[0].Field("start_city"), "6");
  EXPECT_EQ(posted[0].Field("start_energy"), "40");
  // The backend took the token by the stand-in's own rule; no record keeps it.
  EXPECT_EQ(posted[0].Field("id_token"), "<redacted>");
  EXPECT_EQ(Kelm::FacebookId(), "fb-100");
  EXPECT_EQ(Player::Data().Name, "Ada Mae");
  EXPECT_EQ(Player::Data().currentCityId, 6);
  EXPECT_TRUE(startup->shouldShowIntroduction);  // a new account keeps it
  EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kJustLoggedInPref));
  EXPECT_TRUE(Logged(RegistrationScript::kSignUpEvent));
  EXPECT_TRUE(Loading());
  EXPECT_NE(StoredSession(), before);
  EXPECT_TRUE(SessionIsCurrent());

  // Another device, the network still logged in: the account is found.
  NewDevice("device-B");
  before = StoredSession();
  // Set to 0 so that the second login can be seen to leave it alone. The start city belongs to a
  // new account; for one that already exists the value must still be 0 when the login hands back.
  Player::Data().currentCityId = 0;
  server().ClearReceived();
  startup->Registration->LoginFacebook();
  ASSERT_TRUE(RunUntil([&] { return startup->checks == 2; }, kLimit));
  EXPECT_EQ(Calls(RegistrationScript::kFacebookScript).size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref), 1);
  EXPECT_FALSE(startup->shouldShowIntroduction);
  EXPECT_EQ(Player::Data().currentCityId, 0);
  EXPECT_EQ(startup->registrations, 0);
  EXPECT_NE(StoredSession(), before);
  EXPECT_TRUE(SessionIsCurrent());
}

TEST_F(RegistrationTest, ARefusedSocialLoginOrProfileGoesBackToTheButtons) {
  struct Case {
    const char* what;
    platform::Answer login, graph;
    std::string userId;
  };
  const Case cases[] = {
      {"login refused", platform::Answer::Fail("denied"), platform::Answer::Ok(), "fb-1"},
      {"login cancelled", platform::Answer::Cancel(), platform::Answer::Ok(), "fb-1"},
      {"profile query fails", platform::Answer::Ok(), platform::Answer::Fail("graph down"), "fb-1"},
      {"profile without an id", platform::Answer::Ok(), platform::Answer::Ok(), ""},
  };
  SetUpSocialUser("fb-1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& sdk = SocialNetworkStandIn::Current();
    // Each row begins logged out of the network, so that the login answer set below is really
    // asked for. Otherwise a row whose login succeeded could carry its session into the next one.
    sdk.LogOut();
    sdk.answers.login = c.login;
    sdk.answers.graph = c.graph;
    sdk.user.id = c.userId;
    startup->registrations = 0;
    startup->Registration->LoginFacebook();
    ASSERT_TRUE(RunUntil([&] { return startup->registrations == 1; }, kLimit));
    // The wait above ends at the first return to the buttons. Draining then lets any late request
    // arrive, so the empty list below proves that a failed login or profile sends nothing to the
    // backend.
    Drain();
    EXPECT_TRUE(Calls(RegistrationScript::kFacebookScript).empty());
    EXPECT_EQ(startup->checks, 0);
  }
}

TEST_F(RegistrationTest, ABackendRefusalOfTheSocialAccountGoesBackToTheButtons) {
  SetUpSocialUser("fb-2");
  // Makes the backend reject every identity. Unlike a refusal by the network itself, the request
  // does go out here, so one call is expected, yet the player ends up at the buttons in the same
  // way.
  server().SetIdentityVerifier(
      [](const std::string&, const std::string&, const std::string&) { return false; });
  startup->Registration->LoginFacebook();
  ASSERT_TRUE(RunUntil([&] { return startup->registrations == 1; }, kLimit));
  EXPECT_EQ(Calls(RegistrationScript::kFacebookScript).size(), 1u);
  EXPECT_EQ(startup->checks, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kJustLoggedInPref));
}

TEST_F(RegistrationTest, SignInWithAppleIsNeverConnectedHere) {
  ShowButtons();
  startup->Registration->LoginApple();
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(RunUntil([&] { return startup->registrations == 1; }, kLimit));
  Drain();
  EXPECT_TRUE(Calls(RegistrationScript::kAppleScript).empty());
  EXPECT_EQ(platform::AppleSignInStandIn::Current().calls().All().size(), 1u);
  EXPECT_EQ(startup->checks, 0);
}

// ---- e-mail login and the password reminder -----------------------------------

TEST_F(RegistrationTest, TheReminderMailsAPasswordAndTheEmailLoginTakesIt) {
  const std::string password = AccountWithPassword(kAddress);
  ShowRestoreView();
  Field(ss::kEmailField)->SetText(kAddress);

  // A reminder for an unknown address marks the field.
  Field(ss::kEmailField)->SetText("nobody@example.com");
  ASSERT_TRUE(Tap(ss::kSendPasswordButton));
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kInvalidEmailTitle));
  EXPECT_TRUE(GameObject::Find("ErrorBackground"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "restore_password.php reply: "));
  ClosePopup();
  // Lets the short pause after a reminder run out. Taps are ignored while clickFreezed is set, so
  // without this the login tap below would do nothing and the popup would not appear.
  RunFor(0.5);

  // A wrong password.
  Field(ss::kEmailField)->SetText(kAddress);
  Field(ss::kPasswordField)->SetText("not-it");
  ASSERT_TRUE(Tap(ss::kLoginButton));
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kInvalidLoginTitle));
  EXPECT_EQ(TextPopupScript::Text(), RegistrationButtonsController::kInvalidLoginText);
  EXPECT_EQ(TextPopupScript::YesText(), RegistrationButtonsController::kOkButton);
  EXPECT_EQ(startup->checks, 0);
  // Read after the refused login, so the later comparison is against the secret that was valid
  // right before the successful one.
  const std::string before = StoredSession();
  EXPECT_TRUE(SessionIsCurrent()) << "a refused login replaced the secret";
  ClosePopup();
  // A login reply holds taps longer than a reminder does: they are still frozen after 0.6 and free
  // again after 0.9. The second login must wait for that.
  RunFor(0.9);
  EXPECT_FALSE(Controller().clickFreezed);

  // The mailed one.
  Field(ss::kPasswordField)->SetText(password);
  ASSERT_TRUE(Tap(ss::kLoginButton));
  ASSERT_TRUE(RunUntil([&] { return startup->checks == 1; }, kLimit));
  const auto posted = Calls(RegistrationButtonsController::kLoginEmailScript);
  // Two calls, because the wrong password was sent to the backend as well. Index 1 is the attempt
  // with the mailed password.
  ASSERT_EQ(posted.size(), 2u);
  // The login went through with the mailed password; no record keeps either.
  EXPECT_EQ(posted[1].Field("e"), "<redacted>");
  EXPECT_EQ(posted[1].Field("p"), "<redacted>");
  EXPECT_TRUE(Loading());
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref), 1);
  EXPECT_FALSE(startup->shouldShowIntroduction);
  EXPECT_TRUE(Logged(RegistrationScript::kSignUpEvent));
  EXPECT_EQ(AppEvents(RegistrationScript::kCompleteRegistrationEvent), 1);
  EXPECT_NE(StoredSession(), before);
  EXPECT_TRUE(SessionIsCurrent());
  // The device now belongs to that account.
  EXPECT_NE(Post(Trekvale::kCheckRegistrationScript, {}).find("\"registered\":true"),
            std::string::npos);
}

TEST_F(RegistrationTest, TheReminderForAKnownAddressSaysSo) {
  AccountWithPassword(kAddress);
  ShowRestoreView();
  Field(ss::kEmailField)->SetText(kAddress);
  ASSERT_TRUE(Tap(ss::kSendPasswordButton));
  EXPECT_TRUE(Controller().clickFreezed);
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kPasswordSentTitle));
  EXPECT_EQ(TextPopupScript::Text(), RegistrationButtonsController::kPasswordSentText);
  EXPECT_EQ(Calls(RegistrationButtonsController::kRestorePasswordScript).size(), 1u);
  // One mail dates from setting up the account and one from this tap. The line above expects a
  // single request, because the recorded requests were cleared in between and the mails were not.
  EXPECT_EQ(server().accounts().SentMails().size(), 2u);
  // The reply is followed by the short pause.
  RunFor(0.25);
  // The two waits enclose the length of the pause: taps are still held 0.25 after the popup was
  // seen and free by 0.5. Changing the short pause beyond these bounds breaks this test and the
  // waits of 0.5 elsewhere.
  EXPECT_TRUE(Controller().clickFreezed);
  RunFor(0.25);
  EXPECT_FALSE(Controller().clickFreezed);
}

TEST_F(RegistrationTest, AnInvalidAddressFreezesClicksAndSendsNothing) {
  ShowRestoreView();
  Field(ss::kEmailField)->SetText("not an address");
  ASSERT_TRUE(Tap(ss::kLoginButton));
  EXPECT_TRUE(Controller().clickFreezed);
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kInvalidEmailTitle));
  EXPECT_EQ(TextPopupScript::Text(), RegistrationButtonsController::kInvalidEmailText);
  EXPECT_NE(GameObject::Find("ErrorBackground"), nullptr);
  ClosePopup();

  // Frozen: another tap shows nothing and sends nothing.
  Controller().SendPassword(Field(ss::kEmailField));
  Frames(2);
  EXPECT_FALSE(TextPopupScript::Showing());
  RunFor(0.5);
  EXPECT_FALSE(Controller().clickFreezed);
  // Tapping the field clears the error mark.
  ASSERT_TRUE(Tap(ss::kEmailField));
  EXPECT_EQ(GameObject::Find("ErrorBackground"), nullptr);
  Drain();
  EXPECT_TRUE(Calls(RegistrationButtonsController::kLoginEmailScript).empty());
  EXPECT_TRUE(Calls(RegistrationButtonsController::kRestorePasswordScript).empty());
}

TEST_F(RegistrationTest, ASecondLoginTapWhileTheRequestIsUnderWaySendsNothing) {
  // Delays just one reply, which keeps the first login under way while the second tap and the
  // reminder are tried. With an immediate answer, the freeze during the request could not be told
  // from the pause after it.
  server().InjectFault(RegistrationButtonsController::kLoginEmailScript,
                       backend::Fault::Delay(std::chrono::milliseconds(300)), 1);
  ShowRestoreView();
  Field(ss::kEmailField)->SetText(kAddress);
  Field(ss::kPasswordField)->SetText("secret");
  ASSERT_TRUE(Tap(ss::kLoginButton));
  ASSERT_TRUE(Tap(ss::kLoginButton));
  Controller().SendPassword(Field(ss::kEmailField));
  // No account was given this address in this test, so the delayed login ends in a refusal. The
  // popup marks the moment the reply was handled, and the pause is measured from there.
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kInvalidLoginTitle));
  // A login reply is followed by the long pause, which still holds taps.
  RunFor(0.6);
  EXPECT_TRUE(Controller().clickFreezed);
  Controller().Login(Field(ss::kEmailField), Field(ss::kPasswordField));
  RunFor(0.3);
  EXPECT_FALSE(Controller().clickFreezed);
  Drain();
  // Two taps and one direct call to Login must add up to a single request: the second tap is
  // stopped by the running request, the direct call by the pause after the reply.
  EXPECT_EQ(Calls(RegistrationButtonsController::kLoginEmailScript).size(), 1u);
  EXPECT_TRUE(Calls(RegistrationButtonsController::kRestorePasswordScript).empty());
}

TEST_F(RegistrationTest, LoginRepliesWithoutSuccessOrAKnownCodeChangeNothing) {
  ShowRestoreView();
  Field(ss::kEmailField)->SetText(kAddress);
  // Success must be true and the code must be a number the login knows. The bodies break this in
  // turn: success false, code missing, code as text, code 7, and an array where an object is
  // expected. None may log in, show a popup or leave clicks frozen.
  for (const char* body :
       {R"({"success":false,"code":1})", R"({"success":true})", R"({"success":true,"code":"x"})",
        R"({"success":true,"code":7})", "[1,2]"}) {
    SCOPED_TRACE(body);
    server().ClearReceived();
    Answer(RegistrationButtonsController::kLoginEmailScript, body);
    // The password field has not been filled in, and the request still goes out, as the count
    // below shows. Only the address is checked before sending.
    Controller().Login(Field(ss::kEmailField), Field(ss::kPasswordField));
    Drain();
    EXPECT_EQ(Calls(RegistrationButtonsController::kLoginEmailScript).size(), 1u);
    // Outlasts the long pause. If the next row started sooner, its login would be ignored and its
    // count of requests would be 0.
    RunFor(0.9);
    EXPECT_FALSE(Controller().clickFreezed);
    EXPECT_FALSE(TextPopupScript::Showing());
    EXPECT_EQ(startup->checks, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kJustLoggedInPref));
  }
}

// ---- the address rule ----------------------------------------------------------

TEST(EmailRule, AcceptsAndRefusesAddresses) {
  struct Case {
    const char* address;
    bool valid;
  };
  // The pairs mark the edges of the rule. One line feed at the end passes but two do not; an
  // underscore is accepted inside a domain label, while a dash may not begin or end one; a quoted
  // local part may hold a space or an escaped quote, but not a backslash before another letter or
  // a bare carriage return. The last domain label needs at least two characters and takes no
  // digit, so "c" and "c0m" both fail.
  const Case cases[] = {
      {"anna@example.com", true},
      {"Anna.Berg@Example.COM", true},
      {"a+tag@example.com", true},
      {"first.last@mail.example.co.uk", true},
      {"o'neil_{x}~!#$%&*/=?^`|-@example.org", true},
      {"@example.com", true},  // the rule lets an empty local part through
      {"\"quoted name\"@example.com", true},
      {"\"a\\\"b\"@example.com", true},
      {"\u00c5sa.\u00d6berg@example.se", true},   // Å and Ö in the local part
      {"\u00e4nna@\u00e5ngstr\u00f6m.se", true},  // å as the first domain letter
      {"anna@ex\u00e4mple.com", true},            // any letter inside the domain
      {"anna@example.com\n", true},               // a final line feed
      {"ab@x_y.com", true},
      {"", false},
      {".anna@example.com", false},
      {"anna.@example.com", false},
      {"an..na@example.com", false},
      {"anna@e.com", false},  // one-letter first domain label
      {"anna@example.c", false},
      {"anna@example.c0m", false},
      {"anna@example.com.", false},
      {"anna@-example.com", false},
      {"anna@example-.com", false},
      {"an na@example.com", false},
      {"anna@exa mple.com", false},
      {"j\u00fcrgen@example.com", false},  // ü is not among the local letters
      {"anna@\u00fcber.com", false},       // nor a first domain letter
      {"anna@ex\u2014ample.com", false},   // a dash sign is no word character
      {"anna@ex\U0001F600mple.com", false},
      {"anna", false},
      {"anna@", false},
      {"anna@@example.com", false},
      {"\"unclosed@example.com", false},
      {"\"a\\b\"@example.com", false},
      {"\"a\rb\"@example.com", false},
      {"anna@example.com\n\n", false},
      {"anna\xff@example.com", false},  // not UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // This is the static overload that takes the text, so no scene or field is needed and the rule
    // can run outside the fixture. The overload without arguments judges a field's own text.
    EXPECT_EQ(RestoreInputField::IsValidEmail(c.address), c.valid);
  }
}

// ---- the restore view's text field ---------------------------------------------

TEST_F(RegistrationTest, ThePasswordFieldMasksLimitsAndEditsTypedText) {
  ShowRestoreView();
  RestoreInputField* field = Field(ss::kPasswordField);
  auto* label = field->tmp.get();
  ASSERT_TRUE(Tap(ss::kPasswordField));
  EXPECT_TRUE(field->Selected());
  EXPECT_EQ(label->text, "");  // the placeholder goes
  // The second letter takes two bytes in UTF-8, so this is four characters in five bytes. Four
  // stars and a Backspace that removes one whole character show that masking and editing work on
  // characters.
  world().input().TypeText("p\u00e4ss");
  Frames(1);
  EXPECT_EQ(field->GetText(), "p\u00e4ss");
  EXPECT_EQ(label->text, "****");
  world().input().PressKey(engine::KeyCode::Backspace);
  Frames(1);
  EXPECT_EQ(field->GetText(), "p\u00e4s");
  EXPECT_EQ(label->text, "***");
  world().input().TypeText("0123456789abcdefghXYZ");  // 3 + 21 characters: 17 fit
  Frames(1);
  // The limit counts characters too: three kept plus ten digits and seven letters make 20,
  // although the text is 21 bytes long. The surplus "hXYZ" is dropped from the end, and the part
  // that fits is kept.
  EXPECT_EQ(field->GetText(), "p\u00e4s0123456789abcdefg");
  EXPECT_EQ(label->text, std::string(20, '*'));
  world().input().PressKey(engine::KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(field->Selected());
  // Typed after Return has left the field. The text must stay the same, since keys belong to a
  // field only while it is selected.
  world().input().TypeText("more");
  Frames(1);
  EXPECT_EQ(field->GetText(), "p\u00e4s0123456789abcdefg");
}

TEST_F(RegistrationTest, TheFieldMirrorsTheTouchKeyboardAndTrimsWhenDone) {
  ShowRestoreView();
  RestoreInputField* field = Field(ss::kEmailField);
  // Text set from code is trimmed at once, as the next line shows, whereas typed text keeps its
  // spaces until editing ends.
  field->SetText("  kept@x.com ");
  EXPECT_EQ(field->GetText(), "kept@x.com");
  ASSERT_TRUE(Tap(ss::kEmailField));
  auto& keyboard = platform::TouchKeyboardStandIn::Current();
  auto session = keyboard.Visible();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->text(), "kept@x.com");
  EXPECT_EQ(session->options().layout, platform::KeyboardLayout::EmailAddress);
  EXPECT_FALSE(session->options().secure);
  EXPECT_FALSE(session->options().autocorrection);
  EXPECT_FALSE(session->options().multiline);
  keyboard.Backspace(10);
  keyboard.Type(" anna@example.com  ");
  Frames(2);
  // While the keyboard is open the field copies its text unchanged, spaces included. Trimming
  // during typing would make the field and the keyboard disagree; it happens once, when Done is
  // pressed, and only then does the address pass the rule.
  EXPECT_EQ(field->GetText(), " anna@example.com  ");
  EXPECT_EQ(field->tmp->text, " anna@example.com  ");
  keyboard.PressDone();
  Frames(2);
  EXPECT_FALSE(field->Selected());
  EXPECT_EQ(field->GetText(), "anna@example.com");
  EXPECT_TRUE(field->IsValidEmail());

  // The password field's keyboard is secure and the label masked.
  ASSERT_TRUE(Tap(ss::kPasswordField));
  session = keyboard.Visible();
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(session->options().secure);
  keyboard.Type("s\u00e9cret");
  Frames(2);
  EXPECT_EQ(Field(ss::kPasswordField)->GetText(), "s\u00e9cret");
  // Six characters in seven bytes give six stars. The mask also applies to text that comes from
  // the touch keyboard, while GetText still returns the real password.
  EXPECT_EQ(Field(ss::kPasswordField)->tmp->text, "******");
}

TEST_F(RegistrationTest, TabMovesToTheNextFieldAndAPressLeaves) {
  ShowRestoreView();
  RestoreInputField* field = Field(ss::kEmailField);
  GameObject* nextObject = GameObject::Create("NextField");
  auto* next = nextObject->AddComponent<InputTextField>();
  next->tmp = nextObject->AddComponent<engine::TextLabel>();
  // The link to the next field is made by hand, to a plain InputTextField with its own label. This
  // shows that Tab follows NextTextField and does not depend on the restore view's own layout.
  field->NextTextField = next;

  field->SetSelected(true);
  Frames(1);
  // The tab falls in the middle of one batch of input. What precedes it goes into the first field,
  // and nothing after it may, so the text ends as "ab".
  world().input().TypeText("ab\tcd");
  Frames(2);
  EXPECT_FALSE(field->Selected());
  EXPECT_TRUE(next->Selected());
  EXPECT_EQ(field->GetText(), "ab");

  field->SetSelected(true);
  Frames(1);
  // A press away from the field deselects it as soon as it begins; the check comes before the
  // touch is released. The release afterwards keeps the touch from being left down.
  world().input().TouchBegin(0, {10, 10});
  Frames(1);
  EXPECT_FALSE(field->Selected());
  world().input().TouchEnd(0, {10, 10});
  Frames(1);
}

// ---- the back key ------------------------------------------------------------

TEST_F(RegistrationTest, TheBackKeyLeavesTheRestoreViewThenAsksToQuit) {
  ShowRestoreView();
  // The key that closes a message popup leaves the view as it is.
  Controller().Login(Field(ss::kEmailField), Field(ss::kPasswordField));
  ASSERT_TRUE(PopupShows(RegistrationButtonsController::kInvalidEmailTitle));
  world().input().PressBack();
  Frames(3);
  EXPECT_FALSE(TextPopupScript::Showing());
  // One key press may have one effect. If the popup and the screen both handled it, closing the
  // message would also throw the player out of the restore view.
  EXPECT_FALSE(Controller().ShowingRegistration);
  EXPECT_NE(GameObject::Find(ss::kEmailField), nullptr);

  world().input().PressBack();
  Frames(3);
  EXPECT_TRUE(Controller().ShowingRegistration);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_NE(GameObject::Find(ss::kQuickstartButton), nullptr);

  world().input().PressBack();
  ASSERT_TRUE(PopupShows(StartScreenBackButton::kExitTitle));
  EXPECT_EQ(TextPopupScript::Text(), StartScreenBackButton::kExitText);
  EXPECT_EQ(TextPopupScript::YesText(), StartScreenBackButton::kYesButton);
  EXPECT_EQ(TextPopupScript::NoText(), StartScreenBackButton::kNoButton);

  // The back key while the popup shows is the popup's: it closes, nothing more.
  world().input().PressBack();
  Frames(3);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_FALSE(world().quitRequested());

  // "No" does nothing; "yes" quits.
  world().input().PressBack();
  ASSERT_TRUE(PopupShows(StartScreenBackButton::kExitTitle));
  ASSERT_TRUE(Tap("NoButton"));
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_FALSE(world().quitRequested());
  world().input().PressBack();
  ASSERT_TRUE(PopupShows(StartScreenBackButton::kExitTitle));
  ASSERT_TRUE(Tap("YesButton"));
  // Quitting is only recorded as a request in the test world, so it can be checked here, after the
  // earlier steps have shown it still false following the back key and "No".
  EXPECT_TRUE(world().quitRequested());
}

}  // namespace
