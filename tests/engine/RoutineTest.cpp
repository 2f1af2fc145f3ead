// Timed routines: when they resume, what they wait for, and when they stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records what happens to it as "what@frame" entries. The log keeps them in the order they ran, so
// one comparison checks both the frame and the order within it.
class Host : public Behaviour {
 public:
  std::vector<std::string> log;
  void Stamp(const std::string& what) {
    log.push_back(what + "@" + std::to_string(Time::frameCount()));
  }
  void LateUpdate() override {
    // Off unless a test asks for it, because an entry in each frame would break the exact log
    // comparisons elsewhere.
    if (traceLate) Stamp("late");
  }
  bool traceLate = false;
  void Ping() { log.push_back("ping"); }
  // Invoke and InvokeRepeating look a method up by string, so the name is tied to the method here.
  // Ping logs no frame number; tests count its entries instead.
  void Awake() override { Handle("Ping", &Host::Ping); }
};

// Sets a flag when the routine's frame is torn down.
struct Sentinel {
  bool* flag;
  // A local of a coroutine lives in its frame, so this runs when the body ends and also when the
  // frame is destroyed while it is suspended.
  ~Sentinel() { *flag = true; }
};

class RoutineTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  // A plain pointer: a test that destroys the host's object must not use it after that.
  Host* host = nullptr;
};

Routine WaitSeconds(Host* h, double s) {
  co_await WaitForSeconds(s);
  h->Stamp("woke");
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesResumesOnFrameSixty) {
  host->StartCoroutine(WaitSeconds(host, 1.0));
  // One second at 60 frames a second is 60 steps. After 59 of them about 0.983 s have passed, so
  // an early wake-up shows here.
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
  // At half speed each frame adds 1/120 s of game time, so one game second takes 120 frames while
  // one real second still takes 60.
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
  // The "late" entries mark where LateUpdate falls in each frame. Time reaches 0.0167 s in frame 1
  // and 0.0333 s in frame 2, so the 0.02 s step is first passed in frame 2.
  host->traceLate = true;
  host->StartCoroutine(Phases(host));
  Frames(2);
  // Runs to its first wait at once; the next frame's routine phase comes
  // before LateUpdate, the end of frame after it, and the first fixed step
  // (0.02 s) falls in frame 2.
  EXPECT_THAT(host->log, ElementsAre("start@0", "next@1", "late@1", "eof@1", "fixed@2", "late@2"));
}

