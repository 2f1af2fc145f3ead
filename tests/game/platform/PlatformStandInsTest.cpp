// The platform stand-ins: answers come in a later frame on the main thread,
// outcomes follow what a test sets, and every call is recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/AdMediationStandIn.h"
#include "platform/AppleSignInStandIn.h"
#include "platform/AttributionStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/LocalNotificationsStandIn.h"
#include "platform/ServiceQueue.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/SystemServicesStandIn.h"
#include "platform/TouchKeyboardStandIn.h"
#include "platform/VideoPlayer.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Json = nlohmann::json;

class StandInTest : public testing_support::WorldTest {
 protected:
  SocialNetworkStandIn& social() { return SocialNetworkStandIn::Current(); }
  CloudServicesStandIn& cloud() { return CloudServicesStandIn::Current(); }
  AdMediationStandIn& ads() { return AdMediationStandIn::Current(); }

  void InitSocial() {
    // The callback is empty because the test only needs the state; the one frame is what lets the
    // answer arrive.
    social().Init({});
    Frames(1);
    ASSERT_TRUE(social().IsInitialized());
  }
  // Goes through the SocialNetwork interface, as game code would, and turns the callback into a
  // return value by running frames until it has fired. With no answer the expectation fails and a
  // default result comes back, so the caller can go on.
  SocialLoginResult LogIn(std::vector<std::string> permissions = {"email", "user_friends"}) {
    std::optional<SocialLoginResult> got;
    SocialNetwork::Current().LogInWithReadPermissions(
        permissions, [&](const SocialLoginResult& r) { got = r; });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
    return got.value_or(SocialLoginResult{});
  }
  // Same waiting scheme as LogIn. The "no answer" error marks a request that was never answered,
  // so it can't pass for an empty reply.
  GraphResult Graph(const std::string& query, GraphMethod method = GraphMethod::Get) {
    std::optional<GraphResult> got;
    SocialNetwork::Current().GraphRequest(query, method, [&](const GraphResult& r) { got = r; });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
    return got.value_or(GraphResult{"no answer", ""});
  }
};

// --- Delivery ---------------------------------------------------------------

TEST_F(StandInTest, EveryServiceAnswersInALaterFrameNeverInsideTheCall) {
  // Each call gets a flag to raise from its callback, which lets one loop check services whose
  // callbacks have different signatures.
  struct Case {
    const char* name;
    std::function<void(bool& answered)> call;
  };
  // The video case at the end of the table loads this clip by name.
  VideoLibrary::Current().Register("clip", 1);
  social().StartSession({"email"});
  const std::vector<Case> cases = {
      {"social init", [](bool& a) { SocialNetwork::Current().Init([&a] { a = true; }); }},
      {"social login",
       [](bool& a) {
         SocialNetwork::Current().LogInWithReadPermissions({"email"},
                                                           [&a](const SocialLoginResult&) { a = true; });
       }},
      {"social publish login",
       [](bool& a) {
         SocialNetwork::Current().LogInWithPublishPermissions({},
                                                              [&a](const SocialLoginResult&) { a = true; });
       }},
      {"social express login",
       [](bool& a) { SocialNetwork::Current().ExpressLogin([&a](const SocialLoginResult&) { a = true; }); }},
      {"social graph",
       [](bool& a) {
         SocialNetwork::Current().GraphRequest("me", GraphMethod::Get,
                                               [&a](const GraphResult&) { a = true; });
       }},
      {"social app request",
       [](bool& a) {
         SocialNetwork::Current().AppRequest("m", AppRequestAction::Send, "o", {"1"}, "", "",
                                             [&a](const AppRequestResult&) { a = true; });
       }},
      {"social share",
       [](bool& a) {
         SocialNetwork::Current().ShareLink("https://x.example/", "", "", "",
                                            [&a](const ShareResult&) { a = true; });
       }},
      {"social token refresh",
       [](bool& a) { SocialNetwork::Current().RefreshCurrentAccessToken([&a](bool) { a = true; }); }},
      {"cloud dependencies",
       [](bool& a) { CloudServices::Current().CheckDependencies([&a](DependencyStatus) { a = true; }); }},
      {"cloud fetch",
       [](bool& a) { CloudServices::Current().Fetch(0, [&a](const TaskResult&) { a = true; }); }},
      {"cloud activate", [](bool& a) { CloudServices::Current().Activate([&a](bool) { a = true; }); }},
      {"cloud token",
       [](bool& a) { CloudServices::Current().AddTokenReceived([&a](const std::string&) { a = true; }); }},
      {"cloud topic",
       [](bool& a) { CloudServices::Current().SubscribeTopic("t", [&a](const TaskResult&) { a = true; }); }},
      {"cloud instance id",
       [](bool& a) { CloudServices::Current().GetInstanceId([&a](const std::string&) { a = true; }); }},
      {"ad show without init",
       [](bool& a) {
         // Showing an ad takes no callback, so the answer is watched through a listener. It has to
         // be added before the call, and without Init the answer expected is the show failure.
         AdListener l;
         l.rewardedVideoShowFailed = [&a](const AdError&) { a = true; };
         AdMediation::Current().AddListener(l);
         AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
       }},
      {"apple login",
       [](bool& a) { AppleSignIn::Current().LogIn([&a](const AppleLoginResult&) { a = true; }); }},
      {"share sheet",
       [](bool& a) { SystemServices::Current().Share({"t", "s", "b", ""}, [&a](bool) { a = true; }); }},
      {"video load",
       [](bool& a) {
         // LoadAsync has no callback either. A task posted after it reads isDone in the next
         // frame, so the flag rises only if the load has finished by the time that later task
         // runs. The lambda holds its own copy of the handle, which keeps the load alive.
         auto load = VideoLibrary::Current().LoadAsync("clip");
         ServiceQueue::Current().Post([load, &a] { a = load->isDone(); });
       }},
  };
  // Handlers stay registered after their case, so each flag outlives the loop.
  std::deque<bool> answered(cases.size(), false);
  // The flags live in a deque because the calls need a real bool&, which vector<bool> can't give,
  // and because its elements stay where they are.
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].call(answered[i]);
    // Checked before any frame runs; an answer given inside the call would already have raised the
    // flag.
    EXPECT_FALSE(answered[i]) << cases[i].name << " answered inside the call";
    Frames(1);
    EXPECT_TRUE(answered[i]) << cases[i].name << " did not answer in the next frame";
  }
}

TEST_F(StandInTest, QueueHonoursFrameAndSecondDelaysInPostingOrder) {
  std::vector<std::string> order;
  auto& q = ServiceQueue::Current();
  // Posted first but due last: the delay decides when an entry runs, and posting order counts only
  // among entries due in the same frame, such as "a" and "b".
  q.Post([&] { order.push_back("seconds"); }, AfterSeconds(0.5));
  q.Post([&] { order.push_back("a"); });
  q.Post([&] { order.push_back("three frames"); }, AfterFrames(3));
  q.Post([&] { order.push_back("b"); }, AfterFrames(0));  // never in the same frame
  EXPECT_THAT(order, IsEmpty());
  Frames(1);
  EXPECT_THAT(order, ElementsAre("a", "b"));
  Frames(1);
  // Frame two brings nothing, which shows that the three-frame entry isn't run early.
  EXPECT_EQ(order.size(), 2u);
  Frames(1);
  EXPECT_THAT(order, ElementsAre("a", "b", "three frames"));
  // Three frames plus 0.4 seconds must stay under the half second, so the frames may take less
  // than 0.1 second together. The next 0.1 takes the total past 0.5.
  RunFor(0.4);
  EXPECT_EQ(order.size(), 3u);
  RunFor(0.1);
  EXPECT_THAT(order, ElementsAre("a", "b", "three frames", "seconds"));
  // Entries leave the queue once run, so nothing is left to fire a second time.
  EXPECT_EQ(q.Pending(), 0u);
}

