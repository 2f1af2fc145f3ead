#pragma once
// Parallel transform jobs: one step per transform of an access array, run
// on the engine's worker threads (a small job on the main thread alone).
// The only work of a world off the main thread.
//
// Frame. A job scheduled in Update starts after the Update phase (the job
// schedule system) and is completed, at the latest, before LateUpdate (the
// job merge system), so LateUpdate and everything after it see its
// results. Complete() may be called earlier; it is free once done.
//
// What a step may touch. Each step gets its own transform's values
// (TransformAccess) and its index; it may change those values and the
// elements of its own index in the native arrays the job holds. The job's
// Execute is const: a job's members are read by every step at once. The
// transforms themselves are read on the main thread when the job starts
// and written back there when it completes, so the scene is never touched
// off the main thread; the main thread keeps off the job's arrays until it
// has completed the job.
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
class ParallelWork;
class WorkerPool;
class World;
namespace detail {
// One scheduled job: its work and the array whose values it steps over.
// Main thread only, but for the work itself.
struct TransformJobRun {
  TransformAccessArray* array = nullptr;  // null once finished
  std::shared_ptr<ParallelWork> work;     // none for a small job, whose steps have run
  std::string error;                      // the first failed step, once known
  unsigned long generation = 0;           // counts the small jobs run on it
  bool started = false;
  bool onCaller = false;  // too small for the threads: runs where it is completed
  // The world whose started list holds the run, so that a small run used
  // again before the frame's merge is not listed twice.
  World* listedIn = nullptr;
  int holders = 0;  // RunRefs
};

// A shared hold on a run. Only the main thread holds runs (the worker
// threads see the work alone), so the count needs no atomic operations,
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
// Waits for a scheduled job, with the pool's threads when it has not
// started, and writes its values back (main thread).
void FinishRun(TransformJobRun& run, WorkerPool* pool);
// The text a failed step reports.
std::string StepError(std::exception_ptr failed);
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
  int length() const { return static_cast<int>(transforms_.size()); }
  bool isCreated() const { return created_; }
  void Dispose();

 private:
  friend void detail::FinishRun(detail::TransformJobRun& run, WorkerPool* pool);
  friend JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                             TransformAccessArray& transforms, int batchSize);
  friend struct detail::SmallJob;
  void CompleteRunning();
  void ApplyResults();
  // Reads the transforms' values into the slots for a new job.
  void ReadValues();

  // The slots' transforms that are still alive, checked again only once
  // an object has ended since the last look.
  void CheckLive();

  std::vector<Ref<Transform>> transforms_;
  // transforms_ as of the last check, null where a slot is empty or its
  // object has ended; good while Object::EndedCount() is liveChecked_. It
  // is also what takes part in a job: no slot is filled while one runs, so
  // a slot filled now was filled when the job read it.
  std::vector<Transform*> live_;
  std::uint64_t liveChecked_ = 0;
  // The values the steps work on.
  std::vector<TransformAccess> states_;
  // The job on the array, until it completes; kept alive by the world's
  // job lists or by smallRun_ until then.
  detail::TransformJobRun* running_ = nullptr;
  // Reused by this array's small jobs, so that they allocate nothing.
  detail::RunRef smallRun_;
  bool created_ = false;
};

class JobHandle {
 public:
  JobHandle() = default;
  // Waits for the job, helping with its steps, and writes the transforms'
  // new values back. Nothing happens once it is done or without a job.
  void Complete();
  // Every step has run (the results may still wait for Complete or the
  // frame's merge).
  bool IsCompleted() const;

 private:
  friend JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                             TransformAccessArray& transforms, int batchSize);
  friend struct detail::SmallJob;
  JobHandle(detail::RunRef run, unsigned long generation)
      : run_(std::move(run)), generation_(generation) {}
  // Whether the run still holds this handle's job (a small job's run is
  // reused by the array's next one).
  bool Current() const;
  detail::RunRef run_;
  unsigned long generation_ = 0;
};

inline constexpr int kTransformJobBatchSize = 32;
// A job over fewer slots runs on the main thread: its steps run as it is
// scheduled, on the values read then, and their results land when it
// completes, as any job's do. Waking the worker threads costs more than
// such a job's steps: timed on a busy machine with the traffic's steps, the
// threads took 3.3 times the main thread alone at 1,000 slots, 1.7 times
// at 4,000 and broke even only at about 16,000.
inline constexpr int kTransformJobThreadMinimum = 16384;

namespace detail {
// Runs a small job's steps in place, with no allocation once the array has
// had one.
struct SmallJob {
  template <class Job>
  static JobHandle Run(const Job& job, TransformAccessArray& transforms) {
    Begin(transforms);
    Transform* const* live = transforms.live_.data();
    TransformAccess* states = transforms.states_.data();
    // Each transform is read just before its step, in one pass. A step that
    // throws leaves the others to run; the first exception is reported
    // once the job completes.
    std::exception_ptr failed;
    const int length = transforms.length();
    for (int i = 0; i < length; ++i) {
      Transform* t = live[i];
      if (!t) continue;
      states[i].Read(*t);
      try {
        job.Execute(i, states[i]);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    return End(transforms, failed);
  }

 private:
  // Completes a job still on the array and finds its live transforms.
  static void Begin(TransformAccessArray& transforms);
  static JobHandle End(TransformAccessArray& transforms, std::exception_ptr failed);
};
}  // namespace detail

// The untyped form of ScheduleTransformJob.
JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                    TransformAccessArray& transforms,
                                    int batchSize = kTransformJobBatchSize);

// Schedules job.Execute(index, access) for every filled slot. A job still
// running on the same array is completed first.
template <class Job>
JobHandle ScheduleTransformJob(const Job& job, TransformAccessArray& transforms,
                               int batchSize = kTransformJobBatchSize) {
  if (transforms.isCreated() && transforms.length() < kTransformJobThreadMinimum)
    return detail::SmallJob::Run(job, transforms);
  return ScheduleTransformJobSteps(
      [job](int index, TransformAccess& transform) { job.Execute(index, transform); }, transforms,
      batchSize);
}

// The worker threads of the current world, started with its first job; 0
// before then.
int JobWorkerThreadCount();

}  // namespace engine
