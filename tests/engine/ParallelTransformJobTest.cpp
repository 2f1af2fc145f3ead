// Parallel transform jobs: scheduled in Update, their results in place by
// LateUpdate of the same frame, every filled slot stepped once, the same
// values as a plain loop's on and off the threads, errors reported, arrays
// freed, small jobs kept on the main thread, and the worker threads gone
// with the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/NativeArray.h"
#include "engine/ParallelTransformJob.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

// Moves each transform by its slot number along x and counts its steps.
struct ShiftJob {
  std::span<int> runs;
  float by = 1;
  int throwAt = -1;
  void Execute(int index, TransformAccess& transform) const {
    ++runs[static_cast<size_t>(index)];
    if (index == throwAt) throw std::runtime_error("step broke");
    Vector3 p = transform.localPosition();
    p.x += by * static_cast<float>(index);
    transform.set_localPosition(p);
  }
};

// Schedules the shift in Update and notes what the frame's later phases
// see of the last transform.
class Shifter : public Behaviour {
 public:
  TransformAccessArray* transforms = nullptr;
  NativeArray<int>* runs = nullptr;
  Transform* watched = nullptr;
  JobHandle handle;
  std::vector<float> seenInRoutines;
  std::vector<float> seenInLateUpdate;
  bool completedByLateUpdate = true;

  void Start() override { StartCoroutine(Watch()); }
  void Update() override { handle = ScheduleTransformJob(ShiftJob{runs->AsSpan()}, *transforms); }
  void LateUpdate() override {
    completedByLateUpdate = completedByLateUpdate && handle.IsCompleted();
    seenInLateUpdate.push_back(watched->localPosition().x);
  }

 private:
  Routine Watch() {
    for (;;) {
      co_await NextFrame{};
      seenInRoutines.push_back(watched->localPosition().x);
    }
  }
};

int ProcessThreads() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
  return n;
}

// A joined thread can stay listed for a moment after the join returns,
// until the kernel has reaped it; waits a little for the count to drop.
int ProcessThreadsSettledTo(int expected) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int n = ProcessThreads();
  while (n > expected && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    n = ProcessThreads();
  }
  return n;
}

class ParallelTransformJobTest : public testing_support::WorldTest {
 protected:
  // Enough slots for the worker threads, in several batches.
  static constexpr int kSlots = kTransformJobThreadMinimum + 3 * kTransformJobBatchSize;

  std::vector<Transform*> MakeTransforms(int n) {
    std::vector<Transform*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("Moved")->transform());
    return out;
  }
};

TEST_F(ParallelTransformJobTest, AJobScheduledInUpdateIsDoneByLateUpdate) {
  std::vector<Transform*> moved = MakeTransforms(kSlots);
  TransformAccessArray transforms(moved);
  NativeArray<int> runs(kSlots);
  auto* shifter = GameObject::Create("Shifter")->AddComponent<Shifter>();
  shifter->transforms = &transforms;
  shifter->runs = &runs;
  shifter->watched = moved.back();

  Frames(3);
  for (int i = 0; i < kSlots; ++i) {
    EXPECT_EQ(runs[i], 3) << i;
    EXPECT_FLOAT_EQ(moved[static_cast<size_t>(i)]->localPosition().x, 3.0f * i) << i;
  }
  const float step = kSlots - 1;
  // The scene is written on the main thread when the job completes: the
  // routines between the two phases (from the second frame on) still see
  // the frame before.
  EXPECT_EQ(shifter->seenInRoutines, (std::vector<float>{step, 2 * step}));
  EXPECT_EQ(shifter->seenInLateUpdate, (std::vector<float>{step, 2 * step, 3 * step}));
  EXPECT_TRUE(shifter->completedByLateUpdate);
  EXPECT_GE(JobWorkerThreadCount(), 1);
}

// Records the thread each step ran on.
struct WhereJob {
  std::span<std::thread::id> ranOn;
  void Execute(int index, TransformAccess& transform) const {
    ranOn[static_cast<size_t>(index)] = std::this_thread::get_id();
    transform.set_localPosition({1, 0, 0});
  }
};

