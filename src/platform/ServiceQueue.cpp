/*
 * Holds posted callbacks until both their frame and their time have come, then runs them from the
 * world's service answers system. Post installs that system on first use. RunDue moves the due
 * items out of the shared list before running them, so a callback may post again meanwhile.
 */
#include "platform/ServiceQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace platform {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1.0, yet an answer
// due at 1.0 runs then.
constexpr double kTimeSlack = 1e-9;
constexpr const char* kCallbackFailed = "A platform service callback failed: ";
}  // namespace

ServiceQueue& ServiceQueue::Current() { return engine::World::Current().State<ServiceQueue>(); }

void ServiceQueue::Post(std::function<void()> fn, Delay delay) {
  if (!fn) return;
  Item item;
  item.seq = nextSeq_++;
  // At least one frame on: posted in frame 10 with a delay of 0 frames, an answer is due in frame
  // 11.
  item.dueFrame = engine::Time::frameCount() + std::max(1, delay.frames);
  item.dueTime = engine::Time::unscaledTime() + std::max(0.0, delay.seconds);
  item.fn = std::move(fn);
  items_.push_back(std::move(item));
  EnsureInstalled();
}

void ServiceQueue::EnsureInstalled() {
  if (installed_) return;
  engine::World::Current().SetSystem(engine::EngineSystem::ServiceAnswers,
                                     [] { ServiceQueue::Current().RunDue(); });
  installed_ = true;
}

void ServiceQueue::RunDue() {
  const long frame = engine::Time::frameCount();
  const double now = engine::Time::unscaledTime();
  // Take the due ones out first: what they post waits for a later frame.
  std::vector<Item> due;
  std::vector<Item> later;
  for (auto& item : items_) {
    if (frame >= item.dueFrame && now + kTimeSlack >= item.dueTime)
      due.push_back(std::move(item));
    else
      later.push_back(std::move(item));
  }
  items_ = std::move(later);
  // Due frame first, then posting order; dueTime plays no part in the order.
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.seq < b.seq;
  });
  for (auto& item : due) {
    try {
      item.fn();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string(kCallbackFailed) + e.what());
    } catch (...) {
      engine::Debug::LogError(std::string(kCallbackFailed) + "unknown error");
    }
  }
}

}  // namespace platform
