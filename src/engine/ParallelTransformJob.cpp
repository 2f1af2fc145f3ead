#include "engine/ParallelTransformJob.h"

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

using detail::RunRef;
using detail::TransformJobRun;

using detail::FinishRun;

// The jobs of one world and its worker threads, which start with the first
// job and stop with the world.
struct JobState {
  std::unique_ptr<WorkerPool> pool;
  std::vector<RunRef> pending;  // scheduled, not started
  std::vector<RunRef> started;  // not completed yet
  bool installed = false;

  JobState() = default;
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;
  // A job still open when the world ends (its array outlived the scene) is
  // completed before the threads stop; the pool's end joins them.
  ~JobState() {
    for (auto* list : {&started, &pending})
      for (auto& run : *list) {
        FinishRun(*run, pool.get());
        run->listedIn = nullptr;
      }
  }

  WorkerPool& Pool() {
    if (!pool) pool = std::make_unique<WorkerPool>(WorkerPool::DefaultThreadCount());
    return *pool;
  }
  void Start(const RunRef& run) {
    if (run->started || !run->array) return;
    run->started = true;
    if (!run->onCaller) Pool().Submit(run->work);
    started.push_back(run);
  }
  // Both lists keep their buffers from frame to frame.
  void StartPending() {
    std::vector<RunRef> runs;
    runs.swap(pending);
    for (auto& run : runs) Start(run);
    runs.clear();
    if (pending.empty()) pending.swap(runs);
  }
  void CompleteAll() {
    StartPending();
    std::vector<RunRef> runs;
    runs.swap(started);
    for (auto& run : runs) {
      FinishRun(*run, pool.get());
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
  World& world = World::Current();
  world.SetSystem(EngineSystem::JobSchedule, [] {
    if (JobState* st = CurrentJobs()) st->StartPending();
  });
  world.SetSystem(EngineSystem::JobMerge, [] {
    if (JobState* st = CurrentJobs()) st->CompleteAll();
  });
}

}  // namespace

// Waits for the run (the calling thread helps), reports a step's
// exception and writes the values back into the transforms still alive.
void detail::FinishRun(TransformJobRun& run, WorkerPool* pool) {
  if (!run.array) return;
  if (run.work && !run.started && pool && !run.onCaller) pool->Submit(run.work);
  run.started = true;
  if (run.work) {
    run.work->Wait();
    run.error = run.work->Error();
  }
  if (!run.error.empty()) Debug::LogError("Exception in a parallel transform job: " + run.error);
  TransformAccessArray* array = std::exchange(run.array, nullptr);
  array->ApplyResults();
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

void TransformAccess::ApplyTo(Transform& t) const {
  if (changed_ & kPosition) t.set_localPosition(position_);
  if (changed_ & kRotation) t.set_localRotation(rotation_);
  if (changed_ & kScale) t.set_localScale(scale_);
}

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

void TransformAccessArray::CompleteRunning() {
  if (!running_) return;
  JobState* st = CurrentJobs();
  FinishRun(*running_, st ? st->pool.get() : nullptr);
}

// The run's work is done: the new values go back.
void TransformAccessArray::ApplyResults() {
  running_ = nullptr;
  // A slot whose object ended during the job is left out.
  CheckLive();
  Transform* const* live = live_.data();
  const TransformAccess* states = states_.data();
  const size_t length = live_.size();
  for (size_t i = 0; i < length; ++i)
    if (Transform* t = live[i]) states[i].ApplyTo(*t);
}

void TransformAccessArray::ReadValues() {
  CheckLive();
  for (size_t i = 0; i < live_.size(); ++i)
    if (Transform* t = live_[i]) states_[i].Read(*t);
}

void TransformAccessArray::CheckLive() {
  const std::uint64_t ended = Object::EndedCount();
  if (ended == liveChecked_) return;
  for (size_t i = 0; i < transforms_.size(); ++i) live_[i] = transforms_[i].get();
  liveChecked_ = ended;
}

// ---- scheduling --------------------------------------------------------------

JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                    TransformAccessArray& transforms, int batchSize) {
  if (!transforms.isCreated()) {
    Debug::LogError("A parallel transform job was scheduled on a freed access array.");
    return {};
  }
  transforms.CompleteRunning();
  transforms.ReadValues();
  RunRef run(new TransformJobRun);
  run->array = &transforms;
  // Waking the threads costs more than a small job's steps.
  run->onCaller = transforms.length() < kTransformJobThreadMinimum;
  run->work =
      std::make_shared<ParallelWork>(transforms.length(), batchSize,
                                     [step = std::move(step), states = transforms.states_.data(),
                                      live = transforms.live_.data()](int begin, int end) {
                                       // A step that throws leaves the others of its batch to run;
                                       // the first exception is reported once the job completes.
                                       std::exception_ptr failed;
                                       for (int i = begin; i < end; ++i) {
                                         if (!live[i]) continue;
                                         try {
                                           step(i, states[i]);
                                         } catch (...) {
                                           if (!failed) failed = std::current_exception();
                                         }
                                       }
                                       if (failed) std::rethrow_exception(failed);
                                     });
  transforms.running_ = run.get();
  JobState& st = World::Current().State<JobState>();
  Install(st);
  st.pending.push_back(run);
  return JobHandle(std::move(run), 0);
}

void detail::SmallJob::Begin(TransformAccessArray& transforms) {
  transforms.CompleteRunning();
  transforms.CheckLive();
}

JobHandle detail::SmallJob::End(TransformAccessArray& transforms, std::exception_ptr failed) {
  RunRef& run = transforms.smallRun_;
  if (!run) run = RunRef(new TransformJobRun);
  ++run->generation;
  run->array = &transforms;
  if (failed)
    run->error = StepError(std::move(failed));
  else
    run->error.clear();
  run->started = true;
  run->onCaller = true;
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
  if (!Current() || !run_->array) return;
  // A small job's steps have run: only its results are left to land.
  if (!run_->work) {
    FinishRun(*run_, nullptr);
    return;
  }
  JobState* st = CurrentJobs();
  if (st) st->Start(run_);
  FinishRun(*run_, st ? st->pool.get() : nullptr);
}

bool JobHandle::IsCompleted() const {
  return !Current() || !run_->array || !run_->work || run_->work->Done();
}

int JobWorkerThreadCount() {
  JobState* st = CurrentJobs();
  return st && st->pool ? st->pool->threadCount() : 0;
}

}  // namespace engine
