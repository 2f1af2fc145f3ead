#pragma once
// Parallel transform jobs: one step per transform of an access array, run
// on the engine's worker threads (a small job on the main thread alone).
// The only work of a world off the main thread.
//
// Frame. A job's steps run as it is scheduled, on the transforms' values
// then; its results land in the transforms when it completes: by Complete(),
// or at the latest before LateUpdate (the job merge system), so LateUpdate
// and everything after it see them, and nothing before its completion
// does. Complete() is free once done.
//
// Threads. A small job runs on the main thread alone. A bigger one shares
// its batches with the worker threads while the main thread helps and
// waits: nothing else touches the scene meanwhile, so a batch reads its own
// transforms wherever it runs. A big one's write-back, when it completes,
// is shared the same way: writing a transform marks its subtree stale, and
// the subtrees of transforms at one depth are apart, so the threads write
// the slots at the first slot's depth and the main thread the others after
// them (and all of them when two slots hold one transform).
//
// What a step may touch. Each step gets its own transform's values
// (TransformAccess) and its index; it may change those values and the
// elements of its own index in the native arrays the job holds. The job's
// Execute is const: a job's members are read by every step at once. The
// main thread keeps off the job's arrays until it has completed the job.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class WorkerPool;
namespace detail {
struct SmallJob;
}  // namespace detail

// One transform's local values inside a running job.
class TransformAccess {
 public:
  TransformAccess() = default;
  explicit TransformAccess(const Vector3& localPosition,
                           const Quaternion& localRotation = {1, 0, 0, 0},
                           const Vector3& localScale = {1, 1, 1})
      : position_(localPosition), rotation_(localRotation), scale_(localScale) {}
  // The transform's values as they are now.
  static TransformAccess Of(const Transform& t);

  Vector3 localPosition() const { return position_; }
  void set_localPosition(const Vector3& p) {
    position_ = p;
    changed_ |= kPosition;
  }
  Quaternion localRotation() const { return rotation_; }
  void set_localRotation(const Quaternion& q) {
    rotation_ = q;
    changed_ |= kRotation;
  }
  Vector3 localScale() const { return scale_; }
  void set_localScale(const Vector3& s) {
    scale_ = s;
    changed_ |= kScale;
  }
  // Writes what the step changed into the transform.
  void ApplyTo(Transform& t) const;

 private:
  friend class TransformAccessArray;
  friend struct detail::SmallJob;
  // ApplyTo, inline for the write-back loops.
  void Write(Transform& t) const {
    if (changed_ & kPosition) t.set_localPosition(position_);
    if (changed_ & kRotation) t.set_localRotation(rotation_);
    if (changed_ & kScale) t.set_localScale(scale_);
  }
  // Takes the transform's values in place, with nothing changed yet. Member
  // by member: a whole temporary copied in would be read back before its
  // stores have landed, which stalls a loop of these.
  void Read(const Transform& t) {
    position_ = t.localPosition();
    rotation_ = t.localRotation();
    scale_ = t.localScale();
    changed_ = 0;
  }

  static constexpr unsigned char kPosition = 1, kRotation = 2, kScale = 4;
  Vector3 position_{0, 0, 0};
  Quaternion rotation_{1, 0, 0, 0};
  Vector3 scale_{1, 1, 1};
  unsigned char changed_ = 0;
};

class TransformAccessArray;
class JobHandle;
namespace detail {
// One slot's values, a cache line of its own: no step's loads or stores
// cross a line's end, and two threads' batches never share a line.
struct alignas(64) AccessSlot {
  TransformAccess access;
  bool later = false;  // left to the main thread's write-back
};
}  // namespace detail
class World;
namespace detail {
// One job on an array: reused by the array's next job, so that a job
// allocates nothing once the array has had one. Main thread only.
struct TransformJobRun {
  TransformAccessArray* array = nullptr;  // null once its results have landed
  std::string error;                      // the first failed step's
  unsigned long generation = 0;           // counts the jobs run on it
  // The world whose started list holds the run, so that a run used again
  // before the frame's merge is not listed twice.
  World* listedIn = nullptr;
  int holders = 0;  // RunRefs
  // The threads that ran the job's batches, to share its write-back; null
  // for a job on the main thread alone.
  WorkerPool* pool = nullptr;
  int batchSize = 0;
};

// A shared hold on a run. Only the main thread holds runs, so the count
// needs no atomic operations,
// which would cost a small job more than some of its steps.
class RunRef {
 public:
  RunRef() = default;
  explicit RunRef(TransformJobRun* run) : run_(run) { Hold(); }
  RunRef(const RunRef& o) : run_(o.run_) { Hold(); }
  RunRef(RunRef&& o) noexcept : run_(std::exchange(o.run_, nullptr)) {}
  RunRef& operator=(RunRef o) noexcept {
    std::swap(run_, o.run_);
    return *this;
  }
  ~RunRef() {
    if (run_ && --run_->holders == 0) delete run_;
  }
  TransformJobRun* get() const { return run_; }
  TransformJobRun* operator->() const { return run_; }
  TransformJobRun& operator*() const { return *run_; }
  explicit operator bool() const { return run_ != nullptr; }

