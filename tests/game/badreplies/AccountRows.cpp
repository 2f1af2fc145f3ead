// The account's rows: the logins of the start screen (e-mail, the social
// network, Apple), the password reminder, the links made from the profile
// tab, and the privacy requests of the settings. A reply the step cannot
// use is told and changes nothing: no login is counted without the
// account's session, no link is marked made, no removal is taken as done;
// the screen under the popup leads on and the same step works once the
// backend answers again. No secret the player typed reaches the log.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/KelmService.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/PreferenceKeys.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/SettingsPopup.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/services/SettingsPopupSettings.h"
#include "game/services/Trekvale.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartupScript.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double kLimit = 10;
constexpr const char* kAddress = "row.player@example.com";

// A reply that says "success" with code 0 and carries no data object.
bool SaysSuccess(const BadReply& kind) {
  return std::string(kind.name) == "DataNull" || std::string(kind.name) == "WrongType";
}

// Start-up without its road: it counts how the start screen hands back.
class CountingStartup : public StartupScript {
 public:
  int checks = 0;
  int buttons = 0;
  void Awake() override {}
  void Start() override {}
  void CheckRegistration() override { ++checks; }
  void GoToRegistration() override { ++buttons; }
};

CountingStartup* BuildStart(BadReplyTest& test) {
  FirebaseManager::EnsureCreated();
  GameObject* scene = GameObject::Create("StartScene");
  auto* startup = scene->AddComponent<CountingStartup>();
  GameObject* loading = GameObject::Create("Loading", scene->transform());
  loading->SetActive(false);
  startup->LoadingObject = loading;
  BuildStartScreen(*startup, scene->transform());
  GameObject* panel = startup->ButtonsController->gameObject();
  panel->SetActive(true);
  panel->GetComponent<engine::Animator>()->SetTrigger(RegistrationButtonsController::kShowTrigger);
  test.Frames(3);
  startup->ButtonsController->SetTrigger(RegistrationButtonsController::kRestoreViewTrigger);
  test.Frames(3);
  return startup;
}

RestoreInputField* Field(const char* name) {
  GameObject* o = GameObject::Find(name);
  return o ? o->GetComponent<RestoreInputField>() : nullptr;
}

std::string StoredSession() { return PlayerPrefs::GetString(WwwManager::kSessionPref); }

bool SessionIsCurrent(BadReplyTest& test) {
  return test.server().accounts().sessions().Check(PlayerPrefs::GetString(Trekvale::kUidPref),
                                                   StoredSession());
}

bool LogHolds(BadReplyTest& test, const std::string& text) {
  for (const auto& line : test.world().log().Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// A registered player with totals, an address and, when asked, the
// password a reminder mailed him.
std::string PlayerWithAddress(BadReplyTest& test, bool withPassword) {
  EXPECT_TRUE(test.RegisterInStartCity());
  test.server().Db().Execute("UPDATE accounts SET email = ? WHERE id = ?",
                             {std::string(kAddress), test.account_});
  test.Give(100, 10, 20);
  if (!withPassword) return "";
  bool done = false;
  WwwManager::DoPost(WwwManager::API_URL() + RegistrationButtonsController::kRestorePasswordScript,
                     FormFields{{"e", kAddress}},
                     [&](const std::optional<std::string>&) { done = true; });
  EXPECT_TRUE(test.RunUntil([&] { return done; }, kLimit));
  const auto mails = test.server().accounts().SentMails();
  EXPECT_FALSE(mails.empty());
  const std::string body = mails.empty() ? "" : mails.back().body;
  return body.substr(body.rfind(' ') + 1);
}

// The e-mail login: a login is counted only with the account's session.
BAD_REPLY_DRIVER(RegistrationButtonsController::kLoginEmailScript) {
  const char* script = RegistrationButtonsController::kLoginEmailScript;
  const std::string password = PlayerWithAddress(test, true);
  ASSERT_FALSE(password.empty());
  CountingStartup* startup = BuildStart(test);
  RestoreInputField* email = Field(start_screen::kEmailField);
  RestoreInputField* secret = Field(start_screen::kPasswordField);
  ASSERT_TRUE(email && secret);
  email->SetText(kAddress);
  secret->SetText(password);
  const std::string session = StoredSession();
  test.Spoil(script, kind, std::nullopt);
  startup->ButtonsController->Login(email, secret);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(startup->checks, 0) << "no login without the account";
  EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kJustLoggedInPref));
  EXPECT_EQ(StoredSession(), session) << "the device keeps its own session";
  // The way on: the same tap logs in once the pause is over.
  test.RunFor(RegistrationButtonsController::kLoginFreeze + 0.1);
  EXPECT_FALSE(startup->ButtonsController->clickFreezed) << "the login button takes taps";
  startup->ButtonsController->Login(email, secret);
  EXPECT_TRUE(test.RunUntil([&] { return startup->checks == 1; }, kLimit));
  EXPECT_NE(StoredSession(), session);
  EXPECT_TRUE(SessionIsCurrent(test));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_FALSE(LogHolds(test, password)) << "the password never reaches the log";
  test.ExpectTotalsAsTheServers();
}