// Calls during a frame, from a component that updates before the pump does.
class EarlyCaller : public engine::Behaviour {
 public:
  // Borrowed from the test, which sets it right after adding the component and before the first
  // frame runs. The vector must outlive the frames.
  std::vector<long>* answeredIn = nullptr;
  void Update() override {
    // Posts in one frame only, so exactly one answer is expected.
    if (engine::Time::frameCount() != 2) return;
    // The lambda captures this copy of the pointer rather than the component, so the answer
    // doesn't depend on the component still existing.
    auto* out = answeredIn;
    ServiceQueue::Current().Post([out] { out->push_back(engine::Time::frameCount()); }, AfterFrames(0));
  }
};

TEST_F(StandInTest, AnAnswerToACallMadeDuringAFrameWaitsForTheNextFrame) {
  std::vector<long> answeredIn;
  engine::GameObject::Create("Caller")->AddComponent<EarlyCaller>()->answeredIn = &answeredIn;
  // The post is made in frame 2, before the queue is pumped in that same frame. Even with a delay
  // of zero frames the answer must skip that pump and record frame 3.
  Frames(3);
  EXPECT_THAT(answeredIn, ElementsAre(3));
}

TEST_F(StandInTest, QueueKeepsGoingPastAThrowingAnswerAndAnswersPostedByAnswersWaitAFrame) {
  std::vector<std::string> order;
  auto& q = ServiceQueue::Current();
  // Posted ahead of the others on purpose: an exception that escaped the pump would keep "first"
  // from running. It has to end as an error in the log instead.
  q.Post([] { throw std::runtime_error("boom"); });
  q.Post([&] {
    order.push_back("first");
    // Posted while the queue is being worked through. It must not join the current pass, or
    // answers that post answers could keep one frame going without end.
    ServiceQueue::Current().Post([&] { order.push_back("nested"); });
  });
  Frames(1);
  EXPECT_THAT(order, ElementsAre("first"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "boom"));
  Frames(1);
  EXPECT_THAT(order, ElementsAre("first", "nested"));
}

TEST_F(StandInTest, AnswersSurviveSceneChangesAndTheEndOfEveryObject) {
  engine::SceneManager::Register("Other", [](engine::Scene&) { engine::GameObject::Create("Thing"); });
  bool answered = false;
  // Due in three frames, so the scene change happens while the answer is still waiting.
  ServiceQueue::Current().Post([&] { answered = true; }, AfterFrames(3));
  engine::SceneManager::LoadScene("Other");
  Frames(3);
  EXPECT_TRUE(answered);

  // Walks the live object list while destroying its entries, which relies on Destroy leaving that
  // list alone until a frame has run.
  for (auto& o : world().objects()) engine::Destroy(o.get());
  Frames(1);
  EXPECT_TRUE(world().objects().empty());
  answered = false;
  // Posted when no object is left, so the pump can't depend on a component or scene object to
  // drive it.
  ServiceQueue::Current().Post([&] { answered = true; });
  Frames(1);
  EXPECT_TRUE(answered);
}

TEST_F(StandInTest, EachWorldStartsWithCleanStandIns) {
  // Leaves a trace in four places before the restart: a set answer, a call record, a logged event
  // and a waiting queue entry. Each has its own check below.
  social().answers.login = Answer::Cancel();
  SocialNetwork::Current().ActivateApp();
  cloud().LogEvent("e");
  ServiceQueue::Current().Post([] {});
  RestartWorld();
  EXPECT_TRUE(social().calls().All().empty());
  EXPECT_EQ(social().answers.login.outcome, Outcome::Success);
  EXPECT_TRUE(cloud().Events().empty());
  EXPECT_EQ(ServiceQueue::Current().Pending(), 0u);
}

// --- Social network ----------------------------------------------------------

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
    // A new world for each row: a session left by the success row would spoil the later IsLoggedIn
    // checks, and the last row needs a network that was never initialised.
    RestartWorld();
    if (c.init) InitSocial();
    // Set after the restart, since restarting puts the answers back to their defaults.
    social().answers.login = c.answer;
    SocialLoginResult r = LogIn();
    EXPECT_EQ(r.cancelled, c.cancelled) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    // A cancelled login has no error text, so success has to be worked out from both fields.
    const bool success = c.error.empty() && !c.cancelled;
    // failed() covers cancellation as well as errors. Code that tests only the error text would
    // take a cancelled login for a good one.
    EXPECT_EQ(r.failed(), !success) << c.name;
    EXPECT_EQ(SocialNetwork::Current().IsLoggedIn(), success) << c.name;
    if (success) {
      // The token is dereferenced on success only; the other rows don't promise one.
      EXPECT_EQ(r.accessToken->userId, social().user.id);
      EXPECT_THAT(r.accessToken->permissions, ElementsAre("email", "user_friends"));
    }
  }
}

TEST_F(StandInTest, SocialIdentityTokenVerifiesOnlyForItsUserAndKey) {
  InitSocial();
  const std::string token = LogIn().accessToken->token;
  const std::string id = social().user.id;
  EXPECT_TRUE(social().Verify(id, token));
  EXPECT_TRUE(SocialNetworkStandIn::VerifyToken(SocialNetworkStandIn::kDefaultTokenKey, id, token));

  // Swaps the last character for one that surely differs: '0' becomes '1' and anything else
  // becomes '0'.
  std::string tampered = token;
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  // Besides the changed digit, the bad forms are an empty token, one with no dot, one with nothing
  // before the dot, and one with an extra character at the end.
  for (const std::string& bad : {tampered, std::string(), std::string("nodot"),
                                 token.substr(token.find('.')), token + "0"})
    EXPECT_FALSE(social().Verify(id, bad)) << bad;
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
  // Tokens differ between two logins of the same user, so nothing may compare a token with an
  // earlier one to recognise the user.
  EXPECT_NE(second, token);
  EXPECT_TRUE(social().Verify(id, second));
}

TEST_F(StandInTest, SocialExpressLoginFailsWithoutTextUntilALoginIsStored) {
  InitSocial();
  std::optional<SocialLoginResult> got;
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  ASSERT_TRUE(got);
  // This failure comes with an empty error, so callers must ask failed() and can't rely on the
  // text.
  EXPECT_TRUE(got->failed());
  EXPECT_EQ(got->error, "");
  EXPECT_FALSE(SocialNetwork::Current().IsLoggedIn());

  social().answers.expressLogin = Answer::Fail("Keychain locked");
  got.reset();
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  EXPECT_EQ(got->error, "Keychain locked");

  // Setting the answer to Ok is enough for success here although no login came before; left at its
  // default, the same call failed above.
  social().answers.expressLogin = Answer::Ok();
  got.reset();
  SocialNetwork::Current().ExpressLogin([&](const SocialLoginResult& r) { got = r; });
  Frames(1);
  ASSERT_FALSE(got->failed());
  EXPECT_TRUE(social().Verify(social().user.id, got->accessToken->token));
}

TEST_F(StandInTest, SocialSessionRememberedAtInitAndClearedByLogout) {
  // Must be set before InitSocial, because the session is taken up during initialisation. No LogIn
  // call follows, yet the user is logged in.
  social().sessionAtInit = true;
  InitSocial();
  EXPECT_TRUE(SocialNetwork::Current().IsLoggedIn());
  SocialNetwork::Current().LogOut();
  EXPECT_FALSE(SocialNetwork::Current().IsLoggedIn());
  EXPECT_FALSE(SocialNetwork::Current().CurrentAccessToken());
  // After logout a graph request still gets an answer, but as an error about the missing token.
  EXPECT_EQ(Graph("me").error, "An active access token is needed for this request.");
}

TEST_F(StandInTest, SocialGraphAnswersMeWithTheFieldsAskedAndTheProfileHas) {
  InitSocial();
  // An empty profile field should be left out of the reply, not sent as an empty string.
  social().user.lastName = "";
  LogIn({"user_friends"});  // no e-mail permission
  // Five fields are asked for and three come back: last_name is empty in the profile and email
  // lacks its permission. Comparing the whole object also catches keys that shouldn't be there.
  Json me = Json::parse(Graph("me?fields=id,third_party_id,first_name,last_name,email").text);
  EXPECT_EQ(me, Json({{"id", social().user.id},
                      {"third_party_id", social().user.thirdPartyId},
                      {"first_name", "Alex"}}));
  LogIn({"email"});
  // The leading slash is accepted and means the same path as "me".
  me = Json::parse(Graph("/me?fields=email").text);
  EXPECT_EQ(me, Json({{"email", social().user.email}}));
}

