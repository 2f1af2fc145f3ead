// The social-network stand-in: logins, identity tokens, graph queries,
// friends, app requests, sharing and app events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StandInTest.h"
#include "TempDir.h"
#include "platform/Answer.h"
#include "platform/SocialNetworkStandIn.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;

namespace {

using Json = nlohmann::json;

// Checks the result handed to the callback and the logged-in state together. Every row gets a
// fresh world, since a login left from an earlier row would spoil the IsLoggedIn check of a
// failing one.
TEST_F(StandInTest, SocialLoginOutcomes) {
  struct Case {
    const char* name;
    Answer answer;
    bool init;
    bool cancelled;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"success", Answer::Ok(), true, false, ""},
      {"cancelled", Answer::Cancel(), true, true, ""},
      {"failure with text", Answer::Fail("Network down"), true, false, "Network down"},
      {"failure without text", Answer::Fail(), true, false, "The login failed."},
      {"before init", Answer::Ok(), false, false, "The social network is not initialised."},
  };
  for (const auto& c : cases) {
    RestartWorld();
    if (c.init) InitSocial();
    social().answers.login = c.answer;
    SocialLoginResult r = LogIn();
    EXPECT_EQ(r.cancelled, c.cancelled) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    // A cancelled login has an empty error text but still counts as failed. For that row success
    // is false, so failed() must be true and nobody is logged in.
    const bool success = c.error.empty() && !c.cancelled;
    EXPECT_EQ(r.failed(), !success) << c.name;
    EXPECT_EQ(SocialNetwork::Current().IsLoggedIn(), success) << c.name;
    if (success) {
      // The token is read only on success, and carries the permissions that LogIn asks for by
      // default.
      EXPECT_EQ(r.accessToken->userId, social().user.id);
      EXPECT_THAT(r.accessToken->permissions, ElementsAre("email", "user_friends"));
    }
  }
}

// Covers both sources of the signing key: a random one for each world, and one kept in a file so
// that it stays the same between runs.
TEST_F(StandInTest, SocialTokenKeyIsRandomOrTheOneKeptForItsOwner) {
  // Unset, the key is this world's own: a token of another world fails.
  InitSocial();
  const std::string token = LogIn().accessToken->token;
  // The user id is the same in the new world; only the key differs, so it must be the signature
  // that fails.
  RestartWorld();
  EXPECT_FALSE(social().Verify(social().user.id, token));

  const testing_support::TempDir dir;
  const auto file = dir.path() / "identity-token-key";
  // The file does not exist yet, so this call makes the key and stores it. The key is hex text,
  // two characters to a byte, hence the doubled length below.
  const std::string key = SocialNetworkStandIn::KeptTokenKey(file);
  EXPECT_EQ(key.size(), 2 * SocialNetworkStandIn::kTokenKeyBytes);
  // Only the owner may read or write the key file. The mask leaves just the nine permission bits
  // to compare.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A second call with the same path reads the stored key back, whereas a path in another
  // directory gets a key of its own.
  EXPECT_EQ(SocialNetworkStandIn::KeptTokenKey(file), key);
  const testing_support::TempDir other;
  EXPECT_NE(SocialNetworkStandIn::KeptTokenKey(other.path() / "identity-token-key"), key);
}

