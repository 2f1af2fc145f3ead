// Timed routines: when they resume, what they wait for, and when they stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;
  void Stamp(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
  void LateUpdate() override {
    if (traceLate) Stamp("late");
  }
  bool traceLate = false;
  void Ping() { log.push_back("ping"); }
  void Awake() override { Handle("Ping", &Host::Ping); }
};

// Sets a flag when the routine's frame is torn down.
struct Sentinel {
  bool* flag;
  ~Sentinel() { *flag = true; }
};

class RoutineTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

Routine WaitSeconds(Host* h, double s) {
  co_await WaitForSeconds(s);
  h->Stamp("woke");
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesResumesOnFrameSixty) {
  host->StartCoroutine(WaitSeconds(host, 1.0));
  Frames(59);
  EXPECT_TRUE(host->log.empty());
  Frames(1);
  EXPECT_THAT(host->log, ElementsAre("woke@60"));
}

Routine WaitReal(Host* h, double s) {
  co_await WaitForSecondsRealtime(s);
  h->Stamp("real");
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
  Time::set_timeScale(0.5);
  host->StartCoroutine(WaitReal(host, 1.0));
  host->StartCoroutine(WaitSeconds(host, 1.0));
  Frames(120);
  EXPECT_THAT(host->log, ElementsAre("real@60", "woke@120"));
}

Routine Phases(Host* h) {
  h->Stamp("start");
  co_await NextFrame{};
  h->Stamp("next");
  co_await WaitForEndOfFrame{};
  h->Stamp("eof");
  co_await WaitForFixedUpdate{};
  h->Stamp("fixed");
}

TEST_F(RoutineTest, EachWaitResumesInItsPhaseOfTheFrame) {
  host->traceLate = true;
  host->StartCoroutine(Phases(host));
  Frames(2);
  // Runs to its first wait at once; the next frame's routine phase comes
  // before LateUpdate, the end of frame after it, and the first fixed step
  // (0.02 s) falls in frame 2.
  EXPECT_THAT(host->log, ElementsAre("start@0", "next@1", "late@1", "eof@1", "fixed@2", "late@2"));
}

Routine Guarded(bool* torn, int* ticks) {
  Sentinel s{torn};
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

struct StopCase {
  const char* name;
  void (*stop)(Host*, const Coroutine&);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, RoutineEndsWithItsOwnerOrByHand) {
  bool torn = false;
  int ticks = 0;
  Coroutine c = host->StartCoroutine(Guarded(&torn, &ticks));
  Frames(3);
  EXPECT_EQ(ticks, 4);
  GetParam().stop(host, c);
  Frames(3);
  EXPECT_TRUE(torn);
  EXPECT_LE(ticks, 5);
  EXPECT_FALSE(c.running());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(
        StopCase{"Deactivated", [](Host* h, const Coroutine&) { h->gameObject()->SetActive(false); }},
        StopCase{"Destroyed", [](Host* h, const Coroutine&) { Destroy(h->gameObject()); }},
        StopCase{"ComponentDestroyed", [](Host* h, const Coroutine&) { Destroy(h); }},
        StopCase{"StopCoroutine", [](Host* h, const Coroutine& c) { h->StopCoroutine(c); }},
        StopCase{"StopAll", [](Host* h, const Coroutine&) { h->StopAllCoroutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  bool torn = false;
  int ticks = 0;
  host->StartCoroutine(Guarded(&torn, &ticks));
  host->set_enabled(false);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(torn);
  // The routine points at this test's locals: end it while they exist.
  host->StopAllCoroutines();
  EXPECT_TRUE(torn);
}

Routine Child(Host* h) {
  h->Stamp("child");
  co_await WaitForSeconds(0.5);
  h->Stamp("child done");
}

Routine Parent(Host* h) {
  co_await Child(h);
  h->Stamp("parent");
  Coroutine c = h->StartCoroutine(Child(h));
  co_await c;
  h->Stamp("parent again");
}

TEST_F(RoutineTest, AwaitedRoutineResumesItsParentInTheFrameItEnds) {
  host->StartCoroutine(Parent(host));
  Frames(60);
  EXPECT_THAT(host->log, ElementsAre("child@0", "child done@30", "parent@30", "child@30",
                                     "child done@60", "parent again@60"));
}

Routine Nested(bool* torn) {
  Sentinel s{torn};
  co_await WaitForSeconds(100);
}
Routine Outer(bool* torn) { co_await Nested(torn); }

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItRunsInside) {
  bool torn = false;
  Coroutine c = host->StartCoroutine(Outer(&torn));
  Frames(1);
  host->StopCoroutine(c);
  EXPECT_TRUE(torn);
  EXPECT_EQ(world().routineCount(), 0u);
}

Routine Condition(Host* h, const bool* flag) {
  auto raised = [flag] { return *flag; };
  co_await WaitUntil(raised);
  h->Stamp("until");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  host->StartCoroutine(Condition(host, &flag));
  Frames(5);
  flag = true;
  Frames(1);
  EXPECT_THAT(host->log, ElementsAre("until@6"));
}

Routine Throws(Host* h) {
  co_await NextFrame{};
  h->Stamp("before");
  throw std::runtime_error("bad reply");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  host->StartCoroutine(Throws(host));
  host->StartCoroutine(WaitSeconds(host, 0.1));
  Frames(10);
  EXPECT_THAT(host->log, ElementsAre("before@1", "woke@6"));
  EXPECT_TRUE(Logged(LogLevel::Error, "bad reply"));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(WaitSeconds(host, 0.1));
  EXPECT_FALSE(c);
  EXPECT_TRUE(Logged(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeCallsByNameAfterTheDelayAndRepeatsUntilCancelled) {
  host->Invoke("Ping", 0.5);
  Frames(29);
  EXPECT_TRUE(host->log.empty());
  Frames(1);
  EXPECT_THAT(host->log, ElementsAre("ping"));
  host->log.clear();

  host->InvokeRepeating("Ping", 0, 0.25);
  Frames(60);
  EXPECT_EQ(host->log.size(), 5u);  // at 0, .25, .5, .75 and 1 s
  EXPECT_TRUE(host->IsInvoking("Ping"));
  host->CancelInvoke("Ping");
  host->log.clear();
  Frames(60);
  EXPECT_TRUE(host->log.empty());
  EXPECT_FALSE(host->IsInvoking());

  host->Invoke("Missing", 0);
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Error, "Missing"));
}

}  // namespace