TEST_F(StandInTest, SocialFriendsComeInPagesThatFollowTheirNextQuery) {
  InitSocial();
  social().friends = {{"1", "Ann", "", false}, {"2", "Bo", "", false}, {"3", "Cy", "", false}};
  LogIn();
  // With a limit of 2, three friends give a page with 1 and 2 and then a page with 3. total_count
  // is the whole list, not the size of the page.
  Json page = Json::parse(Graph("me/friends?fields=id&limit=2").text);
  EXPECT_EQ(page["data"], Json::parse(R"([{"id":"1"},{"id":"2"}])"));
  EXPECT_EQ(page["summary"]["total_count"], 3);
  ASSERT_TRUE(page["paging"].contains("next"));
  // The "next" value is passed back unchanged as a query. The last page has no such key, which is
  // how a caller knows to stop.
  Json last = Json::parse(Graph(page["paging"]["next"].get<std::string>()).text);
  EXPECT_EQ(last["data"], Json::parse(R"([{"id":"3"}])"));
  EXPECT_FALSE(last["paging"].contains("next"));

  // Without the friends permission the list is empty.
  SocialNetwork::Current().LogOut();
  // The permissions belong to the login, so a fresh one with e-mail only is needed to see the
  // friends disappear. The reply is then an empty list, not an error.
  LogIn({"email"});
  EXPECT_EQ(Json::parse(Graph("me/friends?fields=id").text)["data"], Json::array());
}

TEST_F(StandInTest, SocialInvitableFriendsCarryPictures) {
  InitSocial();
  // One friend has no picture address and is marked as a silhouette, the other brings an address
  // of its own.
  social().invitableFriends = {{"inv-1", "Dee", "", true}, {"inv-2", "Eve", "https://p.example/e.png", false}};
  LogIn();
  Json list = Json::parse(
      Graph("me/invitable_friends?fields=id,name,picture.width(150).height(150)&limit=20").text);
  ASSERT_EQ(list["data"].size(), 2u);
  // A reference into list, so list has to stay alive and unchanged while it is used.
  const Json& dee = list["data"][0];
  EXPECT_EQ(dee["id"], "inv-1");
  EXPECT_EQ(dee["name"], "Dee");
  EXPECT_EQ(dee["picture"]["data"]["is_silhouette"], true);
  // With no address set, one is built from the graph base, the friend's id and the width and
  // height asked for in the query. A friend's own address is passed on untouched, as the second
  // entry shows.
  EXPECT_EQ(dee["picture"]["data"]["url"],
            std::string(SocialNetworkStandIn::kDefaultGraphBaseUrl) + "/inv-1/picture?width=150&height=150");
  EXPECT_EQ(list["data"][1]["picture"]["data"]["url"], "https://p.example/e.png");
  // Unlike me/friends, this list has no total count, so callers can't read one here.
  EXPECT_FALSE(list.contains("summary"));
}

TEST_F(StandInTest, SocialGraphErrorsAndPermissionRevocation) {
  InitSocial();
  LogIn();
  EXPECT_THAT(Graph("me/albums").error, ::testing::HasSubstr("Unsupported request"));
  // The same path is accepted or refused depending on the method: "me" can be read but not
  // deleted.
  EXPECT_THAT(Graph("me", GraphMethod::Delete).error, ::testing::HasSubstr("Unsupported request"));
  social().answers.graph = Answer::Fail("Rate limited");
  EXPECT_EQ(Graph("me").error, "Rate limited");
  // Puts the answer back; the permission requests below would otherwise get the rate limit error
  // in place of JSON.
  social().answers.graph = Answer::Ok();

  EXPECT_EQ(Json::parse(Graph("me/permissions", GraphMethod::Delete).text)["success"], true);
  // Revoking empties the permissions but leaves the token in place. The user is still logged in
  // and the next request is answered, with an empty list.
  EXPECT_TRUE(SocialNetwork::Current().CurrentAccessToken()->permissions.empty());
  EXPECT_EQ(Json::parse(Graph("me/permissions").text)["data"], Json::array());
}

TEST_F(StandInTest, SocialAppRequestsHandOverRecipientsInEitherForm) {
  InitSocial();
  LogIn();
  std::optional<AppRequestResult> got;
  // Clears the last result first, so a request that gets no answer can't be judged by the one
  // before. A failed assertion leaves only this lambda.
  auto send = [&] {
    got.reset();
    SocialNetwork::Current().AppRequest("Coins?", AppRequestAction::AskFor, "coin", {"77", "88"}, "",
                                        "", [&](const AppRequestResult& r) { got = r; });
    Frames(1);
    ASSERT_TRUE(got);
  };
  send();
  EXPECT_THAT(got->to, ElementsAre("77", "88"));
  EXPECT_FALSE(got->requestId.empty());
  // The raw text holds the recipients as one comma-separated string, while the parsed result has
  // them as a list.
  EXPECT_EQ(Json::parse(got->rawResult), Json({{"request", got->requestId}, {"to", "77,88"}}));

  // Replaces the fields of the reply with the indexed form. The gap between to[0] and to[2] is
  // deliberate: the fields must come through in the order given, without renumbering.
  social().appRequestResultFields = {{{"request", "r1"}, {"to[0]", "77"}, {"to[2]", "99"}}};
  send();
  EXPECT_EQ(got->requestId, "r1");
  EXPECT_THAT(got->resultFields, ElementsAre(std::pair<std::string, std::string>{"request", "r1"},
                                             std::pair<std::string, std::string>{"to[0]", "77"},
                                             std::pair<std::string, std::string>{"to[2]", "99"}));

  // The fields set above are still in place, so this also shows that a cancelled request hands
  // over no recipients from them.
  social().answers.appRequest = Answer::Cancel();
  send();
  EXPECT_TRUE(got->cancelled);
  EXPECT_TRUE(got->to.empty());

  const ServiceCall* call = social().calls().Last("AppRequest");
  ASSERT_TRUE(call);
  // The record keeps arguments as text: AskFor becomes "askfor" and the recipient list is joined
  // with commas.
  EXPECT_EQ(call->Arg("action"), "askfor");
  EXPECT_EQ(call->Arg("to"), "77,88");
  EXPECT_EQ(call->Arg("objectId"), "coin");

  SocialNetwork::Current().LogOut();
  // The answer is set back to Ok so that the missing session is the only reason left for the
  // error.
  social().answers.appRequest = Answer::Ok();
  send();
  EXPECT_FALSE(got->error.empty());
}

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
    // A post id comes with success alone. Cancelling gives neither an id nor an error, so an empty
    // id doesn't by itself mean failure.
    EXPECT_EQ(got->postId.empty(), c.cancelled || c.error);
  }
  EXPECT_EQ(social().calls().Last("ShareLink")->Arg("url"), "https://trekvale.example/shares/arena/?m=1");
}

TEST_F(StandInTest, SocialAppEventsAndActivationsAreRecorded) {
  SocialNetwork::Current().ActivateApp();  // before init: not counted
  InitSocial();
  SocialNetwork::Current().ActivateApp();
  SocialNetwork::Current().LogAppEvent("fb_mobile_complete_registration", std::nullopt, {});
  SocialNetwork::Current().LogAppEvent("Watched_Ads_20", 2.5, {{"k", "v"}});
  // The two counters differ on purpose: the call record holds both activations, while only the one
  // made after initialisation counts.
  EXPECT_EQ(social().ActivationCount(), 1);
  EXPECT_EQ(social().calls().Count("ActivateApp"), 2u);
  ASSERT_EQ(social().AppEvents().size(), 2u);
  // An event without a value is kept apart from one with a value of zero, hence the optional.
  EXPECT_FALSE(social().AppEvents()[0].valueToSum);
  EXPECT_TRUE(social().AppEvents()[0].params.empty());
  EXPECT_EQ(social().AppEvents()[1].valueToSum, 2.5);
  // Event parameters are recorded as arguments under their own names.
  EXPECT_EQ(social().calls().Last("LogAppEvent")->Arg("k"), "v");
  EXPECT_EQ(SocialNetwork::Current().GraphBaseUrl(), SocialNetworkStandIn::kDefaultGraphBaseUrl);
}

