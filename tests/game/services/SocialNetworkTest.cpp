// The social-network wrapper over the recording stand-in: activation,
// express and read logins, logout, link sharing with its overlays, the
// invite button and the picture address.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/services/FacebookInviteScript.h"
#include "game/services/FacebookMethods.h"
#include "game/startup/GameContent.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::LogLevel;
using platform::Answer;
using platform::SocialNetworkStandIn;

namespace {

// Upper bound for the RunUntil waits in this file. A callback that does not come ends in a failed
// expectation instead of a test that hangs.
constexpr double kLimit = 10;

class SocialNetworkTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
  }

  SocialNetworkStandIn& sdk() { return SocialNetworkStandIn::Current(); }

  // Initialisation finishes some time after ActivateApp() returns, hence the wait. A failed ASSERT
  // leaves only this helper, and the calling test body goes on.
  void Init() {
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  }

  // The optional keeps "not answered yet" apart from "answered false". A timeout also returns
  // false, but the EXPECT has then already marked the test as failed. It is an EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  bool Login() {
    std::optional<bool> got;
    FacebookMethods::LoginFacebook([&](bool ok) { got = ok; });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, kLimit));
    return got.value_or(false);
  }
};

TEST_F(SocialNetworkTest, ActivationInitialisesOnceAndPicksUpARememberedLogin) {
  // Has to be set before Init(), since the session is picked up during initialisation. No login
  // call is made in this test, so an open read session can only come from there.
  sdk().sessionAtInit = true;
  Init();
  EXPECT_TRUE(Logged(LogLevel::Info, "Facebook SDK initiated"));
  EXPECT_TRUE(FacebookMethods::ReadSessionOpen());
  // A second activation is still counted as one, but does not start the SDK again: two
  // activations, one "Init".
  FacebookMethods::ActivateApp();
  EXPECT_TRUE(Logged(LogLevel::Info, "Facebook SDK already initiated"));
  EXPECT_EQ(sdk().calls().Count("Init"), 1u);
  EXPECT_EQ(sdk().ActivationCount(), 2);
}

TEST_F(SocialNetworkTest, ExpressLoginReportsEachOutcome) {
  Init();
  // The two failures differ only in their text. Without one, the log names the missing access
  // token; with "network down", that text is logged.
  struct Case {
    Answer answer;
    bool success;
    const char* log;
  } cases[] = {
      {Answer::Ok(), true, "Express login success: "},
      {Answer::Fail(), false, "Express login failure: Access Token could not be retrieved"},
      {Answer::Fail("network down"), false, "Express login error: network down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    // Each row starts logged out, so a session from the row before cannot supply a user id. Only
    // the success row opens one again, and its user's id is what ExpressUserId() must return.
    sdk().LogOut();
    if (c.success) sdk().StartSession({"email"});
    sdk().answers.expressLogin = c.answer;
    std::optional<bool> got;
    std::optional<std::string> id;
    FacebookMethods::ExpressLogin([&](bool ok, const std::optional<std::string>& uid) {
      got = ok;
      id = uid;
    });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }, kLimit));
    EXPECT_EQ(*got, c.success);
    EXPECT_TRUE(Logged(LogLevel::Info, c.log));
    // The callback carries a user id exactly when it reports success.
    EXPECT_EQ(id.has_value(), c.success);
    if (c.success) {
      EXPECT_EQ(FacebookMethods::ExpressUserId(), sdk().user.id);
    }
  }
}

TEST_F(SocialNetworkTest, ReadLoginMarksConnectedAndIsNotRepeatedWhileOpen) {
  Init();
  // Starts the step at 1 so that the login's rise to 2 can be seen.
  engine::PlayerPrefs::SetInt(FacebookMethods::kPassportRegistrationPref, 1);
  EXPECT_TRUE(Login());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FacebookMethods::kConnectedPref), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FacebookMethods::kPassportRegistrationPref), 2);
  // The permissions are recorded as one text joined by a comma, so their order counts here.
  EXPECT_EQ(sdk().calls().Last("LogInWithReadPermissions")->Arg("permissions"),
            "email,user_friends");
  ASSERT_TRUE(FacebookMethods::IdentityToken().has_value());

  // Already open: true at once, no dialog; a null callback does nothing.
  bool now = false;
  FacebookMethods::LoginFacebook([&](bool ok) { now = ok; });
  // Checked with no frame in between: the callback has to run before LoginFacebook returns.
  EXPECT_TRUE(now);
  FacebookMethods::LoginFacebook(nullptr);
  // Gives a dialog opened by mistake time to reach the record before the calls are counted. The
  // single token refresh covers the login and both repeated calls together.
  Frames(2);
  EXPECT_EQ(sdk().calls().Count("LogInWithReadPermissions"), 1u);
  EXPECT_EQ(sdk().calls().Count("RefreshCurrentAccessToken"), 1u);

  // The tutorial step is never lowered.
  engine::PlayerPrefs::SetInt(FacebookMethods::kPassportRegistrationPref, 3);
  // The session is still open, so this takes the path without a dialog. The step has to stay at 3
  // and not fall back to the 2 a login writes.
  EXPECT_TRUE(Login());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FacebookMethods::kPassportRegistrationPref), 3);
}

TEST_F(SocialNetworkTest, ACancelledLoginFailsAndWritesNothing) {
  Init();
  sdk().answers.login = Answer::Cancel();
  EXPECT_FALSE(Login());
  // Asks for the key and not its value, because a stored 0 would also mean that something was
  // written.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FacebookMethods::kConnectedPref));
  EXPECT_FALSE(FacebookMethods::ReadSessionOpen());
}

