#pragma once
// Parallel transform jobs: one step per transform of an access array, run
// on the engine's worker threads. The only work of a world off the main
// thread.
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
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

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
  static constexpr unsigned char kPosition = 1, kRotation = 2, kScale = 4;
  Vector3 position_{0, 0, 0};
  Quaternion rotation_{1, 0, 0, 0};
  Vector3 scale_{1, 1, 1};
  unsigned char changed_ = 0;
};

class TransformAccessArray;
class JobHandle;
class WorkerPool;
namespace detail {
struct TransformJobRun;
// Waits for a scheduled job, with the pool's threads when it has not
// started, and writes its values back (main thread).
void FinishRun(const std::shared_ptr<TransformJobRun>& run, WorkerPool* pool);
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
  friend void detail::FinishRun(const std::shared_ptr<detail::TransformJobRun>& run,
                                WorkerPool* pool);
  friend JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                             TransformAccessArray& transforms, int batchSize);
  void CompleteRunning();
  void ApplyResults();

  std::vector<Ref<Transform>> transforms_;
  // The values the steps work on, and which slots take part.
  std::vector<TransformAccess> states_;
  std::vector<unsigned char> present_;
  std::shared_ptr<detail::TransformJobRun> running_;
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
  explicit JobHandle(std::shared_ptr<detail::TransformJobRun> run) : run_(std::move(run)) {}
  std::shared_ptr<detail::TransformJobRun> run_;
};

inline constexpr int kTransformJobBatchSize = 32;

// The untyped form of ScheduleTransformJob.
JobHandle ScheduleTransformJobSteps(std::function<void(int, TransformAccess&)> step,
                                    TransformAccessArray& transforms,
                                    int batchSize = kTransformJobBatchSize);

// Schedules job.Execute(index, access) for every filled slot. A job still
// running on the same array is completed first.
template <class Job>
JobHandle ScheduleTransformJob(const Job& job, TransformAccessArray& transforms,
                               int batchSize = kTransformJobBatchSize) {
  return ScheduleTransformJobSteps(
      [job](int index, TransformAccess& transform) { job.Execute(index, transform); }, transforms,
      batchSize);
}

// The worker threads of the current world, started with its first job; 0
// before then.
int JobWorkerThreadCount();

}  // namespace engine