TEST_F(StandInTest, SocialInitThatFailsNeverReportsBack) {
  social().answers.init = Answer::Fail();
  bool called = false;
  SocialNetwork::Current().Init([&] { called = true; });
  // Runs past the frame in which an answer would normally come. The callback carries no status, so
  // silence is the only sign of failure and a caller waiting on it alone would wait forever.
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(SocialNetwork::Current().IsInitialized());
}

// --- Remote configuration, analytics and push messages ---------------------

class CloudTest : public StandInTest {
 protected:
  CloudTest() {
    // Fixes the clock so that fetch times and throttle ends can be compared exactly.
    world().clock().Set(1'700'000'000);
    // Together with the remote values this covers each combination: "a" has only a default, "b"
    // has both, and "log_event2" exists only remotely.
    CloudServices::Current().SetDefaults({{"a", "1"}, {"b", "2"}});
    cloud().remoteValues = {{"b", "20"}, {"log_event2", "x"}};
  }
  // Runs a single frame, so it suits answers with the usual delay only. An expiry of 0 forces a
  // real fetch, while the default 300 may be met from the cache.
  TaskResult FetchNow(double expiry = 300) {
    std::optional<TaskResult> got;
    CloudServices::Current().Fetch(expiry, [&](const TaskResult& r) { got = r; });
    Frames(1);
    EXPECT_TRUE(got);
    return got.value_or(TaskResult{});
  }
  // False means either that nothing new was there to activate or that no answer came; the two
  // can't be told apart here.
  bool ActivateNow() {
    std::optional<bool> got;
    CloudServices::Current().Activate([&](bool r) { got = r; });
    Frames(1);
    return got.value_or(false);
  }
};

TEST_F(CloudTest, FetchStatusesFollowTheOutcome) {
  auto& c = CloudServices::Current();
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::NoFetchYet);

