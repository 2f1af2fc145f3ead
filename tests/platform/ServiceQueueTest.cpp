// Delivery of the stand-ins' answers: a later frame on the main thread,
// in posting order, past failures and scene changes, and a clean start in
// every world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StandInTest.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/AdMediationStandIn.h"
#include "platform/Answer.h"
#include "platform/AppleSignInStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/ServiceQueue.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/SystemServicesStandIn.h"
#include "platform/VideoPlayer.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs one request per service and checks its flag twice: still false when the call returns, true
// one frame later. The handlers ignore their results, so a failed answer counts as much as a
// success; only the timing is tested.
TEST_F(StandInTest, EveryServiceAnswersInALaterFrameNeverInsideTheCall) {
  // One row: call starts a request and sets the flag it is given when the answer comes. The name
  // only labels a failed check.
  struct Case {
    const char* name;
    std::function<void(bool& answered)> call;
  };
  // Set up before the rows run, because the video row loads "clip" by name and several social rows
  // act for a logged-in user.
  VideoLibrary::Current().Register("clip", 1);
  social().StartSession({"email"});
  const std::vector<Case> cases = {
      {"social init", [](bool& a) { SocialNetwork::Current().Init([&a] { a = true; }); }},
      {"social login",
       [](bool& a) {
         SocialNetwork::Current().LogInWithReadPermissions(
             {"email"}, [&a](const SocialLoginResult&) { a = true; });
       }},
      {"social publish login",
       [](bool& a) {
         SocialNetwork::Current().LogInWithPublishPermissions(
             {}, [&a](const SocialLoginResult&) { a = true; });
       }},
      {"social express login",
       [](bool& a) {
         SocialNetwork::Current().ExpressLogin([&a](const SocialLoginResult&) { a = true; });
       }},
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
       [](bool& a) {
         SocialNetwork::Current().RefreshCurrentAccessToken([&a](bool) { a = true; });
       }},
      {"cloud dependencies",
       [](bool& a) {
         CloudServices::Current().CheckDependencies([&a](DependencyStatus) { a = true; });
       }},
      {"cloud fetch",
       [](bool& a) { CloudServices::Current().Fetch(0, [&a](const TaskResult&) { a = true; }); }},
      {"cloud activate",
       [](bool& a) { CloudServices::Current().Activate([&a](bool) { a = true; }); }},
      {"cloud token",
       [](bool& a) {
         CloudServices::Current().AddTokenReceived([&a](const std::string&) { a = true; });
       }},
      {"cloud topic",
       [](bool& a) {
         CloudServices::Current().SubscribeTopic("t", [&a](const TaskResult&) { a = true; });
       }},
      {"cloud instance id",
       [](bool& a) {
         CloudServices::Current().GetInstanceId([&a](const std::string&) { a = true; });
       }},
      {"ad show without init",
       [](bool& a) {
         // ShowRewardedVideo takes no callback, so the answer comes through a listener. As the ads
         // were never initialised, the event to wait for is the show failure.
         AdListener l;
         l.rewardedVideoShowFailed = [&a](const AdError&) { a = true; };
         AdMediation::Current().AddListener(l);
         AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
       }},
      {"apple login",
       [](bool& a) { AppleSignIn::Current().LogIn([&a](const AppleLoginResult&) { a = true; }); }},
      {"share sheet",
       [](bool& a) {
         SystemServices::Current().Share({"t", "s", "b", ""}, [&a](bool) { a = true; });
       }},
      {"video load",
       [](bool& a) {
         // The load is polled and has no callback, so the row posts a check of its own. It is
         // posted after the load began, and holds load by value because this scope has ended when
         // it runs.
         auto load = VideoLibrary::Current().LoadAsync("clip");
         ServiceQueue::Current().Post([load, &a] { a = load->isDone(); });
       }},
  };
  // Handlers stay registered after their case, so each flag outlives the loop.
  std::deque<bool> answered(cases.size(), false);
  // Each call needs a real bool&, which std::deque<bool> gives; std::vector<bool> would hand out
  // proxy objects instead.
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].call(answered[i]);
    EXPECT_FALSE(answered[i]) << cases[i].name << " answered inside the call";
    // One frame per row also delivers this answer before the next row starts its request.
    Frames(1);
    EXPECT_TRUE(answered[i]) << cases[i].name << " did not answer in the next frame";
  }
}