// Verification needs the right key, the right user and an unchanged token; each is varied in turn
// while the others stay correct.
TEST_F(StandInTest, SocialIdentityTokenVerifiesOnlyForItsUserAndKey) {
  social().SetTokenKey("the backend's key");
  InitSocial();
  const std::string token = LogIn().accessToken->token;
  const std::string id = social().user.id;
  EXPECT_TRUE(social().Verify(id, token));
  EXPECT_TRUE(SocialNetworkStandIn::VerifyToken("the backend's key", id, token));

  std::string tampered = token;
  // Picks a digit that differs from the present one, so the token really changes whatever its
  // random part gave: a final '0' becomes '1', anything else becomes '0'.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  // In order: a changed signature, no token at all, no separator, nothing before the separator,
  // and a signature one character too long.
  for (const std::string& bad :
       {tampered, std::string(), std::string("nodot"), token.substr(token.find('.')), token + "0"})
    EXPECT_FALSE(social().Verify(id, bad)) << bad;
  // The user id is part of the signed text but not of the token, so the caller has to supply it
  // and a wrong or empty one fails.
  EXPECT_FALSE(social().Verify("someone-else", token));
  EXPECT_FALSE(social().Verify("", token));
  EXPECT_FALSE(SocialNetworkStandIn::VerifyToken("another key", id, token));

  // The documented rule as the backend computes it: HMAC-SHA256 of "42.00ff".
  EXPECT_EQ(SocialNetworkStandIn::SignToken("key", "42", "00ff"),
            "00ff.f2b00ad05b19dc7608b4fbeb9fd9246ba8ce2393147e85f3e5c7e49c37046739");
  EXPECT_TRUE(SocialNetworkStandIn::VerifyToken(
      "key", "42", "00ff.f2b00ad05b19dc7608b4fbeb9fd9246ba8ce2393147e85f3e5c7e49c37046739"));
  // A new login hands over a new token; both stay valid.
  const std::string second = LogIn().accessToken->token;
  EXPECT_NE(second, token);
  EXPECT_TRUE(social().Verify(id, second));
}

// Goes through the default failure, a scripted failure and a success. The default one has an empty
// error text, so callers must ask failed() and not look at the text.
TEST_F(StandInTest, SocialExpressLoginFailsWithoutTextUntilALoginIsStored) {
  InitSocial();
  std::optional<SocialLoginResult> got;
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->failed());
  EXPECT_EQ(got->error, "");
  EXPECT_FALSE(SocialNetwork::Current().IsLoggedIn());

  social().answers.expressLogin = Answer::Fail("Keychain locked");
  // Cleared before each request, so that an earlier result cannot pass for the new one.
  got.reset();
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  EXPECT_EQ(got->error, "Keychain locked");

  social().answers.expressLogin = Answer::Ok();
  got.reset();
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  ASSERT_FALSE(got->failed());
  EXPECT_TRUE(social().Verify(social().user.id, got->accessToken->token));
}

TEST_F(StandInTest, SocialSessionRememberedAtInitAndClearedByLogout) {
  // Has to be set before Init, which is where the remembered session is taken up.
  social().sessionAtInit = true;
  InitSocial();
  EXPECT_TRUE(SocialNetwork::Current().IsLoggedIn());
  SocialNetwork::Current().LogOut();
  EXPECT_FALSE(SocialNetwork::Current().IsLoggedIn());
  // Logging out drops the token as well as the flag, so the graph request below is refused for
  // lack of one.
  EXPECT_FALSE(SocialNetwork::Current().CurrentAccessToken());
  EXPECT_EQ(Graph("me").error, "An active access token is needed for this request.");
}

// A field is answered only if it is asked for, filled in and permitted. Of the five asked here,
// last_name is empty and email is not permitted, which leaves three.
TEST_F(StandInTest, SocialGraphAnswersMeWithTheFieldsAskedAndTheProfileHas) {
  InitSocial();
  social().user.lastName = "";
  LogIn({"user_friends"});  // no e-mail permission
  Json me = Json::parse(Graph("me?fields=id,third_party_id,first_name,last_name,email").text);
  EXPECT_EQ(me, Json({{"id", social().user.id},
                      {"third_party_id", social().user.thirdPartyId},
                      {"first_name", "Alex"}}));
  LogIn({"email"});
  // The leading slash makes no difference to the path, and only the one field asked for comes
  // back.
  me = Json::parse(Graph("/me?fields=email").text);
  EXPECT_EQ(me, Json({{"email", social().user.email}}));
}

