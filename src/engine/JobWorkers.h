#pragma once
// The engine's worker threads and the unit of work they share. A piece of
// work is a count of indices cut into batches; the pool's threads and the
// thread that waits for the work claim batches until none is left. This
// knows nothing of worlds or transforms (ParallelTransformJob.h builds on
// it), so it can be checked on its own.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class ParallelWork {
 public:
  // `run` gets half-open index ranges [begin, end); it may run on any
  // thread, several ranges at once.
  ParallelWork(int count, int batchSize, std::function<void(int, int)> run);

  // Runs batches on the calling thread while any is unclaimed; false once
  // none was left to claim.
  bool RunOneBatch();
  // Helps until nothing is left to claim, then blocks until the batches
  // that other threads hold are done. Afterwards everything the batches
  // wrote is visible to the caller.
  void Wait();
  bool Done() const;
  int batchCount() const { return batches_; }
  // The first exception's text a batch threw, empty when none did; read
  // after Wait.
  std::string Error() const;

 private:
  std::function<void(int, int)> run_;
  const int count_;
  const int batchSize_;
  const int batches_;
  static constexpr int kYieldsBeforeSleep = 64;
  std::atomic<int> nextBatch_{0};
  std::atomic<int> finishedBatches_{0};
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::string error_;  // under mutex_
};

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  // Lets the threads finish what was submitted, then stops and joins them.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the work for the threads, unless it is a single batch, which the
  // thread that waits for it runs alone.
  void Submit(std::shared_ptr<ParallelWork> work);
  int threadCount() const { return static_cast<int>(threads_.size()); }
  // One fewer than the machine's cores, at least one and at most four: the
  // waiting main thread helps too.
  static int DefaultThreadCount();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ParallelWork>> queue_;  // under mutex_
  bool stopping_ = false;                            // under mutex_
  std::vector<std::thread> threads_;
};

}  // namespace engine
