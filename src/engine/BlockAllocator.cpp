#include "engine/BlockAllocator.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::blocks {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kGranule = 16;  // what operator new aligns to
constexpr std::size_t kLargestSlot = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct Pool {
  std::size_t slot = 0;
  std::byte* next = nullptr;  // the unused rest of the newest block
  std::byte* end = nullptr;
  std::deque<void*> free;

  void* Take() {
    if (!free.empty()) {
      void* p;
      if constexpr (kSanitized) {
        p = free.front();
        free.pop_front();
      } else {
        p = free.back();
        free.pop_back();
      }
      ASAN_UNPOISON_MEMORY_REGION(p, slot);
      return p;
    }
    if (next == end) {
      // Blocks are never given back: the slots of a world's objects serve
      // the next world's.
      next = static_cast<std::byte*>(::operator new(kBlockBytes));
      end = next + kBlockBytes / slot * slot;
      ASAN_POISON_MEMORY_REGION(next, kBlockBytes);
    }
    void* p = next;
    next += slot;
    ASAN_UNPOISON_MEMORY_REGION(p, slot);
    return p;
  }

  void Give(void* p) {
    ASAN_POISON_MEMORY_REGION(p, slot);
    free.push_back(p);
  }
};

struct Pools {
  std::mutex mutex;  // objects are made on the main thread; this keeps any other safe
  std::array<Pool, kLargestSlot / kGranule> bySize;
  Pools() {
    for (std::size_t i = 0; i < bySize.size(); ++i) bySize[i].slot = (i + 1) * kGranule;
  }
};

// Reachable for the whole run, so the leak checker sees no leak and an
// object freed during static destruction still finds its pool.
Pools& AllPools() {
  static Pools* pools = new Pools();
  return *pools;
}

std::size_t PoolIndex(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0 || size > kLargestSlot) return ::operator new(size);
  Pools& pools = AllPools();
  std::lock_guard lock(pools.mutex);
  return pools.bySize[PoolIndex(size)].Take();
}

void Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0 || size > kLargestSlot) {
    ::operator delete(p);
    return;
  }
  Pools& pools = AllPools();
  std::lock_guard lock(pools.mutex);
  pools.bySize[PoolIndex(size)].Give(p);
}

}  // namespace engine::blocks
