// The order of one frame: every phase, the engine systems in their places,
// and the game's hooks, invokes and routines inside them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records one flat list of lines in which phase names stand bare and the work done inside a phase
// is indented by two spaces. The fixture points this global at its own vector, so that hooks,
// routines and system callbacks, which know nothing of the fixture, can write to it through Note.
// The frame trace writes the phase names into the same vector, and so the list shows which phase
// each piece of work ran in. Note needs a live fixture, since it uses the pointer unchecked.
std::vector<std::string>* g_order = nullptr;

void Note(const std::string& what) { g_order->push_back("  " + what); }

class Recorder : public Behaviour {
 public:
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate of Recorder"); }
  void Update() override { Note("Update of Recorder"); }
  void LateUpdate() override { Note("LateUpdate of Recorder"); }
};

class Ender : public Behaviour {
 public:
  void OnDestroy() override { Note("OnDestroy"); }
};

// None of the three routines notes anything before its co_await, so its line marks the phase that
// resumed it and not the call that started it.
Routine AfterFixedStep() {
  co_await WaitForFixedUpdate{};
  Note("routine after the fixed step");
}
Routine NextFrameRoutine() {
  co_await NextFrame{};
  Note("routine of the next frame");
}
Routine EndOfFrameRoutine() {
  co_await WaitForEndOfFrame{};
  Note("routine at the end of the frame");
}

class FrameOrderTest : public testing_support::WorldTest {
 protected:
  FrameOrderTest() { g_order = &order; }
  ~FrameOrderTest() override {
    // The trace lambda holds `this`, and `order` is destroyed before the base class part, so the
    // trace comes off first.
    world().SetFrameTrace(nullptr);
    g_order = nullptr;
  }
  std::vector<std::string> order;
};

TEST_F(FrameOrderTest, EveryPhaseAndSystemRunsInItsPlace) {
  // The five systems write the same line; the phase name just before it tells them apart.
  for (EngineSystem s :
       {EngineSystem::Physics2D, EngineSystem::Physics3D, EngineSystem::ServiceAnswers,
        EngineSystem::JobSchedule, EngineSystem::JobMerge})
    world().SetSystem(s, [] { Note("system at work"); });
  auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
  recorder->StartCoroutine(AfterFixedStep());
  recorder->StartCoroutine(NextFrameRoutine());
  recorder->StartCoroutine(EndOfFrameRoutine());
  // Even with a delay of 0 the call waits for the Invokes phase.
  recorder->Invoke(
      "Note", [] { Note("invoke"); }, 0);
  Tweens::Value(0, 1, 10, [](float) { Note("tween moved"); });
  // Asked for before the frame, yet OnDestroy is expected only near its end, in the deferred
  // destroys.
  Destroy(GameObject::Create("Victim")->AddComponent<Ender>()->gameObject());
  SceneManager::Register("Next", [](Scene&) { Note("scene built"); });
  SceneManager::LoadScene("Next");
  // Set after the preparations, just before the one frame that is compared.
  world().SetFrameTrace([this](const char* phase) { order.push_back(phase); });

  Frames(1, world().time().fixedDeltaTime);  // one fixed step

  EXPECT_THAT(order,
              ElementsAre("clock", "input", "web pump", "Start pass", "  Start", "pointer events",
                          "FixedUpdate", "  FixedUpdate of Recorder", "physics 2D",
                          "  system at work", "physics 3D", "  system at work", "fixed routines",
                          "  routine after the fixed step", "tweens", "  tween moved",
                          "service answers", "  system at work", "Update", "  Update of Recorder",
                          "job schedule", "  system at work", "Invokes", "  invoke", "routines",
                          "  routine of the next frame", "job merge", "  system at work",
                          "LateUpdate", "  LateUpdate of Recorder", "end-of-frame routines",
                          "  routine at the end of the frame", "deferred destroys", "  OnDestroy",
                          "scene loads", "  scene built"));
}

TEST_F(FrameOrderTest, AClearedOrThrowingSystemLeavesTheFrameGoing) {
  // The exception must stay inside its phase and be logged as "<phase>: <message>".
  world().SetSystem(EngineSystem::JobSchedule, [] { throw std::runtime_error("job broke"); });
  world().SetSystem(EngineSystem::JobMerge, [] { Note("merged"); });
  // Setting null takes the system out again, so "merged" is never noted.
  world().SetSystem(EngineSystem::JobMerge, nullptr);
  GameObject::Create("Recorder")->AddComponent<Recorder>();
  Frames(2, world().time().fixedDeltaTime);
  EXPECT_FALSE(world().HasSystem(EngineSystem::JobMerge));
  // LateUpdate comes after the job schedule, so two of them show that both frames went on past the
  // throw.
  EXPECT_EQ(std::count(order.begin(), order.end(), "  LateUpdate of Recorder"), 2);
  EXPECT_EQ(std::count(order.begin(), order.end(), "  merged"), 0);
  EXPECT_TRUE(Logged(LogLevel::Error, "job schedule: job broke"));
}

}  // namespace