Routine Guarded(bool* torn, int* ticks) {
  // The routine never returns by itself, so the flag can only go up when something else destroys
  // its frame. Both pointers lead to locals of the test, which must outlive the routine.
  Sentinel s{torn};
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

struct StopCase {
  // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas can capture nothing and get the host and the handle
  // as arguments.
  void (*stop)(Host*, const Coroutine&);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, RoutineEndsWithItsOwnerOrByHand) {
  bool torn = false;
  int ticks = 0;
  Coroutine c = host->StartCoroutine(Guarded(&torn, &ticks));
  Frames(3);
  // Starting runs the body to its first wait, which is tick 1, and the three frames add one each:
  // 4.
  EXPECT_EQ(ticks, 4);
  GetParam().stop(host, c);
  Frames(3);
  EXPECT_TRUE(torn);
  // Leaves room for one more tick, for a way of stopping that takes effect only during the next
  // frame. A routine that went on would reach 7.
  EXPECT_LE(ticks, 5);
  // The handle can still be asked after its routine, and perhaps the owner too, is gone.
  EXPECT_FALSE(c.running());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(
        StopCase{"Deactivated",
                 [](Host* h, const Coroutine&) { h->gameObject()->SetActive(false); }},
        StopCase{"Destroyed", [](Host* h, const Coroutine&) { Destroy(h->gameObject()); }},
        StopCase{"ComponentDestroyed", [](Host* h, const Coroutine&) { Destroy(h); }},
        StopCase{"StopCoroutine", [](Host* h, const Coroutine& c) { h->StopCoroutine(c); }},
        StopCase{"StopAll", [](Host* h, const Coroutine&) { h->StopAllCoroutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  bool torn = false;
  int ticks = 0;
  host->StartCoroutine(Guarded(&torn, &ticks));
  // Unlike SetActive(false) on the object, which is one of the stop cases above, this switches off
  // only the component.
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
  // The nested form: the child's body starts at once, as part of the parent, and the parent goes
  // on in the frame in which the child ends.
  co_await Child(h);
  h->Stamp("parent");
  // The started form: the child runs to its first wait before StartCoroutine returns, so
  // "child@30" is already logged when the parent begins to await the handle. Its 0.5 s then end at
  // frame 60.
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

// The pointer is taken by value, so the routine's frame shares ownership of the operation for as
// long as it waits.
Routine AwaitOperation(std::shared_ptr<SceneLoadOperation> op) { co_await op; }

// How an awaited routine ended, as its awaiter sees it.
Routine Quick(Host* h) {
  h->Stamp("quick");
  co_return;
}
Routine Slow(Host* h) {
  co_await WaitForSeconds(1);
  h->Stamp("slow done");
}
Routine Breaks(Host*) {
  co_await NextFrame{};
  throw std::runtime_error("child broke");
}
Routine BreaksAtOnce(Host*) {
  throw std::runtime_error("child broke at once");
  // Never reached, but its presence makes the function a coroutine. Without it the exception would
  // go straight to the caller instead of ending a routine as Failed.
  co_return;
}

// Calls the child itself, so the child is nested in this routine and has no handle of its own for
// a test to stop.
Routine AwaitNested(Host* h, Routine (*child)(Host*), RoutineState* seen) {
  *seen = co_await child(h);
  h->Stamp(ToString(*seen));
}
Routine AwaitStarted(Host* h, Coroutine c, RoutineState* seen) {
  *seen = co_await c;
  h->Stamp(ToString(*seen));
}

struct EndCase {
  const char* name;
  Routine (*child)(Host*);
  // Decides who owns the child: a started one belongs to the other host, a nested one goes with
  // its awaiter.
  bool started;  // StartCoroutine and await the handle, else nested
  void (*meddle)(Host* other, const Coroutine& child);  // after the first frame
  RoutineState expected;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, AnAwaiterLearnsHowTheRoutineEnded) {
  const EndCase& c = GetParam();
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  // No case expects Running, so an awaiter that is never resumed fails the test.
  RoutineState seen = RoutineState::Running;
  Coroutine child;
  if (c.started) {
    // The child is owned by "other" but writes to the log of "host". Destroying the other object
    // therefore ends the child alone, and the awaiter on "host" lives on to see Stopped.
    child = other->StartCoroutine(c.child(host));
    host->StartCoroutine(AwaitStarted(host, child, &seen));
  } else {
    host->StartCoroutine(AwaitNested(host, c.child, &seen));
  }
  // Lets the routines get under way before anything interferes. Slow waits a full second, so it is
  // still waiting after this frame.
  Frames(1);
  if (c.meddle) c.meddle(other, child);
  // With the first frame this makes 61, one more than the 60 that Slow needs.
  Frames(60);
  EXPECT_EQ(seen, c.expected) << "saw " << ToString(seen);
  // Neither the child nor its awaiter may be left behind, however the child ended.
  EXPECT_EQ(world().routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineEndTest,
    ::testing::Values(
        EndCase{"NestedAtOnce", Quick, false, nullptr, RoutineState::Finished},
        EndCase{"NestedLater", Slow, false, nullptr, RoutineState::Finished},
        EndCase{"NestedThrows", Breaks, false, nullptr, RoutineState::Failed},
        EndCase{"NestedThrowsAtOnce", BreaksAtOnce, false, nullptr, RoutineState::Failed},
        EndCase{"StartedFinishes", Slow, true, nullptr, RoutineState::Finished},
        EndCase{"StartedThrows", Breaks, true, nullptr, RoutineState::Failed},
        EndCase{"StartedStoppedByHand", Slow, true,
                [](Host* o, const Coroutine& ch) { o->StopCoroutine(ch); }, RoutineState::Stopped},
        EndCase{"StartedOwnerDestroyed", Slow, true,
                [](Host* o, const Coroutine&) { Destroy(o->gameObject()); },
                RoutineState::Stopped}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is taken by value because a coroutine copies its parameters into its frame. A
// reference to the caller's temporary string would dangle after the first wait.
Routine Forever(Host* h, std::string label) {
  for (;;) {
    h->Stamp(label);
    co_await NextFrame{};
  }
}

// Each owner keeps its own routines and invokes: ending some of one owner's
// leaves the rest of it, and every other owner's, going.
TEST_F(RoutineTest, EndingAnOwnersRoutinesLeavesEveryOtherRoutineRunning) {
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  Coroutine a = host->StartCoroutine(Forever(host, "a"));
  Coroutine b = host->StartCoroutine(Forever(host, "b"));
  host->StartCoroutine(Forever(host, "c"));
  other->StartCoroutine(Forever(other, "x"));
  // With no delay and a period of one frame, this pings in each frame.
  host->InvokeRepeating("Ping", 0, 1.0 / 60);
  other->InvokeRepeating("Ping", 0, 1.0 / 60);
  // Ends the first of three routines, so the log must still show "b" before "c". Clearing the logs
  // next drops the entries written while starting.
  host->StopCoroutine(a);
  host->log.clear();
  other->log.clear();
  Frames(1);
  EXPECT_THAT(host->log, ElementsAre("ping", "b@1", "c@1"));
  host->StopCoroutine(b);
  // The object goes while routine "c" and the repeating call are still active, so both must end
  // with it and leave "x" alone.
  Destroy(host->gameObject());
  Frames(1);
  // Drops what was logged in the frame of the destruction, so only the full frame after it, number
  // 3, is judged.
  other->log.clear();
  Frames(1);
  EXPECT_THAT(other->log, ElementsAre("ping", "x@3"));
  EXPECT_TRUE(other->IsInvoking("Ping"));
  // Only "x" is counted: the other host's repeating call is still active but is not a routine.
  EXPECT_EQ(world().routineCount(), 1u);
  // The handle keeps the reason its routine ended, even after the owner has been destroyed.
  EXPECT_EQ(b.state(), RoutineState::Stopped);
}

Routine WaitOnWhile(const bool* flag) {
  // The predicate is a local, so it stays in the frame while the routine is suspended. It holds
  // only a pointer, so the flag itself must outlive the wait.
  auto raised = [flag] { return *flag; };
  co_await WaitWhile(raised);
}
Routine WaitOnUntil(const bool* flag) {
  auto raised = [flag] { return *flag; };
  co_await WaitUntil(raised);
}
Routine WaitOnRealTime() { co_await WaitForSecondsRealtime(0.5); }
Routine WaitOnGameTime() { co_await WaitForSeconds(2); }
Routine WaitOnFrame() { co_await NextFrame{}; }
Routine WaitOnFixed() { co_await WaitForFixedUpdate{}; }
Routine WaitOnNested() { co_await WaitOnGameTime(); }
// Never sent, so it never ends.
Routine WaitOnWeb() { co_await WebRequest::Get("http://127.0.0.1:9/unsent.php"); }

struct DescribeCase {
  const char* name;
  std::function<Routine(Host*)> start;
  // One fragment per expected line, in order. An empty list means that the routine has already
  // ended.
  std::vector<std::string> lines;  // what DescribeRoutines says a moment later
};

TEST_F(RoutineTest, DescribeRoutinesNamesTheOwnerAndWhatEachWaitsFor) {
  // Static, so the lambdas below can take its address without a capture. It stays false, so the
  // "until" case keeps waiting and the "while" case ends at once.
  static bool lowered = false;
  const DescribeCase cases[] = {
      {"game time",
       [](Host*) { return WaitOnGameTime(); },
       {"Host (Host): waits 2.00 s more of game time"}},
      {"real time",
       [](Host*) { return WaitOnRealTime(); },
       {"Host (Host): waits 0.50 s more of real time"}},
      {"next frame", [](Host*) { return WaitOnFrame(); }, {}},  // resumed and ended
      {"fixed step",
       [](Host*) { return WaitOnFixed(); },
       {"Host (Host): waits for the next fixed step"}},
      {"until",
       [](Host*) { return WaitOnUntil(&lowered); },
       {"Host (Host): waits until a condition holds"}},
      {"while", [](Host*) { return WaitOnWhile(&lowered); }, {}},
      {"nested",
       [](Host*) { return WaitOnNested(); },
       {"Host (Host): waits for routine #", "Host (Host): waits 2.00 s more of game time"}},
      {"web request",
       [](Host*) { return WaitOnWeb(); },
       {"Host (Host): waits for a web request to http://127.0.0.1:9/unsent.php"}},
      {"scene load",
       [](Host*) {
         auto op = SceneManager::LoadSceneAsync("Held");
         // Keeps the operation unfinished; a completed load would leave no waiting routine to
         // describe.
         op->allowSceneActivation = false;
         return AwaitOperation(op);
       },
       {"Host (Host): waits for the load of scene Held, held until activation"}},
  };
  SceneManager::Register("Held", [](Scene&) {});
  // Keeps the host out of reach of scene loads, since all cases start their routines on it.
  DontDestroyOnLoad(host->gameObject());
  for (const DescribeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends what the previous case left waiting, so that the text describes this case alone.
    host->StopAllCoroutines();
    host->StartCoroutine(c.start(host));
    // One millisecond also leaves the printed times unchanged: 1.999 s is shown as 2.00 and 0.499
    // s as 0.50.
    Frames(1, 0.001);  // too short for a fixed step
    const std::string text = world().DescribeRoutines();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // ASSERT rather than EXPECT, because the loop below indexes both lists by the same count.
    ASSERT_EQ(lines.size(), c.lines.size()) << text;
    for (size_t i = 0; i < lines.size(); ++i) {
      // rfind with position 0 tests only the start of the line. The number after '#' is not
      // compared, as it depends on the routines started before.
      EXPECT_EQ(lines[i].rfind('#', 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
    }
  }
  host->StopAllCoroutines();
  EXPECT_EQ(world().DescribeRoutines(), "");
}

TEST_F(RoutineTest, ADescriptionSaysWhenTheGameClockStandsStill) {
  host->StartCoroutine(WaitOnGameTime());
  // At scale 0 no game time passes, so the full 2.00 s remain after five frames.
  Time::set_timeScale(0);
  Frames(5);
  EXPECT_NE(world().DescribeRoutines().find("waits 2.00 s more of game time, which stands still"),
            std::string::npos)
      << world().DescribeRoutines();
}

Routine Nested(bool* torn) {
  Sentinel s{torn};
  // Far longer than the test runs, so the sentinel can only fire because the parent was stopped.
  co_await WaitForSeconds(100);
}
Routine Outer(bool* torn) { co_await Nested(torn); }

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItRunsInside) {
  bool torn = false;
  Coroutine c = host->StartCoroutine(Outer(&torn));
  Frames(1);
  host->StopCoroutine(c);
  // Checked without running another frame: StopCoroutine tears down the nested frame before it
  // returns.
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
  // Raised between frames 5 and 6, so frame 6 is the first whose check can see it.
  flag = true;
  Frames(1);
  EXPECT_THAT(host->log, ElementsAre("until@6"));
}

// The predicate of a wait is a named object: a temporary, the one g++ 12
// destroys twice inside a co_await, does not compile.
template <class P>
concept WaitsUntil = requires(P&& p) {
  // The forward keeps the kind of argument: with P as Capturing or Capturing&& it passes a
  // temporary, with Capturing& a named object. The assertions below rely on this.
  WaitUntil(std::forward<P>(p));
};
template <class P>
concept WaitsWhile = requires(P&& p) {
  WaitWhile(std::forward<P>(p));
};
struct Capturing {
  // Gives the predicate a destructor that does real work, as a lambda has when it captures a
  // shared pointer.
  std::shared_ptr<int> held;
  bool operator()() const { return !held; }
};
static_assert(WaitsUntil<Capturing&> && WaitsWhile<Capturing&>);
static_assert(WaitsUntil<const Capturing&> && WaitsWhile<const Capturing&>);
static_assert(WaitsUntil<std::function<bool()>&>);
static_assert(!WaitsUntil<Capturing> && !WaitsWhile<Capturing>);
static_assert(!WaitsUntil<Capturing&&> && !WaitsWhile<Capturing&&>);
static_assert(!WaitsUntil<std::function<bool()>>);

// A nested routine with a result gives it to its awaiter, or nothing when
// it did not finish.
Task<int> Count(Host* h, int frames, bool fail) {
  // With 0 frames the loop never suspends, so the task ends inside the call that awaits it.
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  // Comes before the stamp, so a failing task leaves no "counted" entry.
  if (fail) throw std::runtime_error("count broke");
  h->Stamp("counted");
  co_return frames * 10;
}
Task<std::string> Name(Host* h) {
  std::optional<int> n = co_await Count(h, 1, false);
  // Turns a missing result into -1, which would show as "n=-1" in the test.
  co_return "n=" + std::to_string(n.value_or(-1));
}
Routine AwaitValue(Host* h, int frames, bool fail, std::optional<int>* seen) {
  *seen = co_await Count(h, frames, fail);
  h->Stamp("got");
}
Routine AwaitNamed(Host* h, std::optional<std::string>* seen) {
  *seen = co_await Name(h);
  h->Stamp("named");
}

TEST_F(RoutineTest, AnAwaitedTaskGivesItsValueInTheFrameItEnds) {
  struct Case {
    const char* name;
    int frames;
    bool fail;
    std::optional<int> expected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"at once", 0, false, 0, {"counted@0", "got@0"}},
      {"later", 2, false, 20, {"counted@2", "got@2"}},
      {"fails", 1, true, std::nullopt, {"got@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->log.clear();
    world().log().Clear();
    // Starts as a value no case yields, which tells "never resumed" (-1) from "resumed without a
    // result" (nullopt).
    std::optional<int> seen = -1;
    // The frame count runs on from case to case, so the frames in the table are relative to this
    // one.
    const long start = Time::frameCount();
    host->StartCoroutine(AwaitValue(host, c.frames, c.fail, &seen));
    Frames(3);
    EXPECT_EQ(seen, c.expected);
    std::vector<std::string> log;
    for (const std::string& line : c.log) {
      // Shifts the expected frame by the start: with start 3, "counted@2" becomes "counted@5".
      const size_t at = line.find('@');
      log.push_back(line.substr(0, at + 1) +
                    std::to_string(start + std::stol(line.substr(at + 1))));
    }
    EXPECT_EQ(host->log, log);
    EXPECT_EQ(world().routineCount(), 0u);
  }
  std::optional<std::string> named;
  host->StartCoroutine(AwaitNamed(host, &named));
  Frames(1);
  EXPECT_EQ(named, "n=10");
}

TEST_F(RoutineTest, ATaskStopsWithItsAwaitersOwner) {
  std::optional<int> seen = -1;
  host->StartCoroutine(AwaitValue(host, 5, false, &seen));
  Frames(2);
  // Two of the five frames are done. The five that follow would be enough to finish the count, so
  // an unchanged -1 shows that the awaiter was never resumed.
  host->gameObject()->SetActive(false);
  Frames(5);
  EXPECT_EQ(seen, -1);
  EXPECT_TRUE(host->log.empty());
  EXPECT_EQ(world().routineCount(), 0u);
}

// The first of several waits, and a wait with a time-out.
struct Race {
  bool nestedTorn = false;  // the nested routine of WhenAny's second part ended
  long winner = -1;         // WhenAny's index; -1 while it waits
  int timedOut = -1;        // WithTimeout's answer; -1 while it waits
  long resumedAt = -1;
};

Routine SecondPart(const bool* flag, bool* torn) {
  // Goes up both when this part finishes and when it is dropped because another part came first.
  Sentinel s{torn};
  auto raised = [flag] { return *flag; };
  co_await WaitUntil(raised);
}

Routine AwaitAny(Race* r, const bool* first, const bool* second) {
  // The parts are numbered in argument order: 0 is this flag, 1 the nested routine and 2 the
  // one-second limit.
  auto raised = [first] { return *first; };
  r->winner = static_cast<long>(
      co_await WhenAny(WaitUntil(raised), SecondPart(second, &r->nestedTorn), WaitForSeconds(1)));
  r->resumedAt = Time::frameCount();
}

Routine AwaitTimeout(Race* r, const bool* first) {
  auto raised = [first] { return *first; };
  // The answer is true when the time ran out and false when the wait itself ended first.
  r->timedOut = (co_await WithTimeout(WaitUntil(raised), 1)) ? 1 : 0;
  r->resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, WhenAnyAndWithTimeoutResumeOnTheFirstReadyPart) {
  struct Case {
    const char* name;
    int raiseFirst, raiseSecond;  // frame a flag goes up; -1: never
    bool deactivate;              // the owner's object, at frame 5
    long winner;                  // -1: never resumed
    long anyAt;                   // frame WhenAny resumes
    int timedOut;                 // WithTimeout on the first flag, 1 s
    long timeoutAt;
  };
  // When both flags rise together, the lower index wins. The time-out watches only the first flag,
  // so in "second finishes" it goes on to frame 20 while WhenAny resumes at 10. One second is 60
  // frames.
  const Case cases[] = {
      {"first finishes", 10, 20, false, 0, 10, 0, 10},
      {"second finishes", 20, 10, false, 1, 10, 0, 20},
      {"both at once", 10, 10, false, 0, 10, 0, 10},
      {"timeout hits", -1, -1, false, 2, 60, 1, 60},
      {"owner deactivated mid-wait", -1, -1, true, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own owner, because the last one deactivates it.
    Host* owner = GameObject::Create(c.name)->AddComponent<Host>();
    bool first = false;
    bool second = false;
    Race any;
    Race timeout;
    const long start = Time::frameCount();
    owner->StartCoroutine(AwaitAny(&any, &first, &second));
    owner->StartCoroutine(AwaitTimeout(&timeout, &first));
    // Seventy frames reach past the one-second limit at frame 60.
    for (int f = 1; f <= 70; ++f) {
      // Once up, a flag stays up. It is set before the frame runs, so the waits see it in frame f
      // itself.
      first = first || f == c.raiseFirst;
      second = second || f == c.raiseSecond;
      if (c.deactivate && f == 5) owner->gameObject()->SetActive(false);
      Frames(1);
    }
    EXPECT_EQ(any.winner, c.winner);
    // A frame below zero means never resumed and stays -1; the others are counted from the start
    // of the case.
    EXPECT_EQ(any.resumedAt, c.anyAt < 0 ? -1 : start + c.anyAt);
    EXPECT_EQ(timeout.timedOut, c.timedOut);
    EXPECT_EQ(timeout.resumedAt, c.timeoutAt < 0 ? -1 : start + c.timeoutAt);
    // A nested routine that loses, or whose owner goes, stops.
    EXPECT_TRUE(any.nestedTorn);
    // Must hold before the case ends, since the routines point at its local flags and results.
    EXPECT_EQ(world().routineCount(), 0u);
  }
}

TEST_F(RoutineTest, WhenAnyNamesItsPartsInTheListOfWaitingRoutines) {
  bool flag = false;
  Race race;
  host->StartCoroutine(AwaitTimeout(&race, &flag));
  // One frame takes 1/60 s off the limit of 1 s, which leaves 0.983 and prints as 0.98.
  Frames(1);
  EXPECT_NE(world().DescribeRoutines().find("waits for the first of: [waits until a condition "
                                            "holds] [waits 0.98 s more of game time]"),
            std::string::npos)
      << world().DescribeRoutines();
  // The routine points at the locals flag and race, so it is ended before they go.
  host->StopAllCoroutines();
}

Routine Throws(Host* h) {
  co_await NextFrame{};
  h->Stamp("before");
  throw std::runtime_error("bad reply");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  host->StartCoroutine(Throws(host));
  // Shares the owner with the routine that throws in frame 1, and must still wake after 0.1 s,
  // which is frame 6.
  host->StartCoroutine(WaitSeconds(host, 0.1));
  Frames(10);
  EXPECT_THAT(host->log, ElementsAre("before@1", "woke@6"));
  EXPECT_TRUE(Logged(LogLevel::Error, "bad reply"));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(WaitSeconds(host, 0.1));
  // A handle for a routine that was never started tests as false.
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
  // Without a name this asks about any pending call of the component.
  EXPECT_FALSE(host->IsInvoking());

  // No method is registered under this name, so the call ends as an error in the log and not as an
  // exception.
  host->Invoke("Missing", 0);
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Error, "Missing"));
}

}  // namespace