// Posting order decides only between answers due in the same frame. "seconds" is posted first yet
// comes last, since its half second ends after the three frames, while "a" and "b" share the first
// frame and keep their order.
TEST_F(StandInTest, QueueHonoursFrameAndSecondDelaysInPostingOrder) {
  std::vector<std::string> order;
  auto& q = ServiceQueue::Current();
  q.Post([&] { order.push_back("seconds"); }, AfterSeconds(0.5));
  q.Post([&] { order.push_back("a"); });
  q.Post([&] { order.push_back("three frames"); }, AfterFrames(3));
  q.Post([&] { order.push_back("b"); }, AfterFrames(0));  // never in the same frame
  EXPECT_THAT(order, IsEmpty());
  Frames(1);
  EXPECT_THAT(order, ElementsAre("a", "b"));
  // Nothing is due in the second frame, so the count stays at 2 until the third.
  Frames(1);
  EXPECT_EQ(order.size(), 2u);
  Frames(1);
  EXPECT_THAT(order, ElementsAre("a", "b", "three frames"));
  // After another 0.4 seconds the 0.5 second delay is still running; the 0.1 that follows
  // completes it.
  RunFor(0.4);
  EXPECT_EQ(order.size(), 3u);
  RunFor(0.1);
  EXPECT_THAT(order, ElementsAre("a", "b", "three frames", "seconds"));
  // Delivered answers leave the queue, so nothing is left to run twice.
  EXPECT_EQ(q.Pending(), 0u);
}

// Calls during a frame, from a component that updates before the pump does.
class EarlyCaller : public engine::Behaviour {
 public:
  // Points at the test's own vector and is not owned. It has to be set before frame 2, when Update
  // hands it to the posted answer.
  std::vector<long>* answeredIn = nullptr;
  void Update() override {
    // Posts in frame 2 only, so exactly one answer is expected however many frames run.
    if (engine::Time::frameCount() != 2) return;
    // The copy keeps the component itself out of the lambda, so the answer does not depend on the
    // component still being there when it runs.
    auto* out = answeredIn;
    ServiceQueue::Current().Post([out] { out->push_back(engine::Time::frameCount()); },
                                 AfterFrames(0));
  }
};

// The pump still runs in frame 2 after this component has posted with a delay of 0. The recorded
// frame must be 3; a 2 would mean that the answer came in the frame of its own call.
TEST_F(StandInTest, AnAnswerToACallMadeDuringAFrameWaitsForTheNextFrame) {
  std::vector<long> answeredIn;
  engine::GameObject::Create("Caller")->AddComponent<EarlyCaller>()->answeredIn = &answeredIn;
  Frames(3);
  EXPECT_THAT(answeredIn, ElementsAre(3));
}

// Frame 1 runs the throwing answer, logs its text as an error and goes on to "first". "nested" is
// posted while the queue is being worked through, so it waits for frame 2 and cannot keep a frame
// going without end.
TEST_F(StandInTest, QueueKeepsGoingPastAThrowingAnswerAndAnswersPostedByAnswersWaitAFrame) {
  std::vector<std::string> order;
  auto& q = ServiceQueue::Current();
  q.Post([] { throw std::runtime_error("boom"); });
  q.Post([&] {
    order.push_back("first");
    ServiceQueue::Current().Post([&] { order.push_back("nested"); });
  });
  Frames(1);
  EXPECT_THAT(order, ElementsAre("first"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "boom"));
  Frames(1);
  EXPECT_THAT(order, ElementsAre("first", "nested"));
}

TEST_F(StandInTest, AnswersSurviveSceneChangesAndTheEndOfEveryObject) {
  engine::SceneManager::Register("Other",
                                 [](engine::Scene&) { engine::GameObject::Create("Thing"); });
  bool answered = false;
  // Three frames of delay put the scene change between the post and its answer.
  ServiceQueue::Current().Post([&] { answered = true; }, AfterFrames(3));
  engine::SceneManager::LoadScene("Other");
  Frames(3);
  EXPECT_TRUE(answered);

  // Empties the world completely, to show that delivery does not hang on any game object that a
  // scene change or a Destroy could remove.
  for (auto& o : world().objects()) engine::Destroy(o.get());
  Frames(1);
  EXPECT_TRUE(world().objects().empty());
  answered = false;
  ServiceQueue::Current().Post([&] { answered = true; });
  Frames(1);
  EXPECT_TRUE(answered);
}

TEST_F(StandInTest, EachWorldStartsWithCleanStandIns) {
  social().answers.login = Answer::Cancel();
  SocialNetwork::Current().ActivateApp();
  cloud().LogEvent("e");
  // No frame runs between this post and the restart, so it is still pending when the world goes.
  ServiceQueue::Current().Post([] {});
  RestartWorld();
  EXPECT_TRUE(social().calls().All().empty());
  EXPECT_EQ(social().answers.login.outcome, Outcome::Success);
  EXPECT_TRUE(cloud().Events().empty());
  EXPECT_EQ(ServiceQueue::Current().Pending(), 0u);
}

}  // namespace