TEST_F(ParallelTransformJobTest, ASmallJobRunsOnTheMainThreadAndStartsNoWorkers) {
  for (int slots : {1, 8, kTransformJobThreadMinimum - 1}) {
    SCOPED_TRACE(slots);
    RestartWorld();
    std::vector<Transform*> moved = MakeTransforms(slots);
    TransformAccessArray transforms(moved);
    std::vector<std::thread::id> ranOn(static_cast<size_t>(slots));
    JobHandle handle = ScheduleTransformJob(WhereJob{ranOn}, transforms);
    Frames(1);  // completed by the frame's merge
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), std::this_thread::get_id()), slots);
    EXPECT_FLOAT_EQ(moved.back()->localPosition().x, 1);
    EXPECT_EQ(JobWorkerThreadCount(), 0);
  }
}

TEST_F(ParallelTransformJobTest, EmptyAndDestroyedSlotsTakeNoPart) {
  std::vector<Transform*> moved = MakeTransforms(5);
  std::vector<Transform*> slots = moved;
  slots[1] = nullptr;
  TransformAccessArray transforms(slots);
  DestroyImmediate(moved[3]->gameObject());
  NativeArray<int> runs(5);

  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms).Complete();
  EXPECT_EQ(std::vector<int>(runs.AsSpan().begin(), runs.AsSpan().end()),
            (std::vector<int>{1, 0, 1, 0, 1}));
  EXPECT_EQ(transforms.GetTransform(3), nullptr);

  // A slot filled later takes part from the next job on.
  transforms.SetTransform(1, moved[1]);
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms).Complete();
  EXPECT_EQ(runs[1], 1);
  EXPECT_FLOAT_EQ(moved[1]->localPosition().x, 1);
  EXPECT_FLOAT_EQ(moved[4]->localPosition().x, 8);
}

// Steps that build on their own element of a native array and on their
// transform's values, the way the traffic's do.
struct DriftJob {
  std::span<float> speed;
  void Execute(int index, TransformAccess& transform) const {
    const auto i = static_cast<size_t>(index);
    Vector3 p = transform.localPosition();
    speed[i] = speed[i] * 0.5f + p.x * 0.25f + 1;
    p.x += speed[i];
    p.y = std::sin(p.x);
    transform.set_localPosition(p);
    if (index % 3 == 0) transform.set_localScale({1, 1, p.y});
  }
};