// The reminder: "sent" is said only when the backend says it with its data.
BAD_REPLY_DRIVER(RegistrationButtonsController::kRestorePasswordScript) {
  const char* script = RegistrationButtonsController::kRestorePasswordScript;
  PlayerWithAddress(test, false);
  CountingStartup* startup = BuildStart(test);
  RestoreInputField* email = Field(start_screen::kEmailField);
  ASSERT_NE(email, nullptr);
  email->SetText(kAddress);
  const size_t mails = test.server().accounts().SentMails().size();
  test.Spoil(script, kind, std::nullopt);
  startup->ButtonsController->SendPassword(email);
  test.Settle();
  test.Heal();
  EXPECT_FALSE(TextPopupScript::Showing()) << "nothing says a password was sent";
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(test.server().accounts().SentMails().size(), mails);
  // The way on: the same tap sends the reminder after the short pause.
  test.RunFor(RegistrationButtonsController::kShortFreeze + 0.1);
  EXPECT_FALSE(startup->ButtonsController->clickFreezed);
  startup->ButtonsController->SendPassword(email);
  EXPECT_TRUE(test.RunUntil(
      [] {
        return TextPopupScript::Showing() &&
               TextPopupScript::Title() == RegistrationButtonsController::kPasswordSentTitle;
      },
      kLimit));
  EXPECT_EQ(test.server().accounts().SentMails().size(), mails + 1);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// The social and Apple logins: a reply without the account's session sends
// the player back to the buttons, told, and the next try logs in.
void DriveSocialLogin(BadReplyTest& test, const BadReply& kind, bool apple) {
  const char* script =
      apple ? RegistrationScript::kAppleScript : RegistrationScript::kFacebookScript;
  PlayerWithAddress(test, false);
  CountingStartup* startup = BuildStart(test);
  if (apple) {
    // The platform has no sign-in with Apple; the backend takes the row's
    // token as the service's.
    test.server().SetIdentityVerifier(
        [](const std::string&, const std::string&, const std::string&) { return true; });
  } else {
    platform::SocialNetworkStandIn::Current().user = {"fb-row", "Ada", "Row", kAddress, ""};
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(test.RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  }
  const auto login = [&] {
    if (apple)
      startup->Registration->createAppleAccount("apple-row", kAddress, "Ada Row", "token-row");
    else
      startup->Registration->LoginFacebook();
  };
  const std::string session = StoredSession();
  test.Spoil(script, kind, std::nullopt);
  login();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(startup->checks, 0) << "no login without the account";
  EXPECT_EQ(startup->buttons, 1) << "back to the start screen's buttons";
  EXPECT_EQ(StoredSession(), session);
  EXPECT_FALSE(PlayerPrefs::HasKey(Trekvale::kJustLoggedInPref));
  // The way on: the next try logs in.
  login();
  EXPECT_TRUE(test.RunUntil([&] { return startup->checks == 1; }, kLimit));
  EXPECT_NE(StoredSession(), session);
  EXPECT_TRUE(SessionIsCurrent(test));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_FALSE(LogHolds(test, "token-row")) << "the identity token never reaches the log";
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(RegistrationScript::kFacebookScript) { DriveSocialLogin(test, kind, false); }
BAD_REPLY_DRIVER(RegistrationScript::kAppleScript) { DriveSocialLogin(test, kind, true); }

SettingsPopupProfile* OpenProfile(BadReplyTest& test) {
  SettingsPopup::BuildScene();
  test.Frames(3);
  GameObject* tab = GameObject::Find("ProfileButton");
  if (!tab) return nullptr;
  tab->SendMessage("Clicked");
  test.Settle();
  return engine::FindObjectOfType<SettingsPopupProfile>();
}

int64_t Links(BadReplyTest& test, const char* network) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM social_links WHERE network = ? AND account_id = ?",
      {std::string(network), test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The profile's link to the social network: marked made only with the
// backend's data, and the profile's buttons take taps again.
BAD_REPLY_DRIVER(Trekvale::kSaveFacebookUserScript) {
  const char* script = Trekvale::kSaveFacebookUserScript;
  PlayerWithAddress(test, false);
  platform::SocialNetworkStandIn::Current().user = {"fb-link", "Ada", "Row", kAddress, ""};
  FacebookMethods::ActivateApp();
  ASSERT_TRUE(test.RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  SettingsPopupProfile* profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  test.Spoil(script, kind, std::nullopt);
  profile->ConnectToFacebook();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(profile->pendingSave) << "the tab's buttons take taps again";
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kConnectedPref, 0), 0) << "no link is shown";
  EXPECT_EQ(Links(test, "facebook"), 0);
  // The way on: the next tap links.
  profile->ConnectToFacebook();
  EXPECT_TRUE(test.RunUntil([&] { return !profile->pendingSave; }, kLimit));
  test.Settle();
  EXPECT_EQ(PlayerPrefs::GetInt(FacebookMethods::kConnectedPref, 0), 1);
  EXPECT_EQ(Links(test, "facebook"), 1);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// Sign-in with Apple never connects on this platform, so the link is never
// posted whatever the backend would answer; the tab leads on.
BAD_REPLY_DRIVER(Trekvale::kConnectAppleScript) {
  const char* script = Trekvale::kConnectAppleScript;
  PlayerWithAddress(test, false);
  SettingsPopupProfile* profile = OpenProfile(test);
  ASSERT_NE(profile, nullptr);
  test.Spoil(script, kind, std::nullopt);
  profile->ConnectToApple();
  test.Settle();
  test.Heal();
  EXPECT_EQ(test.TimesPosted(script), 0);
  EXPECT_FALSE(profile->pendingSave) << "the tab's buttons take taps again";
  EXPECT_EQ(PlayerPrefs::GetInt(Trekvale::kAppleConnectedPref, -1), 0);
  EXPECT_EQ(Links(test, "apple"), 0);
  test.ExpectTotalsAsTheServers();
}

// The registration check tells the backend this device's analytics id,
// by which the service knows the device plays the user.
void OwnDevice(BadReplyTest& test) {
  bool checked = false;
  Trekvale::CheckRegistration([&](bool, bool) { checked = true; });
  ASSERT_TRUE(test.RunUntil([&] { return checked; }, kLimit));
}

int KelmPosted(BadReplyTest& test, const std::string& script) {
  int n = 0;
  for (const auto& call : test.server().kelm().Received()) n += call.script == script ? 1 : 0;
  return n;
}

int64_t DataRequests(BadReplyTest& test) {
  const auto rows = test.server().Db().Query("SELECT COUNT(*) AS n FROM kelm_data_requests", {});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The privacy requests of the analytics service: the caller hears false for
// a reply that says no success, nothing shows, and the next request is
// taken.
void DriveDataRequest(BadReplyTest& test, const BadReply& kind, bool removal) {
  const char* script = removal ? Kelm::kRequestDataRemovalScript : Kelm::kRequestDataInfoScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  ASSERT_NO_FATAL_FAILURE(OwnDevice(test));
  const int64_t player = std::stoll(PlayerPrefs::GetString(Trekvale::kUidPref));
  const auto ask = [&](std::optional<bool>& answer) {
    const auto told = [&answer](bool ok) { answer = ok; };
    if (removal)
      Kelm::RequestDataRemoval(player, {{"uid", std::to_string(player)}}, told);
    else
      Kelm::RequestDataInfo(player, {{"uid", std::to_string(player)}}, told);
    return test.RunUntil([&] { return answer.has_value(); }, kLimit);
  };
  const int64_t stored = DataRequests(test);
  const int before = KelmPosted(test, script);
  test.server().kelm().InjectFault(script, kind.fault(), std::nullopt);
  std::optional<bool> answer;
  EXPECT_TRUE(ask(answer)) << "the caller hears of it";
  test.Settle();
  test.server().kelm().ClearFaults();
  EXPECT_GT(KelmPosted(test, script), before);
  EXPECT_EQ(answer, std::optional<bool>(SaysSuccess(kind))) << "only a success is one";
  EXPECT_EQ(DataRequests(test), stored) << "the spoiled reply stood for nothing stored";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "the service shows nothing";
  // The way on: the next request is taken.
  std::optional<bool> again;
  EXPECT_TRUE(ask(again));
  EXPECT_EQ(again, std::optional<bool>(true));
  EXPECT_EQ(DataRequests(test), stored + 1);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(Kelm::kRequestDataInfoScript) { DriveDataRequest(test, kind, false); }
BAD_REPLY_DRIVER(Kelm::kRequestDataRemovalScript) { DriveDataRequest(test, kind, true); }

bool AccountGone(BadReplyTest& test) {
  return test.server().Db().Query("SELECT id FROM accounts WHERE id = ?", {test.account_}).empty();
}

bool RemovedSceneShown() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == StartupScript::kAccountRemovedScene;
}

// The account's removal from the settings: a removal the service did not
// confirm is told, the device keeps its user, and the next Yes removes it.
BAD_REPLY_DRIVER(Kelm::kRequestAccountDeletionScript) {
  const char* script = Kelm::kRequestAccountDeletionScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  ASSERT_NO_FATAL_FAILURE(OwnDevice(test));
  SettingsPopup::BuildScene();
  test.Frames(3);
  const auto remove = [&] {
    GameObject* button = GameObject::Find("RemoveAccountButton");
    ASSERT_NE(button, nullptr);
    button->SendMessage("Clicked");
    test.Frames(2);
    ASSERT_TRUE(TextPopupScript::Showing()) << "the player is asked first";
    TextPopupScript::YesCallback()();
  };
  test.server().kelm().InjectFault(script, kind.fault(), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(remove());
  test.Settle();
  test.RunFor(0.5);
  test.server().kelm().ClearFaults();
  EXPECT_GE(KelmPosted(test, script), 1);
  EXPECT_FALSE(AccountGone(test)) << "the spoiled reply removed nothing";
  if (SaysSuccess(kind)) {
    // The service said "success": the device takes the removal as made.
    EXPECT_TRUE(RemovedSceneShown());
    return;
  }
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(RemovedSceneShown());
  EXPECT_EQ(PlayerPrefs::GetInt(StartupKeys::kAccountRemovedPref, 0), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey(Trekvale::kUidPref)) << "the device keeps its user";
  EXPECT_NE(engine::FindObjectOfType<SettingsPopup>(), nullptr) << "the settings stay open";
  test.ExpectTotalsAsTheServers();
  // The way on: the next Yes removes the account.
  ASSERT_NO_FATAL_FAILURE(remove());
  EXPECT_TRUE(test.RunUntil(RemovedSceneShown, kLimit));
  EXPECT_TRUE(AccountGone(test));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

}  // namespace