  // Pending while the answer is on its way.
  cloud().answers.fetch = Answer::Ok(AfterFrames(2));
  // Called directly because FetchNow would run a frame and fail on an answer that needs two. The
  // status has to read Pending before the first of them.
  c.Fetch(300, {});
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Pending);
  Frames(2);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'000);

  cloud().answers.fetch = Answer::Cancel();
  // The expiry is 0 because the clock hasn't moved since the first fetch, so a longer one would
  // let the cached values answer.
  TaskResult cancelled = FetchNow(0);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.completed);
  // A cancelled fetch leaves the status of the previous one standing.
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);

  cloud().answers.fetch = Answer::Fail("Backend said no");
  TaskResult failed = FetchNow(0);
  // completed means that the task ran to its end, not that it worked: it is true here together
  // with an error and false for the cancelled fetch.
  EXPECT_TRUE(failed.completed);
  EXPECT_EQ(failed.error, "Backend said no");
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(c.Info().lastFetchFailureReason, FetchFailureReason::Error);

  cloud().answers.fetch = Answer::Ok();
  // Throttling wins over the Ok answer set just before. The end is the clock plus the duration, so
  // 1'700'000'000 and 60 give 1'700'000'060.
  cloud().ThrottleFetchesFor(60);
  EXPECT_TRUE(FetchNow(0).completed);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(c.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(c.Info().throttledEndTime, 1'700'000'060);

  // One second after the throttle ends, so the same kind of fetch goes through and fetchTime takes
  // the new clock value.
  world().clock().Set(1'700'000'061);
  FetchNow(0);
  EXPECT_EQ(c.Info().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'061);
}

TEST_F(CloudTest, FetchedValuesCountOnlyOnceActivated) {
  auto& c = CloudServices::Current();
  EXPECT_EQ(c.GetValue("b").value, "2");
  EXPECT_EQ(c.GetValue("b").source, ValueSource::Default);
  FetchNow();
  // The fetch has already succeeded, yet the default is still served and the new key isn't listed.
  // Values change only when the game activates them, not in the middle of whatever it is doing.
  EXPECT_EQ(c.GetValue("b").value, "2");
  EXPECT_THAT(c.Keys(), ElementsAre("a", "b"));
  EXPECT_TRUE(ActivateNow());
  EXPECT_FALSE(ActivateNow());  // nothing new the second time
  EXPECT_EQ(c.GetValue("b").value, "20");
  EXPECT_EQ(c.GetValue("b").source, ValueSource::Remote);
  // Activating lays the remote values over the defaults, so a key that the remote set lacks keeps
  // its default.
  EXPECT_EQ(c.GetValue("a").source, ValueSource::Default);
  EXPECT_EQ(c.GetValue("log_event2").value, "x");
  // An unknown key gives an empty value instead of a failure. The source is what tells it apart
  // from a key set to an empty string.
  EXPECT_EQ(c.GetValue("nobody").source, ValueSource::Static);
  EXPECT_EQ(c.GetValue("nobody").value, "");
  EXPECT_THAT(c.Keys(), ElementsAre("a", "b", "log_event2"));
}

TEST_F(CloudTest, AFetchWithinTheCacheExpiryKeepsTheCachedValues) {
  auto& c = CloudServices::Current();
  FetchNow(300);
  ActivateNow();
  cloud().remoteValues = {{"b", "21"}};
  // The cached values are now 100 seconds old, under the 300 allowed. The fetch must leave them
  // alone, so there is nothing to activate and fetchTime stays at the first fetch.
  world().clock().Set(1'700'000'100);
  FetchNow(300);
  EXPECT_FALSE(ActivateNow());
  EXPECT_EQ(c.GetValue("b").value, "20");
  EXPECT_EQ(c.Info().fetchTime, 1'700'000'000);
  // An expiry of 0 counts any cached value as too old, so the changed remote value arrives at
  // last.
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
  // Compared as a number, so renumbering the enumerators fails here even if their names stay the
  // same.
  EXPECT_EQ(static_cast<int>(*got), 7);
}

TEST_F(CloudTest, AnalyticsKeepsEventsUserPropertiesAndUserId) {
  auto& c = CloudServices::Current();
  c.LogEvent("app_open");
  c.LogEvent("ad_impression", {{"currency", "USD"}, {"value", "0.01"}});
  c.SetUserProperty("first_version", "1.0.0");
  // The same name again replaces the value, which is why three calls leave two properties.
  c.SetUserProperty("first_version", "1.0.1");
  c.SetUserProperty("allow_newspaper_test", "1");
  c.SetUserId("4711");
  // Events are kept in the order logged, with their parameters, and a repeated name would not be
  // merged as properties are.
  EXPECT_EQ(c.Events(), (std::vector<LoggedEvent>{
                            {"app_open", {}}, {"ad_impression", {{"currency", "USD"}, {"value", "0.01"}}}}));
  EXPECT_EQ(cloud().UserProperty("first_version"), "1.0.1");
  EXPECT_EQ(cloud().UserProperties().size(), 2u);
  EXPECT_EQ(cloud().UserId(), "4711");
}

TEST_F(CloudTest, PushTokenReachesHandlersOnRegistrationAndRefreshButNotRemovedOnes) {
  auto& c = CloudServices::Current();
  std::vector<std::string> first, second;
  HandlerId a = c.AddTokenReceived([&](const std::string& t) { first.push_back(t); });
  Frames(1);
  EXPECT_THAT(first, ElementsAre("stand-in-push-token-1"));
  c.AddTokenReceived([&](const std::string& t) { second.push_back(t); });
  // The refresh and the removal both happen before the next frame. Handlers are looked up at
  // delivery, so the removed one misses a token that was refreshed while it was still registered.
  cloud().RefreshToken("token-2");
  c.RemoveTokenReceived(a);
  Frames(1);
  EXPECT_THAT(first, ElementsAre("stand-in-push-token-1"));
  // The second handler's registration answer also carries the new token, because the value is read
  // when the answer is delivered and not when the handler was added.
  EXPECT_THAT(second, ElementsAre("token-2", "token-2"));  // registration, then refresh
  EXPECT_EQ(cloud().TokenHandlerCount(), 1u);

  // A handler removed before the token arrives gets nothing.
  std::vector<std::string> late;
  HandlerId l = c.AddTokenReceived([&](const std::string& t) { late.push_back(t); });
  // Removed in the same frame, while its registration answer is still waiting; that answer must be
  // dropped.
  c.RemoveTokenReceived(l);
  Frames(1);
  EXPECT_THAT(late, IsEmpty());

  // The calls below ask for Current() again instead of using c, which was taken before the
  // restart.
  RestartWorld();
  cloud().answers.token = Answer::Fail();
  bool got = false;
  CloudServices::Current().AddTokenReceived([&](const std::string&) { got = true; });
  // A failing token has no error callback, so handlers simply hear nothing.
  Frames(2);
  EXPECT_FALSE(got);
}

TEST_F(CloudTest, MessagesWaitForAHandlerAndKeepTheirData) {
  PushMessage m;
  m.notification = PushNotification{"Hello", "World"};
  m.data = {{"type", "arena"}};
  // Delivered with nobody listening and left for two frames. The message must be held for the
  // first handler, as when a push starts the game before its code is ready.
  cloud().DeliverMessage(m);
  Frames(2);
  std::vector<PushMessage> got;
  HandlerId h = CloudServices::Current().AddMessageReceived([&](const PushMessage& msg) { got.push_back(msg); });
  // Even a message that has been waiting isn't handed over inside the registration call.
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

TEST_F(CloudTest, TopicsAndInstanceId) {
  auto& c = CloudServices::Current();
  // The callback may be left out; the topic is still added one frame later.
  c.SubscribeTopic("news_en");
  c.SubscribeTopic("news_sv");
  Frames(1);
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_en", "news_sv"));
  c.UnsubscribeTopic("news_en");
  Frames(1);
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_sv"));

  cloud().answers.topic = Answer::Fail("offline");
  std::optional<TaskResult> got;
  c.SubscribeTopic("news_de", [&](const TaskResult& r) { got = r; });
  Frames(1);
  EXPECT_TRUE(got->faulted);
  EXPECT_EQ(got->error, "offline");
  // A failed subscription must leave the list as it was, without the topic that was asked for.
  EXPECT_THAT(cloud().Topics(), ElementsAre("news_sv"));

  std::string id;
  c.GetInstanceId([&](const std::string& s) { id = s; });
  Frames(1);
  EXPECT_EQ(id, cloud().instanceId);
}

// --- Ad mediation -----------------------------------------------------------

class AdsTest : public StandInTest {
 protected:
  static constexpr const char* kAppKey = "ab12cd34";

  // Turns the ad notices into short strings in one list, so tests can compare the exact order
  // across different kinds of notice. Availability changes aren't recorded, so Start adds nothing
  // to that list. The lambdas hold the fixture itself.
  AdsTest() {
    AdListener l;
    l.rewardedVideoOpened = [this] { events.push_back("opened"); };
    l.rewardedVideoStarted = [this] { events.push_back("started"); };
    l.rewardedVideoEnded = [this] { events.push_back("ended"); };
    l.rewardedVideoRewarded = [this](const AdPlacement& p) {
      // The form is placement, reward name and amount, for example
      // "rewarded:RefillEnergy:Energy:5".
      events.push_back("rewarded:" + p.name + ":" + p.rewardName + ":" + std::to_string(p.rewardAmount));
    };
    l.rewardedVideoClosed = [this] { events.push_back("closed"); };
    l.rewardedVideoShowFailed = [this](const AdError& e) { events.push_back("failed:" + std::to_string(e.code)); };
    l.interstitialReady = [this] { events.push_back("i-ready"); };
    l.interstitialLoadFailed = [this](const AdError&) { events.push_back("i-load-failed"); };
    l.interstitialOpened = [this] { events.push_back("i-opened"); };
    l.interstitialShowSucceeded = [this] { events.push_back("i-shown"); };
    l.interstitialShowFailed = [this](const AdError& e) { events.push_back("i-failed:" + std::to_string(e.code)); };
    l.interstitialClosed = [this] { events.push_back("i-closed"); };
    l.offerwallOpened = [this] { events.push_back("w-opened"); };
    l.offerwallClosed = [this] { events.push_back("w-closed"); };
    l.offerwallShowFailed = [this](const AdError&) { events.push_back("w-failed"); };
    l.offerwallCredited = [this](const std::vector<std::pair<std::string, std::string>>& c) {
      // Credits go to a list of their own since they carry data to inspect; a test on events won't
      // notice them.
      credits.push_back(c);
    };
    l.impressionSucceeded = [this](const ImpressionData& d) {
      events.push_back("impression");
      impressions.push_back(d);
    };
    // The id is kept because it is the only handle for removing the listener later.
    listener = AdMediation::Current().AddListener(l);
  }
  void Start() {
    // Consent is given before Init, and the test on the call record expects that order.
    AdMediation::Current().SetConsent(true);
    AdMediation::Current().Init(kAppKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall,
                                          AdUnit::Banner});
    Frames(1);
  }

  std::vector<std::string> events;
  std::vector<ImpressionData> impressions;
  std::vector<std::vector<std::pair<std::string, std::string>>> credits;
  AdListenerId listener = 0;
};

TEST_F(AdsTest, RewardedNoticesComeInTheConfiguredOrder) {
  struct Case {
    RewardTiming timing;
    Answer answer;
    std::vector<std::string> expected;
  };
  // A cancelled video has still been seen, so it keeps its impression but gets neither "ended" nor
  // a reward. A failed show gives a single failure notice and no "opened" or "closed".
  const std::vector<Case> cases = {
      {RewardTiming::BeforeClose, Answer::Ok(),
       {"opened", "impression", "started", "ended", "rewarded:RefillEnergy:Energy:5", "closed"}},
      {RewardTiming::AfterClose, Answer::Ok(),
       {"opened", "impression", "started", "ended", "closed", "rewarded:RefillEnergy:Energy:5"}},
      {RewardTiming::AfterClose, Answer::Cancel(), {"opened", "impression", "started", "closed"}},
      {RewardTiming::BeforeClose, Answer::Fail(), {"failed:4"}},
  };
  for (const auto& c : cases) {
    // The rows share one fixture and one initialisation, so the notices of the row before have to
    // go.
    events.clear();
    ads().rewardTiming = c.timing;
    ads().answers.rewardedShow = c.answer;
    ads().ConfigurePlacement("RefillEnergy", "Energy", 5);
    if (!ads().Initialised()) Start();
    ASSERT_TRUE(AdMediation::Current().IsRewardedVideoAvailable());
    AdMediation::Current().ShowRewardedVideo("RefillEnergy");
    EXPECT_THAT(events, IsEmpty());
    RunUntil([&] { return !ads().Showing(); }, 5);
    // With RewardTiming::AfterClose the reward comes once the video has already closed. Stopping
    // as soon as Showing() turns false could miss it.
    Frames(3);
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(AdsTest, NoVideoIsAvailableWhileOneShowsAndRewardsNeverCrossIntoTheNextVideo) {
  Start();
  // Keeps the first video running long enough for the second request to fall inside it.
  ads().watch = AfterFrames(5);
  AdMediation::Current().ShowRewardedVideo("SleepOnStreet");
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  AdMediation::Current().ShowRewardedVideo("GuitarTime");
  Frames(3);
  // Only Contains is used, because notices of the first video are already mixed into the list at
  // this point.
  EXPECT_THAT(events, ::testing::Contains("failed:5"));
  RunUntil([&] { return !ads().Showing(); }, 5);
  Frames(2);
  // The refused request must neither take over the reward nor add one. A placement that was never
  // configured pays one "Reward".
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded:SleepOnStreet:Reward:1"), 1);
  EXPECT_TRUE(AdMediation::Current().IsRewardedVideoAvailable());
}

TEST_F(AdsTest, PlacementCapsAndMissingFillRefuseTheShow) {
  Start();
  // The last argument is the cap, here two shows.
  ads().ConfigurePlacement("GuitarTime", "Time", 1, 2);
  for (int i = 0; i < 2; ++i) {
    // Asked before each show: not capped after none and not after one, so the cap takes effect
    // only once the second show has been used.
    EXPECT_FALSE(AdMediation::Current().IsRewardedVideoPlacementCapped("GuitarTime"));
    AdMediation::Current().ShowRewardedVideo("GuitarTime");
    RunUntil([&] { return !ads().Showing(); }, 5);
    Frames(2);
  }
  EXPECT_TRUE(AdMediation::Current().IsRewardedVideoPlacementCapped("GuitarTime"));
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoPlacementCapped("RefillEnergy"));
  events.clear();
  AdMediation::Current().ShowRewardedVideo("GuitarTime");
  Frames(1);
  EXPECT_THAT(events, ElementsAre("failed:3"));
  // The refused third attempt isn't counted as a show.
  EXPECT_EQ(ads().ShowsOf("GuitarTime"), 2);

  bool availability = true;
  // A second listener beside the fixture's, because the fixture's doesn't record availability. The
  // flag starts as true so that only the notice can turn it false.
  AdListener l;
  l.rewardedVideoAvailabilityChanged = [&](bool a) { availability = a; };
  AdMediation::Current().AddListener(l);
  ads().SetRewardedVideoLoaded(false);
  Frames(1);
  EXPECT_FALSE(availability);
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  events.clear();
  AdMediation::Current().ShowRewardedVideo("RefillEnergy");
  Frames(1);
  // A missing video and a used-up placement give different codes, 2 here and 3 above, so a caller
  // can tell them apart.
  EXPECT_THAT(events, ElementsAre("failed:2"));
}

TEST_F(AdsTest, NothingIsAvailableBeforeInit) {
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  EXPECT_FALSE(AdMediation::Current().IsOfferwallAvailable());
  // Loading before Init isn't silently ignored: the listener hears of the failure in the next
  // frame, so code waiting for a result doesn't hang.
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-load-failed"));
}

TEST_F(AdsTest, InterstitialLoadsShowsOnceAndReportsFailures) {
  Start();
  // Nothing has been loaded yet, so this fails with code 2, the code a rewarded video without fill
  // gives as well.
  AdMediation::Current().ShowInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-failed:2"));

  events.clear();
  AdMediation::Current().LoadInterstitial();
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  Frames(1);
  EXPECT_TRUE(AdMediation::Current().IsInterstitialReady());
  AdMediation::Current().ShowInterstitial();
  // A load is good for one show and is used up the moment the show is asked for, before any frame
  // runs.
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  Frames(3);
  EXPECT_THAT(events, ElementsAre("i-ready", "i-opened", "i-shown", "impression", "i-closed"));
  EXPECT_EQ(impressions.back().adUnit, "interstitial");

  events.clear();
  ads().answers.interstitialLoad = Answer::Fail();
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-load-failed"));

  events.clear();
  // The load has to work again first, or the show would fail for want of an advert instead of
  // reaching the render error.
  ads().answers.interstitialLoad = Answer::Ok();
  ads().answers.interstitialShow = Answer::Fail("render error");
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  AdMediation::Current().ShowInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-ready", "i-failed:4"));
}

TEST_F(AdsTest, OfferwallCreditsArriveOnRequestAndOnCloseAsGiven) {
  Start();
  ads().QueueOfferwallCredits(30);
  // Raw pairs, with an amount that isn't a number. They must arrive exactly as given, so reading
  // the amount and coping with nonsense is left to the receiver.
  ads().QueueOfferwallCredit({{"credits", "abc"}});
  AdMediation::Current().GetOfferwallCredits();
  EXPECT_THAT(credits, IsEmpty());
  Frames(1);
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[0][0], (std::pair<std::string, std::string>{"credits", "30"}));
  EXPECT_EQ(credits[1][0].second, "abc");

  // Queued without asking for credits: closing the wall is what delivers them.
  ads().QueueOfferwallCredits(20);
  AdMediation::Current().ShowOfferwall("DefaultOfferWall");
  Frames(3);
  EXPECT_THAT(events, ElementsAre("w-opened", "w-closed"));
  ASSERT_EQ(credits.size(), 3u);
  // The total runs across deliveries: 30 from before plus 20 now makes 50, and the "abc" entry
  // added nothing.
  EXPECT_EQ(credits[2][1], (std::pair<std::string, std::string>{"totalCredits", "50"}));

  events.clear();
  ads().offerwallAvailable = false;
  AdMediation::Current().ShowOfferwall("DefaultOfferWall");
  Frames(1);
  EXPECT_THAT(events, ElementsAre("w-failed"));
}

TEST_F(AdsTest, ImpressionsCarryRevenueOrNone) {
  Start();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  // No extra frames are needed, because the impression comes near the start of the video and is
  // there before it ends.
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].placement, "DefaultRewardedVideo");
  EXPECT_EQ(impressions[0].adUnit, "rewarded_video");
  ASSERT_TRUE(impressions[0].revenue);
  Json all = Json::parse(impressions[0].allData);
  // The JSON text repeats the fields of the struct, and the two must agree.
  EXPECT_EQ(all["revenue"], *impressions[0].revenue);
  EXPECT_EQ(all["auctionId"], impressions[0].auctionId);

  // Takes away the revenue but keeps the impression. The key must then be missing from the JSON
  // altogether, not zero, so that unknown revenue isn't added up as nothing.
  ads().impression->revenue.reset();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_FALSE(impressions[1].revenue);
  EXPECT_FALSE(Json::parse(impressions[1].allData).contains("revenue"));
  EXPECT_NE(impressions[1].auctionId, impressions[0].auctionId);

  // With no impression configured the video still plays but no notice comes, so the count stays at
  // two.
  ads().impression.reset();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  EXPECT_EQ(impressions.size(), 2u);
}

TEST_F(AdsTest, InitKeepsTheKeyOutOfTheRecordAndTheLog) {
  AdMediation::Current().SetUserId("kelm-7");
  AdMediation::Current().ShouldTrackNetworkState(true);
  Start();
  EXPECT_EQ(ads().AppKey(), kAppKey);
  EXPECT_EQ(ads().Consent(), true);
  EXPECT_EQ(ads().UserId(), "kelm-7");
  const ServiceCall* init = ads().calls().Last("Init");
  ASSERT_TRUE(init);
  EXPECT_EQ(init->Arg("appKey"), kRedacted);
  std::vector<std::string> units;
  // The record holds one "unit" argument for each ad unit, so a loop gathers them in order where a
  // single Arg lookup wouldn't do.
  for (const auto& [k, v] : init->args)
    if (k == "unit") units.push_back(v);
  EXPECT_THAT(units, ElementsAre("rewarded_video", "interstitial", "offerwall", "banner"));
  // The last two names come from Start, which sets consent before it initialises.
  EXPECT_THAT(ads().calls().Names(), ElementsAre("SetUserId", "ShouldTrackNetworkState", "SetConsent", "Init"));
  EXPECT_FALSE(world().log().Contains(kAppKey));
}

TEST_F(AdsTest, ARemovedListenerHearsNothing) {
  Start();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  Frames(1);
  // Removed in the middle of a video, so the notices still due for it must not reach the listener.
  AdMediation::Current().RemoveListener(listener);
  RunUntil([&] { return !ads().Showing(); }, 5);
  EXPECT_THAT(events, ElementsAre("opened", "impression"));
}

// --- Attribution --------------------------------------------------------------

TEST_F(StandInTest, AttributionRecordsEventsRevenueAndHandsOverTheAttribution) {
  auto& a = AttributionStandIn::Current();
  a.attributionAfterInit = R"({"tracker_token":"abc1234"})";
  std::vector<std::string> got;
  // The handler is in place before Init, which is what sets off the attribution one frame later.
  Attribution::Current().SetAttributionHandler([&](const std::string& j) { got.push_back(j); });
  Attribution::Current().Init({"api-key-value", "secret-value"});
  EXPECT_THAT(got, IsEmpty());
  Frames(1);
  EXPECT_THAT(got, ElementsAre(R"({"tracker_token":"abc1234"})"));
  EXPECT_EQ(a.Settings().apiKey, "api-key-value");
  // The record shows the secret blanked out, while Settings() still gives back what was passed in.
  EXPECT_EQ(a.calls().Last("Init")->Arg("secret"), kRedacted);
  EXPECT_FALSE(world().log().Contains("secret-value"));

  Attribution::Current().Init({"api-key-value", "secret-value"});
  Frames(1);
  // A second Init isn't swallowed: it is counted, and the attribution is handed over again, so a
  // handler must cope with hearing the same thing twice.
  EXPECT_EQ(a.InitCount(), 2);
  EXPECT_EQ(got.size(), 2u);

  Attribution::Current().Event("Watched_Ads_20");
  Attribution::Current().Event("reach_paris", {{"city", "paris"}});
  ASSERT_EQ(a.Events().size(), 2u);
  // An event sent without attributes is kept apart from one sent with them, through a flag and not
  // just an empty list.
  EXPECT_FALSE(a.Events()[0].hasAttributes);
  EXPECT_TRUE(a.Events()[1].hasAttributes);
  EXPECT_EQ(a.Events()[1].attributes[0].second, "paris");

  Attribution::Current().AdRevenue({"platform", "USD", 0, "id", "name", "auction", "net", "place", "rewarded_video"});
  ASSERT_EQ(a.Revenues().size(), 1u);
  // A revenue of zero is still recorded and not dropped as missing.
  EXPECT_EQ(a.calls().Last("AdRevenue")->Arg("revenue"), "0");
  Attribution::Current().SetCustomUserId("4711");
  EXPECT_EQ(a.CustomUserId(), "4711");

  std::string link;
  Attribution::Current().SetDeepLinkHandler([&](const std::string& u) { link = u; });
  a.DeliverDeepLink("trekvale://city/paris");
  Frames(1);
  EXPECT_EQ(link, "trekvale://city/paris");
}

// --- Local notifications -------------------------------------------------

TEST_F(StandInTest, LocalNotificationsScheduleCancelAndFire) {
  world().clock().Set(1'000'000);
  auto& n = LocalNotifications::Current();
  auto& standIn = LocalNotificationsStandIn::Current();
  // The channel isn't registered yet, so nothing is scheduled and -1 comes back with a warning.
  // Real ids are positive, as checked further down.
  EXPECT_EQ(n.Schedule({"Trekvale", "early", 1'000'100, NotificationStyle::BigText}, "trekvale_notifications"), -1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "unknown channel"));

  NotificationChannel ch;
  ch.id = "trekvale_notifications";
  ch.name = "Trekvale Notifications";
  n.RegisterChannel(ch);
  ch.description = "Game notifications";
  // The same id again updates the channel in place, so there is still one, now with a description.
  n.RegisterChannel(ch);
  ASSERT_EQ(standIn.Channels().size(), 1u);
  EXPECT_EQ(standIn.Channels()[0].description, "Game notifications");

  // Scheduled out of order on purpose, at 200, 50 and 300 seconds. The list must come back sorted
  // by time, with "soon" first.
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

  // The clock passes 1'000'050 but not 1'000'200, so exactly one notification is due. No frame has
  // to run for it to move from the scheduled list to the fired one.
  world().clock().Set(1'000'060);
  scheduled = n.Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, later);
  ASSERT_EQ(standIn.Fired().size(), 1u);
  EXPECT_EQ(standIn.Fired()[0].id, soon);

  n.CancelAll();
  EXPECT_TRUE(n.Scheduled().empty());
  // The refused Schedule and the Cancel of an unknown id are recorded too, while reading the
  // scheduled list leaves no entry.
  EXPECT_THAT(standIn.calls().Names(), ElementsAre("Schedule", "RegisterChannel", "RegisterChannel", "Schedule",
                                                   "Schedule", "Schedule", "Cancel", "Cancel", "CancelAll"));
}

// --- Sign-in with Apple ----------------------------------------------------

TEST_F(StandInTest, AppleSignInAlwaysAnswersNotConnected) {
  EXPECT_FALSE(AppleSignIn::Current().IsSupported());
  std::optional<AppleLoginResult> got;
  AppleSignIn::Current().LogIn([&](const AppleLoginResult& r) { got = r; });
  // Even an answer that is sure to be negative waits for a frame like the others.
  EXPECT_FALSE(got);
  Frames(1);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->connected);
  EXPECT_TRUE(got->userId.empty());
  EXPECT_TRUE(got->identityToken.empty());
  // The refusal carries a text, so a caller can tell the player something instead of facing an
  // empty result.
  EXPECT_FALSE(got->error.empty());
  EXPECT_EQ(AppleSignInStandIn::Current().calls().Count("LogIn"), 1u);
}

