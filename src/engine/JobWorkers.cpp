#include "engine/JobWorkers.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

ParallelWork::ParallelWork(int count, int batchSize, std::function<void(int, int)> run)
    : run_(std::move(run)),
      count_(std::max(count, 0)),
      batchSize_(std::max(batchSize, 1)),
      batches_((count_ + batchSize_ - 1) / batchSize_) {}

bool ParallelWork::RunOneBatch() {
  const int batch = nextBatch_.fetch_add(1, std::memory_order_relaxed);
  if (batch >= batches_) return false;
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
  // The batch's writes reach the waiter through this release; only the
  // last batch takes the lock, to wake a waiter that went to sleep.
  if (finishedBatches_.fetch_add(1, std::memory_order_acq_rel) + 1 == batches_) {
    std::lock_guard lock(mutex_);
    finished_.notify_all();
  }
  return true;
}

void ParallelWork::Wait() {
  while (RunOneBatch()) {
  }
  // The batches other threads hold are short: a few yields usually see
  // them end without the cost of sleeping.
  for (int i = 0; i < kYieldsBeforeSleep && !Done(); ++i) std::this_thread::yield();
  if (Done()) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return Done(); });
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
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  if (helpers >= threadCount())
    wake_.notify_all();
  else
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
}

int WorkerPool::DefaultThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

void WorkerPool::Loop() {
  for (;;) {
    std::shared_ptr<ParallelWork> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Queued work is finished before the threads stop, so no waiter is
      // left hanging.
      if (queue_.empty()) return;
      work = queue_.front();
    }
    while (work->RunOneBatch()) {
    }
    // Nothing left to claim: the work leaves the queue (once).
    std::lock_guard lock(mutex_);
    if (!queue_.empty() && queue_.front() == work) queue_.pop_front();
  }
}

}  // namespace engine
