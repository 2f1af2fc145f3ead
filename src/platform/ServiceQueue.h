#pragma once
// Delivery of the stand-ins' answers. Outside services answer on the main
// thread in a later frame, never inside the call; every stand-in posts its
// answers here. One queue per world, drained once a frame by a hidden object
// that survives scene changes and is made again if something destroys it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "platform/Answer.h"

namespace platform {

class ServicePump;

class ServiceQueue {
 public:
  // The name of the hidden object that drains the queue.
  static constexpr const char* kPumpName = "[PlatformServices]";

  static ServiceQueue& Current();

  // Runs fn in a later frame, once the delay has passed. Answers with the
  // same due frame run in the order they were posted.
  void Post(std::function<void()> fn, Delay delay = {});
  size_t Pending() const { return items_.size(); }

  // Runs every answer that is due now. The pump calls it once a frame; an
  // answer that throws is logged and the others still run.
  void RunDue();

 private:
  struct Item {
    uint64_t seq = 0;
    long dueFrame = 0;
    double dueTime = 0;
    std::function<void()> fn;
  };
  void EnsurePump();

  std::vector<Item> items_;
  uint64_t nextSeq_ = 0;
  engine::Ref<ServicePump> pump_;
};

}  // namespace platform