// --- Touch keyboard ---------------------------------------------------------

TEST_F(StandInTest, KeyboardTakesTypingBackspaceAndDoneAtTheNextFrame) {
  auto& kb = TouchKeyboardStandIn::Current();
  KeyboardOptions o;
  o.layout = KeyboardLayout::EmailAddress;
  o.autocorrection = false;
  auto s = TouchKeyboard::Current().Open("ann", o);
  EXPECT_TRUE(TouchKeyboard::Current().IsVisible());
  EXPECT_EQ(s->text(), "ann");
  kb.Type("@x.seö");
  // Typing is queued, not applied at once, so the entry keeps its old text until a frame has run.
  EXPECT_EQ(s->text(), "ann");
  Frames(1);
  EXPECT_EQ(s->text(), "ann@x.seö");
  kb.Backspace(2);  // "ö" is one character
  Frames(1);
  EXPECT_EQ(s->text(), "ann@x.s");
  kb.PressDone();
  Frames(1);
  EXPECT_TRUE(s->done());
  EXPECT_FALSE(TouchKeyboard::Current().IsVisible());
  kb.Type("zzz");  // nothing is open
  Frames(1);
  // The session can still be read after the keyboard has closed, and later typing doesn't reach
  // it.
  EXPECT_EQ(s->text(), "ann@x.s");

  const ServiceCall* open = kb.calls().Last("Open");
  EXPECT_EQ(open->Arg("layout"), "email");
  // Options are recorded as text, with false as "0".
  EXPECT_EQ(open->Arg("autocorrection"), "0");
  EXPECT_EQ(open->Arg("multiline"), "0");
}

