#pragma once
// Delivery of the stand-ins' answers. Outside services answer on the main
// thread in a later frame, never inside the call; every stand-in posts its
// answers here. One queue per world, drained once a frame as the world's
// service answers system, before the game's Update (see engine::World::Step);
// no scene object carries it, so scene changes and destroys leave it be.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Answer.h"

namespace platform {

class ServiceQueue {
 public:
  static ServiceQueue& Current();

  // Runs fn in a later frame, once the delay has passed. Answers with the
  // same due frame run in the order they were posted.
  void Post(std::function<void()> fn, Delay delay = {});
  size_t Pending() const { return items_.size(); }

  // Runs every answer that is due now. The world calls it once a frame; an
  // answer that throws is logged and the others still run.
  void RunDue();

 private:
  struct Item {
    uint64_t seq = 0;
    long dueFrame = 0;
    double dueTime = 0;
    std::function<void()> fn;
  };
  void EnsureInstalled();

  std::vector<Item> items_;
  uint64_t nextSeq_ = 0;
  bool installed_ = false;
};

}  // namespace platform
