// The connection probe: how one fetch's time moves the average and the
// warning sign, when the next fetch goes out, how failures and a backend
// that never answers count, and where the game makes and resets the probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/AlphaScript.h"
#include "game/common/GameSettings.h"
#include "game/net/ConnectionTester.h"
#include "game/net/ConnectionTesterWarning.h"
#include "game/net/WwwManager.h"
#include "game/startup/StartupScript.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

// The longest that one RunUntil may run, in the same seconds as RunFor. It leaves ample room above
// the probe's longest wait in these tests, 7 seconds, so reaching it means the awaited state did
// not come.
constexpr double kLimit = 30;

// Builds a probe directly, without loading the start scene, and gives the tests two views of it:
// whether its sign shows and how many fetches have ended. Some tests feed the probe a time by
// hand, others let its own clock run against the backend.
class ConnectionTesterTest : public testing_support::GameTest {
 protected:
  // The singleton and the sign are checked here, so the tests can use Warning at once after the
  // call.
  ConnectionTester* NewProbe() {
    engine::GameObject* root = ConnectionTester::Build();
    auto* probe = root->GetComponent<ConnectionTester>();
    EXPECT_EQ(ConnectionTester::Instance(), probe);
    EXPECT_TRUE(probe->Warning);
    return probe;
  }
  // A probe without a sign object counts as not showing one, and activeSelf is then not called.
  static bool Shown(const ConnectionTester& probe) {
    return probe.Warning && probe.Warning->activeSelf();
  }
  // Null when the probe has no sign object or the object lacks the component, so a caller must
  // check before using it.
  static ConnectionTesterWarning* Sign(const ConnectionTester& probe) {
    return probe.Warning ? probe.Warning->GetComponent<ConnectionTesterWarning>() : nullptr;
  }
  // The count is a total since the probe was made, not a number of further fetches. Failed fetches
  // count as well, which is how the failure tests wait for one. The comparison is "at least", so a
  // fetch that ends in the same step does no harm. False means the limit ran out.
  bool FetchesReach(const ConnectionTester& probe, int count) {
    return RunUntil([&] { return probe.FetchesFinished() >= count; }, kLimit);
  }
};

// --- One finished fetch -----------------------------------------------------

struct FetchCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits or underscores.
  const char* name;
  // Before the fetch.
  float average;
  // How many fetches the average stands for. With 0 there is nothing to compare the new time with.
  int checks;
  // The flag and the sign are set apart because they do not always agree: after a first
  // improvement the flag is down while the sign still shows.
  bool bad;
  bool shown;
  // The fetch.
  float milliseconds;
  // After it.
  bool expectBad;
  bool expectShown;
  // Seconds to the next fetch: 7 in the steady cases, 2 after a fetch that marks bad, 4 after one
  // that improves on a bad connection.
  float expectInterval;
  float expectAverage;
  // One more than before, except after a fetch that marks bad, where the count restarts at 1 while
  // the average keeps its mixed value.
  int expectChecks;
  const char* expectLog;  // null: none of the probe's log lines
};

// GoogleTest finds this overload by its name and prints the case's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

class FetchTest : public ConnectionTesterTest, public ::testing::WithParamInterface<FetchCase> {};

// Writes the probe's state straight into its fields and hands it one time, so no case waits for
// the clock or the backend.
TEST_P(FetchTest, MovesTheAverageTheSignAndTheNextCheck) {
  const FetchCase& c = GetParam();
  ConnectionTester* probe = NewProbe();
  probe->AvgNetworkSpeed = c.average;
  probe->NetworkChecks = c.checks;
  probe->badConnection = c.bad;
  probe->Warning->SetActive(c.shown);
  // Building the probe and setting its state may log; after this only lines from the fetch itself
  // are left to match.
  world().log().Clear();

  probe->FetchSucceeded(c.milliseconds);

  EXPECT_EQ(probe->badConnection, c.expectBad);
  EXPECT_EQ(Shown(*probe), c.expectShown);
  EXPECT_FLOAT_EQ(probe->NetworkCheckInterval, c.expectInterval);
  EXPECT_FLOAT_EQ(probe->AvgNetworkSpeed, c.expectAverage);
  EXPECT_EQ(probe->NetworkChecks, c.expectChecks);
  if (c.expectLog) {
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.expectLog)) << c.expectLog;
  } else {
    // Both expected log lines open with these words, so their absence rules out either.
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "Connection test"));
  }
}