TEST_F(SocialNetworkTest, CompleteLogoutRevokesThenLogsOutAndSendsNothingWhenLoggedOut) {
  Init();
  // Run before the login on purpose: the zero count of graph requests would mean nothing once a
  // real logout had sent its own.
  FacebookMethods::CompleteLogout();
  Frames(2);
  EXPECT_EQ(sdk().calls().Count("GraphRequest"), 0u);
  EXPECT_TRUE(Login());
  FacebookMethods::CompleteLogout();
  // The logout is complete only when the session is gone, so waiting for that makes sure the
  // revocation sent before it is in the record.
  ASSERT_TRUE(RunUntil([&] { return !sdk().IsLoggedIn(); }, kLimit));
  const auto* revoke = sdk().calls().Last("GraphRequest");
  ASSERT_NE(revoke, nullptr);
  EXPECT_EQ(revoke->Arg("query"), "me/permissions");
  EXPECT_EQ(revoke->Arg("method"), "DELETE");
}

TEST_F(SocialNetworkTest, SharingShowsLoadingThenTheOutcomesOverlay) {
  Init();
  // A cancelled login ends like a cancelled share, with the same overlay and false. The share
  // answer in the third row is Ok, so the false there has to come from the login.
  struct Case {
    Answer login, share;
    bool shared;
    const char* overlay;
  } cases[] = {
      {Answer::Ok(), Answer::Ok(), true, "FacebookShareCompleted(Clone)"},
      {Answer::Ok(), Answer::Cancel(), false, "FacebookShareCancelled(Clone)"},
      {Answer::Cancel(), Answer::Ok(), false, "FacebookShareCancelled(Clone)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    sdk().LogOut();
    sdk().answers.login = c.login;
    sdk().answers.share = c.share;
    std::optional<bool> got;
    FacebookMethods::ShareLink("https://trekvale.example/invite", [&](bool ok) { got = ok; });
    // No frame has run since ShareLink, so the loading overlay must be created within the call
    // itself.
    EXPECT_NE(engine::GameObject::Find("FacebookShareLoading(Clone)"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }, kLimit));
    Frames(1);
    EXPECT_EQ(*got, c.shared);
    EXPECT_EQ(engine::GameObject::Find("FacebookShareLoading(Clone)"), nullptr);
    auto* overlay = engine::GameObject::Find(c.overlay);
    ASSERT_NE(overlay, nullptr);
    // The second and third rows expect an overlay of the same name. One left over from the second
    // would satisfy the third row's search even if nothing new had been shown.
    engine::Destroy(overlay);
    Frames(1);
  }
}

TEST_F(SocialNetworkTest, ADoubleTapOnTheInviteButtonSharesOnce) {
  Init();
  auto* invite = engine::GameObject::Create("Invite")->AddComponent<FacebookInviteScript>();
  invite->InviteLink = "https://trekvale.example/i";
  Frames(1);
  invite->gameObject()->SendMessage("Clicked");
  Frames(3);
  // The second tap comes three frames after the first and before the wait for the share, so it
  // falls into the time when the button should ignore it.
  invite->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return sdk().calls().Count("ShareLink") > 0; }, kLimit));
  // Leaves time for a second share to show up before the count. By then the button must also
  // accept clicks again, which the third tap proves by raising the count to 2.
  RunFor(0.5);
  EXPECT_EQ(sdk().calls().Count("ShareLink"), 1u);
  EXPECT_TRUE(invite->CanClick);
  invite->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return sdk().calls().Count("ShareLink") == 2; }, kLimit));
}

TEST_F(SocialNetworkTest, PictureAddressesAndGraphReaders) {
  const std::string base = sdk().GraphBaseUrl();
  // Without further arguments the size is 250 by 250 and no type is sent. When a type is given, it
  // goes between the height and the redirect flag.
  EXPECT_EQ(FacebookMethods::GetPictureURL("42"),
            base + "/42/picture?g&width=250&height=250&redirect=true");
  EXPECT_EQ(FacebookMethods::GetPictureURL("7", 50, 60, "square"),
            base + "/7/picture?g&width=50&height=60&type=square&redirect=true");

  const auto profile = FacebookMethods::DeserializeJSONProfile(R"({"id":"9","first_name":"Ana"})");
  EXPECT_EQ(profile.at("id"), "9");
  EXPECT_EQ(profile.at("first_name"), "Ana");
  // Empty text, an array, a bare word and JSON null are not profile objects. Each gives an empty
  // map and no exception.
  for (const char* bad : {"", "[1]", "nope", "null"})
    EXPECT_TRUE(FacebookMethods::DeserializeJSONProfile(bad).empty()) << bad;

  EXPECT_EQ(FacebookMethods::DeserializeScores(R"({"data":[{"a":1},{"a":2}]})").size(), 2u);
  // A "data" that is not a list counts as no scores.
  EXPECT_TRUE(FacebookMethods::DeserializeScores(R"({"data":3})").empty());
  // Both lists end up in one result, with the invitable friend at index 0.
  const auto friends = FacebookMethods::DeserializeJSONFriends(
      R"({"invitable_friends":{"data":[{"id":"i"}]},"friends":{"data":[{"id":"f"}]}})");
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0]["id"], "i");
  EXPECT_EQ(FacebookMethods::DeserializePictureURLString(R"({"data":{"url":"http://p"}})"),
            "http://p");
  // A reply without an address gives no value, which callers can tell from an empty text.
  EXPECT_FALSE(FacebookMethods::DeserializePictureURLString(R"({"data":{}})").has_value());
}

}  // namespace