// With three friends and a limit of 2, the first page holds ids 1 and 2 and a next query; the
// second holds id 3 and no next, which is how a caller knows to stop.
TEST_F(StandInTest, SocialFriendsComeInPagesThatFollowTheirNextQuery) {
  InitSocial();
  social().friends = {{"1", "Ann", "", false}, {"2", "Bo", "", false}, {"3", "Cy", "", false}};
  LogIn();
  Json page = Json::parse(Graph("me/friends?fields=id&limit=2").text);
  EXPECT_EQ(page["data"], Json::parse(R"([{"id":"1"},{"id":"2"}])"));
  // The total counts the whole list, not the two entries on this page.
  EXPECT_EQ(page["summary"]["total_count"], 3);
  ASSERT_TRUE(page["paging"].contains("next"));
  // The next value can be sent as it stands, with no address to strip or offset to add.
  Json last = Json::parse(Graph(page["paging"]["next"].get<std::string>()).text);
  EXPECT_EQ(last["data"], Json::parse(R"([{"id":"3"}])"));
  EXPECT_FALSE(last["paging"].contains("next"));

  // Without the friends permission the list is empty.
  SocialNetwork::Current().LogOut();
  // The logout before this keeps the user_friends permission of the earlier login from carrying
  // over.
  LogIn({"email"});
  EXPECT_EQ(Json::parse(Graph("me/friends?fields=id").text)["data"], Json::array());
}

TEST_F(StandInTest, SocialInvitableFriendsCarryPictures) {
  InitSocial();
  // Dee has no picture address, so one is built for her; Eve has her own, which is handed out
  // unchanged.
  social().invitableFriends = {{"inv-1", "Dee", "", true},
                               {"inv-2", "Eve", "https://p.example/e.png", false}};
  LogIn();
  Json list = Json::parse(
      Graph("me/invitable_friends?fields=id,name,picture.width(150).height(150)&limit=20").text);
  ASSERT_EQ(list["data"].size(), 2u);
  const Json& dee = list["data"][0];
  EXPECT_EQ(dee["id"], "inv-1");
  EXPECT_EQ(dee["name"], "Dee");
  EXPECT_EQ(dee["picture"]["data"]["is_silhouette"], true);
  // The built address joins the graph base, the friend's id and the size asked for:
  // width(150).height(150) becomes ?width=150&height=150.
  EXPECT_EQ(dee["picture"]["data"]["url"], std::string(SocialNetworkStandIn::kDefaultGraphBaseUrl) +
                                               "/inv-1/picture?width=150&height=150");
  EXPECT_EQ(list["data"][1]["picture"]["data"]["url"], "https://p.example/e.png");
  // Unlike the friends list, this one has no total.
  EXPECT_FALSE(list.contains("summary"));
}

TEST_F(StandInTest, SocialGraphErrorsAndPermissionRevocation) {
  InitSocial();
  LogIn();
  EXPECT_THAT(Graph("me/albums").error, ::testing::HasSubstr("Unsupported request"));
  // The path is known but not with this method, and that gives the same error as an unknown path.
  EXPECT_THAT(Graph("me", GraphMethod::Delete).error, ::testing::HasSubstr("Unsupported request"));
  social().answers.graph = Answer::Fail("Rate limited");
  EXPECT_EQ(Graph("me").error, "Rate limited");
  // A scripted answer stays in force until it is changed, so without this line the requests below
  // would fail too.
  social().answers.graph = Answer::Ok();

  // Revoking takes away the permissions but not the session: the token is still there, with an
  // empty list.
  EXPECT_EQ(Json::parse(Graph("me/permissions", GraphMethod::Delete).text)["success"], true);
  EXPECT_TRUE(SocialNetwork::Current().CurrentAccessToken()->permissions.empty());
  EXPECT_EQ(Json::parse(Graph("me/permissions").text)["data"], Json::array());
}