 private:
  void Hold() {
    if (run_) ++run_->holders;
  }
  TransformJobRun* run_ = nullptr;
};

struct SmallJob;
// Writes a finished job's values back and reports a failed step (main
// thread).
void FinishRun(TransformJobRun& run);
// The text a failed step reports.
std::string StepError(std::exception_ptr failed);
// Logs a job scheduled on a freed array, which runs nothing.
void ScheduledOnFreedArray();

// Runs step(index, access) for the filled slots of a batch. A step that
// throws leaves the others of its batch to run; the first exception is
// thrown again once they have, and reported when the job completes.
template <class Step>
void RunSteps(const Step& step, int begin, int end, AccessSlot* states, Transform* const* live) {
  std::exception_ptr failed;
  for (int i = begin; i < end; ++i) {
    if (!live[i]) continue;
    try {
      step(i, states[i].access);
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
  }
  if (failed) std::rethrow_exception(failed);
}
}  // namespace detail

// The transforms a job steps over, in a fixed number of slots; an empty
// slot, or one whose object has been destroyed, is skipped. Allocated once
// and freed by Dispose or its end, which first complete a job still on it.
class TransformAccessArray {
 public:
  TransformAccessArray() = default;
  // One slot per entry; null entries are empty slots to fill later.
  explicit TransformAccessArray(std::span<Transform* const> transforms);
  ~TransformAccessArray();
  TransformAccessArray(const TransformAccessArray&) = delete;
  TransformAccessArray& operator=(const TransformAccessArray&) = delete;

  // Between jobs only.
  void SetTransform(int index, Transform* t);
  Transform* GetTransform(int index) const;
  // live_'s size, the same as transforms_' but a shift, not a division, away.
  int length() const { return static_cast<int>(live_.size()); }
  bool isCreated() const { return created_; }
  void Dispose();

 private:
  friend void detail::FinishRun(detail::TransformJobRun& run);
  friend struct detail::SmallJob;
  void CompleteRunning() {
    if (running_) FinishRunning();
  }
  void FinishRunning();
  void ApplyResults(WorkerPool* pool, int batchSize);
  // No two slots hold the same transform; known until a slot is set.
  bool SlotsDistinct();

  // The slots' transforms that are still alive, checked again only once
  // an object has ended since the last look.
  void CheckLive() {
    if (Object::EndedCount() != liveChecked_) FindLive();
  }
  void FindLive();

  std::vector<Ref<Transform>> transforms_;
  // transforms_ as of the last check, null where a slot is empty or its
  // object has ended; good while Object::EndedCount() is liveChecked_. It
  // is also what takes part in a job: no slot is filled while one runs, so
  // a slot filled now was filled when the job read it.
  std::vector<Transform*> live_;
  std::uint64_t liveChecked_ = 0;
  // The values the steps work on.
  std::vector<detail::AccessSlot> states_;
  // The job on the array, until it completes.
  detail::TransformJobRun* running_ = nullptr;
  // Reused by this array's jobs, so that they allocate nothing.
  detail::RunRef run_;
  bool created_ = false;
  bool distinctKnown_ = false;
  bool distinct_ = false;
};

class JobHandle {
 public:
  JobHandle() = default;
  // Writes the transforms' new values back. Nothing happens once it is
  // done or without a job.
  void Complete();
  // Every step has run (the results may still wait for Complete or the
  // frame's merge).
  bool IsCompleted() const;