// The new average is (time + average × checks) / (checks + 1): 1999 against 100 over 4 checks
// gives 2399 / 5 = 479.8. The verdict uses the average from before the fetch, so 1999 stays under
// 20 × 100 and 2001 does not. Against an average of 1000, 5000.5 is only about five times as slow,
// yet passes the separate limit of five seconds.
INSTANTIATE_TEST_SUITE_P(
    Fetches, FetchTest,
    ::testing::Values(
        // However slow, the first fetch has nothing to be compared with.
        FetchCase{"FirstFetchNeverMarksBad", 0, 0, false, false, 60000, false, false, 7, 60000, 1,
                  nullptr},
        FetchCase{"FirstAfterAResetHidesTheSign", 0, 0, true, true, 9000, true, false, 7, 9000, 1,
                  nullptr},
        FetchCase{"JustUnderTwentyTimesTheAverage", 100, 4, false, false, 1999, false, false, 7,
                  479.8f, 5, nullptr},
        FetchCase{"JustOverTwentyTimesTheAverage", 100, 4, false, false, 2001, true, true, 2,
                  480.2f, 1, "Connection test found bad connection: 2001ms."},
        FetchCase{"OverFiveSecondsAgainstAFastAverage", 100, 4, false, false, 5001, true, true, 2,
                  1080.2f, 1, "Connection test found bad connection: 5001ms."},
        FetchCase{"UnderFiveSecondsAgainstASlowAverage", 1000, 1, false, false, 4999.5f, false,
                  false, 7, 2999.75f, 2, nullptr},
        FetchCase{"OverFiveSecondsAgainstASlowAverage", 1000, 1, false, false, 5000.5f, true, true,
                  2, 3000.25f, 1, "Connection test found bad connection: 5000.5ms."},
        // (3000 + 100 × 4) / 5, and the count starts again.
        FetchCase{"ABadFetchAfterFourGoodOnes", 100, 4, false, false, 3000, true, true, 2, 680, 1,
                  "Connection test found bad connection: 3000ms."},
        FetchCase{"FasterWhileBadKeepsTheSign", 680, 1, true, true, 300, false, true, 4, 490, 2,
                  "Connection test improved from bad. 300ms."},
        FetchCase{"SteadyAfterTheImprovementHidesTheSign", 490, 2, false, true, 500, false, false,
                  7, 493.3333f, 3, nullptr},
        FetchCase{"NoFasterWhileBadHidesTheSign", 680, 1, true, true, 700, true, false, 7, 690, 2,
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTesterTest, MarkingBadShowsAPulsingSignAndHidingStopsIt) {
  ConnectionTester* probe = NewProbe();
  probe->AvgNetworkSpeed = 120;
  probe->NetworkChecks = 3;
  // Unlike a slow fetch, which leaves a count of 1 and an interval of 2, this clears the average
  // and the count and asks again after 1 second.
  probe->SetBadConnection();
  EXPECT_TRUE(probe->badConnection);
  EXPECT_TRUE(Shown(*probe));
  EXPECT_FLOAT_EQ(probe->NetworkCheckInterval, 1);
  EXPECT_FLOAT_EQ(probe->AvgNetworkSpeed, 0);
  EXPECT_EQ(probe->NetworkChecks, 0);
  EXPECT_EQ(probe->StateName(), "bad");

  ConnectionTesterWarning* sign = Sign(*probe);
  ASSERT_NE(sign, nullptr);
  ASSERT_TRUE(sign->alpha);
  // Both start at the opposite end of the alpha range, so the first sample replaces them and the
  // later ones widen the span. The 150 frames have to cover both ends of the pulse.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    lowest = std::min(lowest, sign->alpha->alpha);
    highest = std::max(highest, sign->alpha->alpha);
  }
  EXPECT_NEAR(lowest, ConnectionTesterWarning::kLowAlpha, 0.01f);
  EXPECT_NEAR(highest, ConnectionTesterWarning::kHighAlpha, 0.01f);
  EXPECT_TRUE(sign->Pulsing());

  // The count is 0 again, so 80 ms is compared with nothing and the sign goes down.
  probe->FetchSucceeded(80);  // the first fetch after the mark
  EXPECT_FALSE(Shown(*probe));
  EXPECT_FALSE(sign->Pulsing());
  EXPECT_EQ(probe->StateName(), "good");
}

// --- The probe's own rhythm against the loopback backend --------------------

TEST_F(ConnectionTesterTest, TheFirstFetchWaitsFiveSecondsAndTheNextSeven) {
  ConnectionTester* probe = NewProbe();
  // Just short of the five seconds, so a fetch begun early would be seen here either running or
  // finished.
  RunFor(4.9);
  EXPECT_EQ(probe->FetchesFinished(), 0);
  EXPECT_FALSE(probe->Fetching());
  ASSERT_TRUE(FetchesReach(*probe, 1));
  EXPECT_EQ(probe->NetworkChecks, 1);
  EXPECT_FALSE(probe->badConnection);
  EXPECT_FALSE(Shown(*probe));
  EXPECT_FLOAT_EQ(probe->NetworkCheckInterval, 7);
  EXPECT_EQ(probe->StateName(), "good");
  EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0u);

  // FetchesReach returned as the first fetch ended, so the 6.9 seconds run from that end and stop
  // just short of the interval of 7.
  RunFor(6.9);
  EXPECT_EQ(probe->FetchesFinished(), 1);
  EXPECT_FALSE(probe->Fetching());
  ASSERT_TRUE(FetchesReach(*probe, 2));
  EXPECT_EQ(probe->NetworkChecks, 2);
}