TEST_F(StandInTest, SocialAppRequestsHandOverRecipientsInEitherForm) {
  InitSocial();
  LogIn();
  std::optional<AppRequestResult> got;
  // Sends the same request each time and waits one frame. A failed ASSERT_TRUE in here leaves only
  // the lambda, not the test.
  auto send = [&] {
    got.reset();
    SocialNetwork::Current().AppRequest("Coins?", AppRequestAction::AskFor, "coin", {"77", "88"},
                                        "", "", [&](const AppRequestResult& r) { got = r; });
    Frames(1);
    ASSERT_TRUE(got);
  };
  send();
  EXPECT_THAT(got->to, ElementsAre("77", "88"));
  EXPECT_FALSE(got->requestId.empty());
  // Without scripted fields the raw result is made from the request itself, with the recipients
  // joined by a comma.
  EXPECT_EQ(Json::parse(got->rawResult), Json({{"request", got->requestId}, {"to", "77,88"}}));

  // Scripted fields replace the generated ones and reach the caller in their order, gaps in the
  // numbering included.
  social().appRequestResultFields = {{{"request", "r1"}, {"to[0]", "77"}, {"to[2]", "99"}}};
  send();
  EXPECT_EQ(got->requestId, "r1");
  EXPECT_THAT(got->resultFields, ElementsAre(std::pair<std::string, std::string>{"request", "r1"},
                                             std::pair<std::string, std::string>{"to[0]", "77"},
                                             std::pair<std::string, std::string>{"to[2]", "99"}));

  // The scripted fields are still set, but a cancelled request reports no recipients.
  social().answers.appRequest = Answer::Cancel();
  send();
  EXPECT_TRUE(got->cancelled);
  EXPECT_TRUE(got->to.empty());

  const ServiceCall* call = social().calls().Last("AppRequest");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->Arg("action"), "askfor");
  EXPECT_EQ(call->Arg("to"), "77,88");
  EXPECT_EQ(call->Arg("objectId"), "coin");

  SocialNetwork::Current().LogOut();
  // The answer goes back to Ok so that the error can come only from the missing login, not from
  // the cancellation set above.
  social().answers.appRequest = Answer::Ok();
  send();
  EXPECT_FALSE(got->error.empty());
}

// Exactly one of three signs marks each outcome: a post id, the cancelled flag or an error text. A
// failure scripted without text still has to bring a text, or it could not be told from the rest.
TEST_F(StandInTest, SocialShareOutcomes) {
  InitSocial();
  struct Case {
    Answer answer;
    bool cancelled;
    bool error;
  };
  for (const Case& c : std::vector<Case>{{Answer::Ok(), false, false},
                                         {Answer::Cancel(), true, false},
                                         {Answer::Fail(), false, true}}) {
    social().answers.share = c.answer;
    std::optional<ShareResult> got;
    SocialNetwork::Current().ShareLink("https://trekvale.example/shares/arena/?m=1", "", "", "",
                                       [&](const ShareResult& r) { got = r; });
    Frames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->cancelled, c.cancelled);
    EXPECT_EQ(!got->error.empty(), c.error);
    EXPECT_EQ(got->postId.empty(), c.cancelled || c.error);
  }
  EXPECT_EQ(social().calls().Last("ShareLink")->Arg("url"),
            "https://trekvale.example/shares/arena/?m=1");
}

// The call log takes in every call, early ones too, while the activation count starts only after
// Init: two calls, one activation.
TEST_F(StandInTest, SocialAppEventsAndActivationsAreRecorded) {
  SocialNetwork::Current().ActivateApp();  // before init: not counted
  InitSocial();
  SocialNetwork::Current().ActivateApp();
  // An event without a value stays without one, which is not the same as a value of 0.
  SocialNetwork::Current().LogAppEvent("fb_mobile_complete_registration", std::nullopt, {});
  SocialNetwork::Current().LogAppEvent("Watched_Ads_20", 2.5, {{"k", "v"}});
  EXPECT_EQ(social().ActivationCount(), 1);
  EXPECT_EQ(social().calls().Count("ActivateApp"), 2u);
  ASSERT_EQ(social().AppEvents().size(), 2u);
  EXPECT_FALSE(social().AppEvents()[0].valueToSum);
  EXPECT_TRUE(social().AppEvents()[0].params.empty());
  EXPECT_EQ(social().AppEvents()[1].valueToSum, 2.5);
  EXPECT_EQ(social().calls().Last("LogAppEvent")->Arg("k"), "v");
  EXPECT_EQ(SocialNetwork::Current().GraphBaseUrl(), SocialNetworkStandIn::kDefaultGraphBaseUrl);
}

TEST_F(StandInTest, SocialInitThatFailsNeverReportsBack) {
  social().answers.init = Answer::Fail();
  bool called = false;
  SocialNetwork::Current().Init([&] { called = true; });
  // A successful Init answers within one frame, as InitSocial relies on, so three frames are ample
  // to show that no callback comes.
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(SocialNetwork::Current().IsInitialized());
}

}  // namespace