TEST_F(StandInTest, KeyboardLineFeedEndsASingleLineEntryOnly) {
  auto& kb = TouchKeyboardStandIn::Current();
  auto single = TouchKeyboard::Current().Open("", {});
  kb.Type("ab\ncd");
  Frames(1);
  EXPECT_TRUE(single->done());
  // In a single-line entry the line feed acts as Done: "ab" is kept, and "cd", typed after it, is
  // dropped.
  EXPECT_EQ(single->text(), "ab");

  KeyboardOptions multi;
  multi.multiline = true;
  auto many = TouchKeyboard::Current().Open("", multi);
  kb.Type("ab\ncd");
  Frames(1);
  // The same keys in a multi-line entry keep the line feed as text and leave the session open.
  EXPECT_TRUE(many->active());
  EXPECT_EQ(many->text(), "ab\ncd");
}

TEST_F(StandInTest, KeyboardOpeningAgainTakesTheFocusAndSecureTextStaysOutOfTheRecord) {
  auto& kb = TouchKeyboardStandIn::Current();
  auto first = TouchKeyboard::Current().Open("one", {});
  KeyboardOptions secure;
  secure.secure = true;
  auto second = TouchKeyboard::Current().Open("hunter2", secure);
  // The first session loses its focus inside the second Open call, with no frame in between, so at
  // most one entry is visible.
  EXPECT_EQ(first->status(), KeyboardStatus::LostFocus);
  EXPECT_EQ(kb.Visible(), second);
  kb.Cancel();
  Frames(1);
  EXPECT_TRUE(second->cancelled());
  // For a secure entry the record must not hold the text, not even the initial one. The first,
  // ordinary entry shows that other texts are kept as they are.
  EXPECT_EQ(kb.calls().Last("Open")->Arg("text"), kRedacted);
  EXPECT_EQ(kb.calls().All().front().Arg("text"), "one");
}

// --- URL opener, share sheet, device identity ------------------------------