struct FailureCase {
  const char* name;
  // What the backend does to the test page for one request.
  backend::Fault fault;
  // Part of the logged error.
  const char* logged;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public ConnectionTesterTest,
                    public ::testing::WithParamInterface<FailureCase> {};

// A failed fetch marks the connection bad with a log line and tries again
// after a second; the next good one takes the sign down.
TEST_P(FailureTest, MarksBadAndRetriesAfterOneSecond) {
  const FailureCase& c = GetParam();
  // Far below the 20 seconds of the delayed answer, so that case ends by time-out well within
  // kLimit.
  GameSettings::Current().requestTimeoutSeconds = 0.3;
  ConnectionTester* probe = NewProbe();
  ASSERT_TRUE(FetchesReach(*probe, 1));
  ASSERT_FALSE(Shown(*probe));

  // The fault goes in only after a good first fetch and for one request, so the second fetch fails
  // and the third succeeds.
  server().InjectFault(ConnectionTester::kTestPage, c.fault, 1);
  ASSERT_TRUE(FetchesReach(*probe, 2));
  EXPECT_TRUE(probe->badConnection);
  EXPECT_TRUE(Shown(*probe));
  EXPECT_EQ(probe->StateName(), "bad");
  EXPECT_FLOAT_EQ(probe->NetworkCheckInterval, 1);
  EXPECT_EQ(probe->NetworkChecks, 0);
  const auto errors = world().log().Texts(engine::LogLevel::Error);
  // The line must begin with the probe's prefix and hold the case's text anywhere. An empty text
  // matches every line, so for the dropped connection the prefix alone decides.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
    return line.rfind("Connection error: ", 0) == 0 && line.find(c.logged) != std::string::npos;
  })) << testing::PrintToString(errors);

  RunFor(0.9);
  EXPECT_FALSE(probe->Fetching());
  EXPECT_EQ(probe->FetchesFinished(), 2);
  RunFor(0.15);
  // At 1.05 seconds the retry must have begun; on loopback it may already have ended, so either
  // state passes.
  EXPECT_TRUE(probe->Fetching() || probe->FetchesFinished() == 3);
  ASSERT_TRUE(FetchesReach(*probe, 3));
  EXPECT_FALSE(Shown(*probe));
  // The failure put the count back to 0, so the good fetch is the first of a new average.
  EXPECT_EQ(probe->NetworkChecks, 1);
  EXPECT_FLOAT_EQ(probe->NetworkCheckInterval, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(FailureCase{"ConnectionDropped", backend::Fault::Drop(), ""},
                      FailureCase{"ServerError", backend::Fault::HttpError(500), "HTTP/1.1 500"},
                      FailureCase{"PageMissing", backend::Fault::HttpError(404), "HTTP/1.1 404"},
                      FailureCase{"EmptyPage", backend::Fault::EmptyBody(),
                                  "the test page came back empty"},
                      FailureCase{"WhiteSpacePage", backend::Fault::WhiteSpaceBody(),
                                  "the test page came back empty"},
                      // Longer than the request time-out: a transport error, not a probe
                      // that waits for ever.
                      FailureCase{"NoAnswerInTime", backend::Fault::Delay(20s), "imed out"}),
    [](const auto& info) { return std::string(info.param.name); });