TEST_F(ParallelTransformJobTest, TheStepsLandAsAPlainLoopsWouldOnAndOffTheThreads) {
  for (int slots : {8, 1000, kTransformJobThreadMinimum - 1, kTransformJobThreadMinimum, kSlots}) {
    SCOPED_TRACE(slots);
    RestartWorld();
    std::vector<Transform*> moved = MakeTransforms(slots);
    std::vector<Transform*> plain = MakeTransforms(slots);
    for (int i = 0; i < slots; ++i)
      for (Transform* t : {moved[static_cast<size_t>(i)], plain[static_cast<size_t>(i)]})
        t->set_localPosition({0.1f * static_cast<float>(i), 0, 0});
    TransformAccessArray transforms(moved);
    NativeArray<float> speed(slots);
    std::vector<float> plainSpeed(static_cast<size_t>(slots), 0);
    // Ends while the second job runs: its slot is left out from then on,
    // and an object made in its place is not written to.
    const int ending = slots / 2;
    Transform* newcomer = nullptr;

    for (int job = 0; job < 3; ++job) {
      JobHandle handle = ScheduleTransformJob(DriftJob{speed.AsSpan()}, transforms);
      if (job == 1) {
        DestroyImmediate(moved[static_cast<size_t>(ending)]->gameObject());
        newcomer = GameObject::Create("Newcomer")->transform();
      }
      handle.Complete();
      const DriftJob reference{plainSpeed};
      for (int i = 0; i < slots; ++i) {
        if (job == 2 && i == ending) continue;
        Transform* t = plain[static_cast<size_t>(i)];
        TransformAccess access = TransformAccess::Of(*t);
        reference.Execute(i, access);
        access.ApplyTo(*t);
      }
    }
    EXPECT_EQ(JobWorkerThreadCount() > 0, slots >= kTransformJobThreadMinimum);
    int differing = 0;
    for (int i = 0; i < slots; ++i) {
      if (i == ending) continue;
      const Transform* a = moved[static_cast<size_t>(i)];
      const Transform* b = plain[static_cast<size_t>(i)];
      if (a->localPosition() != b->localPosition() || a->localScale() != b->localScale() ||
          speed[i] != plainSpeed[static_cast<size_t>(i)])
        ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(newcomer->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(newcomer->localScale(), Vector3(1, 1, 1));
  }
}

// Slots under shared parents, each with a child of its own, and slots at
// other depths: a parent and its grandparent in one job, and one
// transform in two slots. The threads' write-back and the main thread's
// leave the values a plain loop leaves, and every descendant's world
// position follows its parent's new one.
TEST_F(ParallelTransformJobTest, TheWriteBackMatchesAPlainLoopWhateverTheHierarchy) {
  struct Case {
    const char* name;
    bool ancestorPair;  // a slot's grandparent in a later slot
    bool twice;         // the last slot repeats the first
  };
  // Big enough for the threads to share the write-back.
  constexpr int kBigSlots = kTransformJobSharedWriteMinimum + 3 * kTransformJobBatchSize;
  for (const Case& c : {Case{"siblings", false, false}, Case{"ancestor pair", true, false},
                        Case{"one transform twice", false, true}}) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // Two hierarchies, one stepped by the job and one by a plain loop.
    struct Tree {
      std::vector<Transform*> parents, slots, children;
    };
    auto grow = [&] {
      Tree tree;
      Transform* root = GameObject::Create("Root")->transform();
      for (int p = 0; p < 4; ++p) {
        tree.parents.push_back(GameObject::Create("Parent")->transform());
        tree.parents.back()->SetParent(root);
        tree.parents.back()->set_localPosition({0, static_cast<float>(p), 0});
      }
      for (int i = 0; i < kBigSlots; ++i) {
        Transform* t = GameObject::Create("Moved")->transform();
        t->SetParent(tree.parents[static_cast<size_t>(i % 4)]);
        t->set_localPosition({0.1f * static_cast<float>(i), 0, 0});
        Transform* child = GameObject::Create("Child")->transform();
        child->SetParent(t);
        child->set_localPosition({0, 0, 1});
        tree.slots.push_back(t);
        tree.children.push_back(child);
      }
      if (c.ancestorPair) {
        // Slot 5 becomes the grandparent of slot 6, whose child is slot 7.
        tree.slots[6]->SetParent(tree.children[5]);
        tree.slots[7]->SetParent(tree.children[6]);
        tree.slots[kBigSlots - 1] = tree.parents[0];
      }
      if (c.twice) tree.slots[kBigSlots - 1] = tree.slots[0];
      return tree;
    };
    Tree moved = grow();
    Tree plain = grow();
    TransformAccessArray transforms(moved.slots);
    NativeArray<float> speed(kBigSlots);
    std::vector<float> plainSpeed(kBigSlots, 0);

    for (int job = 0; job < 2; ++job) {
      // Reading every world position first makes each one fresh, so the
      // write-back has stale marks to set.
      for (const Tree* tree : {&moved, &plain})
        for (const Transform* child : tree->children) (void)child->position();
      ScheduleTransformJob(DriftJob{speed.AsSpan()}, transforms).Complete();
      // Steps read the values from before the job: a plain loop reads them
      // all before it writes any back.
      const DriftJob reference{plainSpeed};
      std::vector<TransformAccess> stepped;
      for (int i = 0; i < kBigSlots; ++i) {
        stepped.push_back(TransformAccess::Of(*plain.slots[static_cast<size_t>(i)]));
        reference.Execute(i, stepped.back());
      }
      for (int i = 0; i < kBigSlots; ++i)
        stepped[static_cast<size_t>(i)].ApplyTo(*plain.slots[static_cast<size_t>(i)]);
    }
    EXPECT_GE(JobWorkerThreadCount(), 1);
    int differing = 0;
    for (int i = 0; i < kBigSlots; ++i) {
      const auto n = static_cast<size_t>(i);
      if (moved.slots[n]->localPosition() != plain.slots[n]->localPosition() ||
          moved.slots[n]->localScale() != plain.slots[n]->localScale() ||
          moved.children[n]->position() != plain.children[n]->position() ||
          speed[i] != plainSpeed[n])
        ++differing;
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(ParallelTransformJobTest, CompletingEarlyAndSchedulingAgain) {
  std::vector<Transform*> moved = MakeTransforms(kSlots);
  TransformAccessArray transforms(moved);
  NativeArray<int> runs(kSlots);

  JobHandle first = ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms);
  EXPECT_FLOAT_EQ(moved[10]->localPosition().x, 0) << "written back only on completion";
  first.Complete();
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_FLOAT_EQ(moved[10]->localPosition().x, 10);
  first.Complete();
  EXPECT_FLOAT_EQ(moved[10]->localPosition().x, 10) << "a second Complete changes nothing";

  // A job on an array that still has one completes that one first, so
  // both steps build on each other.
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms);
  JobHandle third = ScheduleTransformJob(ShiftJob{runs.AsSpan(), 2}, transforms);
  third.Complete();
  EXPECT_EQ(runs[10], 3);
  EXPECT_FLOAT_EQ(moved[10]->localPosition().x, 40);

  // Freeing the array completes a job still on it.
  const long live = NativeMemory::LiveAllocations();
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms);
  transforms.Dispose();
  EXPECT_FALSE(transforms.isCreated());
  EXPECT_EQ(NativeMemory::LiveAllocations(), live - 1);
  EXPECT_EQ(runs[10], 4);
  EXPECT_FLOAT_EQ(moved[10]->localPosition().x, 50);
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, transforms).Complete();
  EXPECT_TRUE(Logged(LogLevel::Error, "freed access array"));
  EXPECT_EQ(runs[10], 4);
}

