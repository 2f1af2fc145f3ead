#pragma once
// The engine's worker threads and the unit of work they share. A piece of
// work is a count of indices cut into batches; the pool's threads and the
// thread that waits for the work claim batches until none is left. This
// knows nothing of worlds or transforms (ParallelTransformJob.h builds on
// it), so it can be checked on its own.
//
// A job of a thousand slots takes tens of microseconds, less than a thread
// asleep in the kernel takes to wake: a thread that runs out of work spins
// a while for the next before it sleeps, and the counters every thread
// touches sit on cache lines of their own.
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

// Apart enough that two threads' counters never share a cache line.
inline constexpr std::size_t kCacheLine = 64;

class ParallelWork {
 public:
  // `run` gets half-open index ranges [begin, end); it may run on any
  // thread, several ranges at once.
  ParallelWork(int count, int batchSize, std::function<void(int, int)> run);

  // Runs one batch on the calling thread if any is unclaimed; false once
  // none was left to claim.
  bool RunOneBatch();
  // Runs batches on the calling thread until none is left to claim.
  void RunBatches();
  // Helps until nothing is left to claim, then blocks until the batches
  // that other threads hold are done. Afterwards everything the batches
  // wrote is visible to the caller.
  void Wait();
  bool Done() const;
  int batchCount() const { return batches_; }
  // True for the first thread to ask only: that one takes the work off
  // the pool's queue, so the others finish without the queue's lock.
  bool FirstToLeave() { return !left_.exchange(true, std::memory_order_relaxed); }
  // The first exception's text a batch threw, empty when none did; read
  // after Wait.
  std::string Error() const;

 private:
  // Runs batch `batch`, noting a failure.
  void Run(int batch);
  // Counts `batches` finished ones, waking a sleeping waiter with the last.
  void Finished(int batches);

  std::function<void(int, int)> run_;
  const int count_;
  const int batchSize_;
  const int batches_;
  // Claimed by every thread in turn, and finished once per thread's run
  // of batches: apart, so claims do not stall on the finishing threads.
  alignas(kCacheLine) std::atomic<int> nextBatch_{0};
  alignas(kCacheLine) std::atomic<int> finishedBatches_{0};
  std::atomic<bool> left_{false};
  alignas(kCacheLine) mutable std::mutex mutex_;
  std::condition_variable finished_;
  bool waiterAsleep_ = false;  // under mutex_
  std::string error_;          // under mutex_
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
  // The work at the queue's front, or null; false once stopping with
  // nothing queued.
  bool Front(std::shared_ptr<ParallelWork>& work);
  // Spins until a submission after `seen` or for the spin time; true when
  // one came.
  bool SpinForWork(unsigned seen) const;

  // Bumped with every submission: a spinning thread watches it alone.
  alignas(kCacheLine) std::atomic<unsigned> submissions_{0};
  alignas(kCacheLine) std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ParallelWork>> queue_;  // under mutex_
  int sleeping_ = 0;                                 // under mutex_
  bool stopping_ = false;                            // under mutex_
  std::vector<std::thread> threads_;
};

}  // namespace engine
