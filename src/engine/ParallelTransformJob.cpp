#include "engine/ParallelTransformJob.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/JobWorkers.h"
#include "engine/NativeArray.h"
#include "engine/World.h"

namespace engine {

namespace {
std::atomic<long> g_liveNativeAllocations{0};
}  // namespace

long NativeMemory::LiveAllocations() {
  return g_liveNativeAllocations.load(std::memory_order_relaxed);
}
void NativeMemory::Allocated() { g_liveNativeAllocations.fetch_add(1, std::memory_order_relaxed); }
void NativeMemory::Freed() { g_liveNativeAllocations.fetch_sub(1, std::memory_order_relaxed); }

namespace {

using detail::FinishRun;
using detail::RunRef;
using detail::TransformJobRun;

// The jobs of one world and its worker threads, which start with the first
// job big enough for them and stop with the world.
struct JobState {
  std::unique_ptr<WorkerPool> pool;
  std::vector<RunRef> started;  // not completed yet
  bool installed = false;

  JobState() = default;
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;
  // A job still open when the world ends (its array outlived the scene)
  // lands before the threads stop; the pool's end joins them.
  ~JobState() {
    for (auto& run : started) {
      run->pool = nullptr;
      FinishRun(*run);
      run->listedIn = nullptr;
    }
  }

  WorkerPool& Pool() {
    if (!pool) pool = std::make_unique<WorkerPool>(WorkerPool::DefaultThreadCount());
    return *pool;
  }
  // The list keeps its buffer from frame to frame.
  void CompleteAll() {
    std::vector<RunRef> runs;
    runs.swap(started);
    for (auto& run : runs) {
      FinishRun(*run);
      run->listedIn = nullptr;
    }
    runs.clear();
    if (started.empty()) started.swap(runs);
  }
};

JobState* CurrentJobs() {
  World* world = World::CurrentOrNull();
  return world ? &world->State<JobState>() : nullptr;
}

void Install(JobState& st) {
  if (st.installed) return;
  st.installed = true;
  World::Current().SetSystem(EngineSystem::JobMerge, [] {
    if (JobState* st = CurrentJobs()) st->CompleteAll();
  });
}

}  // namespace

// Reports a step's exception and writes the values back into the
// transforms still alive.
void detail::FinishRun(TransformJobRun& run) {
  if (!run.array) return;
  if (!run.error.empty()) Debug::LogError("Exception in a parallel transform job: " + run.error);
  TransformAccessArray* array = std::exchange(run.array, nullptr);
  array->ApplyResults(run.pool, run.batchSize);
}

void detail::ScheduledOnFreedArray() {
  Debug::LogError("A parallel transform job was scheduled on a freed access array.");
}

std::string detail::StepError(std::exception_ptr failed) {
  try {
    std::rethrow_exception(std::move(failed));
  } catch (const std::exception& e) {
    const std::string what = e.what();
    return what.empty() ? "exception" : what;
  } catch (...) {
    return "unknown exception";
  }
}

// ---- TransformAccess -------------------------------------------------------

TransformAccess TransformAccess::Of(const Transform& t) {
  return TransformAccess(t.localPosition(), t.localRotation(), t.localScale());
}

void TransformAccess::ApplyTo(Transform& t) const { Write(t); }

// ---- TransformAccessArray --------------------------------------------------

TransformAccessArray::TransformAccessArray(std::span<Transform* const> transforms)
    : transforms_(transforms.begin(), transforms.end()),
      live_(transforms.begin(), transforms.end()),
      liveChecked_(Object::EndedCount()),
      states_(transforms.size()),
      created_(true) {
  NativeMemory::Allocated();
}

TransformAccessArray::~TransformAccessArray() { Dispose(); }

void TransformAccessArray::SetTransform(int index, Transform* t) {
  if (index < 0 || index >= length()) return;
  CompleteRunning();
  transforms_[static_cast<size_t>(index)] = t;
  live_[static_cast<size_t>(index)] = t;
  distinctKnown_ = false;
}

Transform* TransformAccessArray::GetTransform(int index) const {
  if (index < 0 || index >= length()) return nullptr;
  return transforms_[static_cast<size_t>(index)].get();
}

void TransformAccessArray::Dispose() {
  if (!created_) return;
  CompleteRunning();
  transforms_ = {};
  live_ = {};
  states_ = {};
  created_ = false;
  NativeMemory::Freed();
}

void TransformAccessArray::FinishRunning() { FinishRun(*running_); }

namespace {
int Depth(const Transform* t) {
  int depth = 0;
  for (t = t->parent(); t; t = t->parent()) ++depth;
  return depth;
}
}  // namespace

// The job's steps have run: the new values go back.
void TransformAccessArray::ApplyResults(WorkerPool* pool, int batchSize) {
  running_ = nullptr;
  // A slot whose object ended during the job is left out.
  CheckLive();
  Transform* const* live = live_.data();
  detail::AccessSlot* states = states_.data();
  const int length = this->length();
  if (!pool || length < kTransformJobSharedWriteMinimum || !SlotsDistinct()) {
    for (int i = 0; i < length; ++i)
      if (Transform* t = live[i]) states[i].access.Write(*t);
    return;
  }
  int first = 0;
  while (first < length && !live[first]) ++first;
  if (first == length) return;
  // Each batch writes its slots at the first one's depth, whose subtrees
  // are apart; a slot deeper or higher may be inside another's, and waits.
  const int depth = Depth(live[first]);
  std::atomic<bool> anyLater{false};
  auto write = [live, states, depth, &anyLater](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      Transform* t = live[i];
      if (!t) continue;
      if (Depth(t) == depth) {
        states[i].access.Write(*t);
      } else {
        states[i].later = true;
        anyLater.store(true, std::memory_order_relaxed);
      }
    }
  };
  auto work = std::make_shared<ParallelWork>(length, batchSize, write);
  pool->Submit(work);
  work->Wait();
  if (!anyLater.load(std::memory_order_relaxed)) return;
  // Marking stale gives the same marks in any order.
  for (int i = first; i < length; ++i)
    if (states[i].later) {
      states[i].later = false;
      states[i].access.Write(*live[i]);
    }
}