 private:
  friend struct detail::SmallJob;
  JobHandle(detail::RunRef run, unsigned long generation)
      : run_(std::move(run)), generation_(generation) {}
  // Whether the run still holds this handle's job (a run is reused by the
  // array's next job).
  bool Current() const;
  detail::RunRef run_;
  unsigned long generation_ = 0;
};

inline constexpr int kTransformJobBatchSize = 32;
// A job over fewer slots runs on the main thread alone. Under it the
// threads cost more than they save: the transforms and the slots' values
// each step touches move between the cores' caches, once to the thread
// that steps them and once back for the write-back, and with the traffic's
// steps that costs about what a step does. Timed at real-time priority on
// cores shared with builds, the threads took 1.1 of the main thread alone at 512 and 768 slots,
// 0.85 to 1.05 at 1,000 and 0.8 to 0.95 at 2,000. On a machine whose every core is busy, a worker
// put off its core while it holds a batch holds up the whole job, and the threads lose at any size.
inline constexpr int kTransformJobThreadMinimum = 960;
// From this many slots on, the threads share the write-back too. Below
// it, handing out the batches a second time costs about what it saves:
// timed at 1,000 and 2,000 slots, the job took 0.85 to 1.1 of a plain
// loop with it against 0.8 to 0.95 without; at 20,000, 0.6 to 0.75 with
// it against 0.8 to 0.9 without.
inline constexpr int kTransformJobSharedWriteMinimum = 4096;

namespace detail {
// Runs a job's steps as it is scheduled, with no allocation on the main
// thread alone once the array has had a job.
struct SmallJob {
  template <class Job>
  static JobHandle Run(const Job& job, TransformAccessArray& transforms) {
    // A job still on the array completes first.
    transforms.CompleteRunning();
    transforms.CheckLive();
    Transform* const* live = transforms.live_.data();
    AccessSlot* states = transforms.states_.data();
    // Each transform is read just before its step, in one pass. A step that
    // throws leaves the others to run; the first exception is reported
    // once the job completes.
    std::exception_ptr failed;
    const int length = transforms.length();
    for (int i = 0; i < length; ++i) {
      Transform* t = live[i];
      if (!t) continue;
      TransformAccess& access = states[i].access;
      access.Read(*t);
      try {
        job.Execute(i, access);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    return End(transforms, failed ? StepError(std::move(failed)) : std::string(), nullptr, 0);
  }

  // A bigger job's batches, shared with the worker threads while the main
  // thread helps and waits; the steps are called directly inside a batch,
  // not through a call per slot.
  template <class Job>
  static JobHandle Share(const Job& job, TransformAccessArray& transforms, int batchSize) {
    transforms.CompleteRunning();
    transforms.CheckLive();
    Transform* const* live = transforms.live_.data();
    AccessSlot* states = transforms.states_.data();
    return Share(transforms, batchSize, [&job, live, states](int begin, int end) {
      RunSteps(
          [&job, live](int index, TransformAccess& access) {
            access.Read(*live[index]);
            job.Execute(index, access);
          },
          begin, end, states, live);
    });
  }

 private:
  static JobHandle Share(TransformAccessArray& transforms, int batchSize,
                         std::function<void(int, int)> steps);
  static JobHandle End(TransformAccessArray& transforms, std::string error, WorkerPool* pool,
                       int batchSize);
};

// Calls a step function as a job's Execute.
struct StepFunction {
  const std::function<void(int, TransformAccess&)>& step;
  void Execute(int index, TransformAccess& transform) const { step(index, transform); }
};
}  // namespace detail

// Schedules job.Execute(index, access) for every filled slot. A job still
// running on the same array is completed first.
template <class Job>
JobHandle ScheduleTransformJob(const Job& job, TransformAccessArray& transforms,
                               int batchSize = kTransformJobBatchSize) {
  if (!transforms.isCreated()) {
    detail::ScheduledOnFreedArray();
    return {};
  }
  if (transforms.length() < kTransformJobThreadMinimum)
    return detail::SmallJob::Run(job, transforms);
  return detail::SmallJob::Share(job, transforms, batchSize);
}

// The untyped form of ScheduleTransformJob.
inline JobHandle ScheduleTransformJobSteps(const std::function<void(int, TransformAccess&)>& step,
                                           TransformAccessArray& transforms,
                                           int batchSize = kTransformJobBatchSize) {
  return ScheduleTransformJob(detail::StepFunction{step}, transforms, batchSize);
}

// The worker threads of the current world, started with its first job; 0
// before then.
int JobWorkerThreadCount();

}  // namespace engine