TEST_F(ParallelTransformJobTest, AStepThatThrowsIsLoggedAndTheOthersLand) {
  std::vector<Transform*> moved = MakeTransforms(kSlots);
  TransformAccessArray transforms(moved);
  NativeArray<int> runs(kSlots);
  ShiftJob job{runs.AsSpan()};
  job.throwAt = 7;

  ScheduleTransformJob(job, transforms);
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Error, "Exception in a parallel transform job: step broke"));
  EXPECT_FLOAT_EQ(moved[7]->localPosition().x, 0);
  EXPECT_FLOAT_EQ(moved[8]->localPosition().x, 8);
  EXPECT_FLOAT_EQ(moved[kSlots - 1]->localPosition().x, kSlots - 1);
}

TEST_F(ParallelTransformJobTest, TheWorkerThreadsEndWithTheWorld) {
  const int before = ProcessThreads();
  auto transforms = std::make_unique<TransformAccessArray>(MakeTransforms(kSlots));
  NativeArray<int> runs(kSlots);
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, *transforms);
  Frames(1);
  const int workers = JobWorkerThreadCount();
  ASSERT_GE(workers, 1);
  EXPECT_EQ(ProcessThreads(), before + workers);

  // A job left open when the world ends still runs to its end; the
  // threads are joined, none is left behind.
  ScheduleTransformJob(ShiftJob{runs.AsSpan()}, *transforms);
  RestartWorld();
  EXPECT_EQ(runs[kSlots - 1], 2);
  EXPECT_EQ(ProcessThreadsSettledTo(before), before);
  EXPECT_EQ(transforms->GetTransform(0), nullptr) << "its objects went with the world";
  transforms.reset();
  EXPECT_EQ(JobWorkerThreadCount(), 0) << "the new world starts none until its first job";
}

}  // namespace
