#include "engine/JobWorkers.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace engine {
namespace {

// How long an idle thread looks for new work before it sleeps: longer than
// the main thread takes between one big job and the next, short enough to
// give the core back within a frame.
constexpr auto kSpinTime = std::chrono::microseconds(100);
// The waiter spins this many rounds for the batches other threads hold,
// then yields, then sleeps.
constexpr int kWaitSpins = 4096;
constexpr int kWaitYields = 64;
constexpr int kLockSpins = 1024;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Takes a lock held only for a few loads and stores by spinning: the
// threads a submission wakes all look at the queue at once, and one put to
// sleep in the kernel on the lock would miss the work it was woken for.
// A holder put off its core is waited for in the kernel after a while.
std::unique_lock<std::mutex> SpinLock(std::mutex& mutex) {
  std::unique_lock lock(mutex, std::try_to_lock);
  for (int i = 0; i < kLockSpins && !lock.owns_lock(); ++i) {
    CpuRelax();
    lock.try_lock();
  }
  if (!lock.owns_lock()) lock.lock();
  return lock;
}

}  // namespace

ParallelWork::ParallelWork(int count, int batchSize, std::function<void(int, int)> run)
    : run_(std::move(run)),
      count_(std::max(count, 0)),
      batchSize_(std::max(batchSize, 1)),
      batches_((count_ + batchSize_ - 1) / batchSize_) {}

void ParallelWork::Run(int batch) {
  const int begin = batch * batchSize_;
  const int end = std::min(count_, begin + batchSize_);
  std::string error;
  try {
    run_(begin, end);
  } catch (const std::exception& e) {
    error = e.what();
    if (error.empty()) error = "exception";
  } catch (...) {
    error = "unknown exception";
  }
  if (!error.empty()) {
    std::lock_guard lock(mutex_);
    if (error_.empty()) error_ = std::move(error);
  }
}

void ParallelWork::Finished(int batches) {
  if (batches == 0) return;
  // The batches' writes reach the waiter through this release; only the
  // last one takes the lock, and only to wake a waiter that went to sleep.
  if (finishedBatches_.fetch_add(batches, std::memory_order_acq_rel) + batches == batches_) {
    std::lock_guard lock(mutex_);
    if (waiterAsleep_) finished_.notify_all();
  }
}

bool ParallelWork::RunOneBatch() {
  const int batch = nextBatch_.fetch_add(1, std::memory_order_relaxed);
  if (batch >= batches_) return false;
  Run(batch);
  Finished(1);
  return true;
}

void ParallelWork::RunBatches() {
  int ran = 0;
  for (int batch; (batch = nextBatch_.fetch_add(1, std::memory_order_relaxed)) < batches_; ++ran)
    Run(batch);
  Finished(ran);
}

void ParallelWork::Wait() {
  RunBatches();
  // The batches other threads hold are short: spinning, then yielding,
  // usually sees them end without the cost of sleeping.
  for (int i = 0; i < kWaitSpins && !Done(); ++i) CpuRelax();
  for (int i = 0; i < kWaitYields && !Done(); ++i) std::this_thread::yield();
  if (Done()) return;
  std::unique_lock lock(mutex_);
  waiterAsleep_ = true;
  finished_.wait(lock, [this] { return Done(); });
  waiterAsleep_ = false;
}

bool ParallelWork::Done() const {
  return finishedBatches_.load(std::memory_order_acquire) == batches_;
}

std::string ParallelWork::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

WorkerPool::WorkerPool(int threads) {
  threads_.reserve(static_cast<size_t>(std::max(threads, 1)));
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    submissions_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Submit(std::shared_ptr<ParallelWork> work) {
  if (!work || work->Done()) return;
  // The submitting thread takes batches too: wake only the threads that
  // the other batches can keep busy.
  const int helpers = std::min(work->batchCount() - 1, threadCount());
  if (helpers <= 0) return;
  int asleep = 0;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    submissions_.fetch_add(1, std::memory_order_release);
    asleep = sleeping_;
  }
  // Threads still spinning see the submission without a call to the kernel.
  const int wake = std::min(helpers, asleep);
  if (wake >= threadCount())
    wake_.notify_all();
  else
    for (int i = 0; i < wake; ++i) wake_.notify_one();
}

int WorkerPool::DefaultThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

bool WorkerPool::Front(std::shared_ptr<ParallelWork>& work) {
  const std::unique_lock lock = SpinLock(mutex_);
  if (queue_.empty()) {
    work.reset();
    return !stopping_;
  }
  work = queue_.front();
  return true;
}

bool WorkerPool::SpinForWork(unsigned seen) const {
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (submissions_.load(std::memory_order_acquire) != seen) return true;
      CpuRelax();
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

void WorkerPool::Loop() {
  std::shared_ptr<ParallelWork> work;
  for (;;) {
    // Read before the queue: a submission after the look changes it.
    const unsigned seen = submissions_.load(std::memory_order_acquire);
    // Queued work is finished before the threads stop, so no waiter is
    // left hanging.
    if (!Front(work)) return;
    if (work) {
      work->RunBatches();
      // Nothing left to claim: the work leaves the queue (once).
      if (work->FirstToLeave()) {
        const std::unique_lock lock = SpinLock(mutex_);
        if (!queue_.empty() && queue_.front() == work) queue_.pop_front();
      }
      work.reset();
      continue;
    }
    if (SpinForWork(seen)) continue;
    std::unique_lock lock(mutex_);
    ++sleeping_;
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --sleeping_;
  }
}

}  // namespace engine