TEST_F(StandInTest, UrlOpenerTakesAddressesWithASchemeUnlessRefused) {
  auto& sys = SystemServicesStandIn::Current();
  struct Case {
    std::string url;
    bool taken;
  };
  // The refused forms are an empty string, text without a scheme, a scheme with nothing after the
  // colon, and a scheme that starts with a digit.
  for (const Case& c : std::vector<Case>{{"https://trekvale.example/store", true},
                                         {"mailto:help@trekvale.example?subject=Hi", true},
                                         {"market://details?id=com.trekvale.game", true},
                                         {"", false},
                                         {"no scheme here", false},
                                         {"https:", false},
                                         {"1http://x", false}})
    EXPECT_EQ(SystemServices::Current().OpenUrl(c.url), c.taken) << c.url;
  // Refusing applies even to an address that would pass the checks above.
  sys.refuseUrls = true;
  EXPECT_FALSE(SystemServices::Current().OpenUrl("https://trekvale.example/"));
  EXPECT_THAT(sys.OpenedUrls(), ElementsAre("https://trekvale.example/store", "mailto:help@trekvale.example?subject=Hi",
                                            "market://details?id=com.trekvale.game"));
  // Seven rows and the refused one make eight calls. Refused addresses are recorded as calls but
  // don't appear among the opened ones.
  EXPECT_EQ(sys.calls().Count("OpenUrl"), 8u);
}

TEST_F(StandInTest, ShareSheetOpensUnlessTheFileIsMissingOrTheAnswerFails) {
  auto& sys = SystemServicesStandIn::Current();
  const std::string file = (dir_.path() / "shot.png").string();
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the loop refers to it.
  std::ofstream(file) << "png";
  struct Case {
    std::string filePath;
    Answer answer;
    bool opened;
  };
  // An empty path means that nothing is attached and the sheet still opens. A path to a file that
  // isn't there stops it even though the answer is Ok.
  for (const Case& c : std::vector<Case>{{"", Answer::Ok(), true},
                                         {file, Answer::Ok(), true},
                                         {file + ".missing", Answer::Ok(), false},
                                         {"", Answer::Fail(), false}}) {
    sys.answers.share = c.answer;
    std::optional<bool> got;
    SystemServices::Current().Share({"Share", "Subject", "Body", c.filePath}, [&](bool o) { got = o; });
    Frames(1);
    EXPECT_EQ(got, c.opened) << c.filePath;
  }
  // Only the two sheets that opened are kept as shares; the call record has all four attempts.
  EXPECT_EQ(sys.Shares().size(), 2u);
  EXPECT_EQ(sys.calls().Count("Share"), 4u);
}

TEST_F(StandInTest, DeviceIdentityReportsWhatIsSetIncludingFailures) {
  auto& sys = SystemServicesStandIn::Current();
  auto& s = SystemServices::Current();
  EXPECT_EQ(s.SecureDeviceId(), sys.deviceId);
  AdvertisingIdInfo ad = s.AdvertisingId();
  EXPECT_TRUE(ad.ok);
  EXPECT_EQ(ad.id, sys.advertisingId);
  EXPECT_FALSE(ad.limitAdTracking);
  EXPECT_EQ(s.DefaultLocale()->language, "en");

  // A missing id or locale shows up as an empty optional, while the advertising id reports failure
  // through ok and an error text. Callers need a different check for each.
  sys.deviceId.reset();
  sys.advertisingIdError = "Play services missing";
  sys.locale.reset();
  sys.limitAdTracking = true;
  EXPECT_FALSE(s.SecureDeviceId());
  ad = s.AdvertisingId();
  EXPECT_FALSE(ad.ok);
  EXPECT_EQ(ad.error, "Play services missing");
  EXPECT_FALSE(s.DefaultLocale());
  // A query that came back empty is recorded just like one that worked.
  EXPECT_THAT(sys.calls().Names(), ElementsAre("SecureDeviceId", "AdvertisingId", "DefaultLocale", "SecureDeviceId",
                                               "AdvertisingId", "DefaultLocale"));
}

// --- Video playback ---------------------------------------------------------

class VideoTest : public StandInTest {
 protected:
  VideoTest() {
    // Two seconds long; the playback tests measure against this length.
    VideoLibrary::Current().Register("Cinematic/intro_video", 2.0);
    engine::GameObject* obj = engine::GameObject::Create("Video");
    player = obj->AddComponent<VideoPlayer>();
  }
  // Waits until the load is over, which isn't the same as found: an unknown name also finishes,
  // with a null clip, so callers that expect a clip have to check.
  std::shared_ptr<const VideoClip> Load(const std::string& name) {
    auto load = VideoLibrary::Current().LoadAsync(name);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(RunUntil([&] { return load->isDone(); }, 5));
    return load->clip();
  }
  VideoPlayer* player = nullptr;
};

TEST_F(VideoTest, LoadingGivesTheClipOrNone) {
  auto clip = Load("Cinematic/intro_video");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length, 2.0);
  EXPECT_FALSE(Load("Cinematic/missing"));
}

TEST_F(VideoTest, PlaysWithGameTimeToItsEndAndTellsTheEndOnce) {
  player->set_clip(Load("Cinematic/intro_video"));
  int ends = 0;
  int removedEnds = 0;
  player->AddLoopPointReached([&](VideoPlayer* p) {
    ++ends;
    EXPECT_EQ(p, player);
  });
  int removed = player->AddLoopPointReached([&](VideoPlayer*) { ++removedEnds; });
  // Removal goes by the id that adding returned; the count for this handler has to stay at zero to
  // the end.
  player->RemoveLoopPointReached(removed);

  player->Play();  // prepares first
  // Play on an unprepared player only starts the preparation, so nothing plays until the next
  // frame. Callers can't read isPlaying straight after Play to see whether it worked.
  EXPECT_FALSE(player->isPlaying());
  Frames(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  RunFor(1.0);
  EXPECT_TRUE(player->isPlaying());
  // The tolerance allows for the frame on which playback began and for the length of a frame.
  EXPECT_NEAR(player->time(), 1.0, 0.05);
  EXPECT_EQ(ends, 0);
  RunFor(1.1);
  EXPECT_FALSE(player->isPlaying());
  // About 2.1 seconds have passed but the time stops at exactly the clip's length, so it never
  // reads past the end.
  EXPECT_EQ(player->time(), 2.0);
  EXPECT_EQ(ends, 1);
  RunFor(1.0);
  // Another second at the end must not report the end again.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(removedEnds, 0);
}

TEST_F(VideoTest, PausedOrStoppedPlayersHoldTheirTime) {
  player->set_clip(Load("Cinematic/intro_video"));
  player->Prepare();
  Frames(1);
  ASSERT_TRUE(player->isPrepared());
  RunFor(0.5);
  EXPECT_EQ(player->time(), 0.0);  // prepared, not started
  player->Play();
  RunFor(0.5);
  player->Pause();
  const double at = player->time();
  RunFor(0.5);
  EXPECT_EQ(player->time(), at);
  // Stop goes further than Pause: it rewinds to zero and drops the preparation, so the next Play
  // has to prepare again.
  player->Stop();
  EXPECT_EQ(player->time(), 0.0);
  EXPECT_FALSE(player->isPrepared());
  // RunFor still runs its frames while the scale is zero, but playback follows scaled game time
  // and so doesn't move.
  engine::World::Current().time().timeScale = 0;  // game time stands still
  player->Play();
  RunFor(0.5);
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoTest, AlphaAndTrackVolumesStayInRange) {
  // Values out of range are clamped, not refused: 1.5 becomes 1 here, and a volume of -1 becomes 0
  // below. The other values are exact in binary, so plain equality holds.
  player->set_targetCameraAlpha(1.5f);
  EXPECT_EQ(player->targetCameraAlpha(), 1.0f);
  player->set_targetCameraAlpha(0.25f);
  EXPECT_EQ(player->targetCameraAlpha(), 0.25f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 1.0f);
  player->SetDirectAudioVolume(0, -1.0f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 0.0f);
  player->SetDirectAudioVolume(0, 0.5f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 0.5f);
  EXPECT_EQ(VideoLibrary::Current().calls().Last("SetDirectAudioVolume")->Arg("volume"), "0.5");
}

TEST_F(VideoTest, APlayerGoneOrWithoutAClipIsSafe) {
  player->Play();  // no clip: nothing happens
  Frames(2);
  EXPECT_FALSE(player->isPlaying());
  player->set_clip(Load("Cinematic/intro_video"));
  player->Prepare();
  // Destroyed before the frame in which the preparation would finish, so that answer finds its
  // player gone.
  engine::Destroy(player->gameObject());
  Frames(3);  // the preparation lands after the player is gone
  // Getting here without a crash is the whole check. The player pointer can't be used any more, so
  // there is no state left to look at.
  SUCCEED();
}

}  // namespace