// The address the game is given, not the root, is where the probe asks.
TEST_F(ConnectionTesterTest, AskingBesideTheScriptsOfAStoppedBackendFailsUntilItIsBack) {
  ConnectionTester* probe = NewProbe();
  ASSERT_TRUE(FetchesReach(*probe, 1));
  server().Stop();
  ASSERT_TRUE(FetchesReach(*probe, 2));
  EXPECT_TRUE(Shown(*probe));
  // Waits for two more failures, so the sign is seen to last through repeated retries and not just
  // after the first one.
  ASSERT_TRUE(FetchesReach(*probe, 4));
  EXPECT_TRUE(Shown(*probe)) << "a stopped backend keeps failing";
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Connection error: "));

  server().Start();
  // A free port again; the game follows its backend's address.
  WwwManager::API_URL() = server().ApiUrl();
  // The probe is not touched after the address changes; its own next retries must find the backend
  // and take the sign down.
  ASSERT_TRUE(RunUntil([&] { return !Shown(*probe); }, kLimit));
  EXPECT_EQ(probe->StateName(), "good");
}

// --- Where the game makes and resets it -------------------------------------

TEST_F(ConnectionTesterTest, TheStartSceneMakesOneProbeThatOutlivesItsScenes) {
  engine::SceneManager::LoadScene(StartupScript::kSceneName);
  Frames(2);
  ConnectionTester* probe = ConnectionTester::Instance();
  ASSERT_NE(probe, nullptr);
  ASSERT_TRUE(probe->Warning);
  EXPECT_FALSE(probe->Warning->activeSelf());
  auto* label = probe->Warning->transform()->Find(ConnectionTester::kWarningLabelName);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->gameObject()->GetComponent<engine::TextLabel>(), nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<engine::TextLabel>()->text,
            ConnectionTester::kWarningText);

  // A logout comes back through the start scene.
  engine::SceneManager::LoadScene(StartupScript::kSceneName);
  Frames(2);
  // The same pointer shows that the second load kept the first probe; the count below also catches
  // a duplicate that never became the instance.
  EXPECT_EQ(ConnectionTester::Instance(), probe);
  EXPECT_EQ(engine::FindObjectsOfType<ConnectionTester>().size(), 1u);
}

TEST_F(ConnectionTesterTest, RegainingFocusInAReadyCityStartsTheAverageAgain) {
  GiveDevice();
  ConnectionTester* probe = NewProbe();
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  Frames(2);
  ASSERT_NE(CityController::Instance(), nullptr);
  // Values other than zero, so a reset to 0 can be told from statistics that were left alone.
  auto statistics = [&](float average, int checks) {
    probe->AvgNetworkSpeed = average;
    probe->NetworkChecks = checks;
  };

  statistics(100, 4);
  world().SetFocus(true);  // before the city is ready
  Frames(2);
  EXPECT_FLOAT_EQ(probe->AvgNetworkSpeed, 100);
  EXPECT_EQ(probe->NetworkChecks, 4);

  // The same focus event is ignored before this flag is set and resets the statistics after it.
  ASSERT_TRUE(RunUntil([] { return CityController::Instance()->initiated; }, kLimit));
  world().SetFocus(false);
  Frames(2);
  EXPECT_EQ(probe->NetworkChecks, 4) << "losing focus keeps them";
  world().SetFocus(true);
  Frames(2);
  // With both at 0 the next fetch is treated as a first one, so a slow one cannot mark the
  // connection bad.
  EXPECT_FLOAT_EQ(probe->AvgNetworkSpeed, 0);
  EXPECT_EQ(probe->NetworkChecks, 0);
}

}  // namespace