bool TransformAccessArray::SlotsDistinct() {
  if (distinctKnown_) return distinct_;
  std::vector<Transform*> sorted;
  sorted.reserve(live_.size());
  for (Transform* t : live_)
    if (t) sorted.push_back(t);
  std::sort(sorted.begin(), sorted.end());
  distinct_ = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  distinctKnown_ = true;
  return distinct_;
}

void TransformAccessArray::FindLive() {
  const std::uint64_t ended = Object::EndedCount();
  for (size_t i = 0; i < transforms_.size(); ++i) live_[i] = transforms_[i].get();
  liveChecked_ = ended;
}

// ---- scheduling --------------------------------------------------------------

JobHandle detail::SmallJob::Share(TransformAccessArray& transforms, int batchSize,
                                  std::function<void(int, int)> steps) {
  JobState& st = World::Current().State<JobState>();
  Install(st);
  auto work = std::make_shared<ParallelWork>(transforms.length(), batchSize, std::move(steps));
  st.Pool().Submit(work);
  work->Wait();
  return End(transforms, work->Error(), &st.Pool(), batchSize);
}

JobHandle detail::SmallJob::End(TransformAccessArray& transforms, std::string error,
                                WorkerPool* pool, int batchSize) {
  RunRef& run = transforms.run_;
  if (!run) run = RunRef(new TransformJobRun);
  ++run->generation;
  run->array = &transforms;
  run->error = std::move(error);
  run->pool = pool;
  run->batchSize = batchSize;
  transforms.running_ = run.get();
  // Still listed from an earlier job this frame: the merge will see it.
  World& world = World::Current();
  if (run->listedIn != &world) {
    JobState& st = world.State<JobState>();
    Install(st);
    st.started.push_back(run);
    run->listedIn = &world;
  }
  return JobHandle(run, run->generation);
}

bool JobHandle::Current() const { return run_ && run_->generation == generation_; }

void JobHandle::Complete() {
  if (Current()) FinishRun(*run_);
}

// The steps run as the job is scheduled.
bool JobHandle::IsCompleted() const { return true; }

int JobWorkerThreadCount() {
  JobState* st = CurrentJobs();
  return st && st->pool ? st->pool->threadCount() : 0;
}

}  // namespace engine
