#pragma once
// Lifetime tracking for scene objects and components. A destroyed object is
// freed at the end of the frame; a Ref taken earlier then reads as null
// instead of dangling, the way game code expects a destroyed object to look.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "engine/BlockAllocator.h"

namespace engine {

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come from blocks of their own size (see
  // BlockAllocator.h); the deleting destructor passes the real type's size.
  static void* operator new(std::size_t size) { return blocks::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { blocks::Free(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* p, std::size_t /*size*/, std::align_val_t align) noexcept {
    ::operator delete(p, align);
  }

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // Unique among the objects of one world.
  int GetInstanceID() const { return id_; }
  // True until the object has been destroyed (not merely marked for it).
  bool alive() const { return life_->alive; }
  const std::shared_ptr<Life>& life() const { return life_; }

  // How many objects have ended, over all worlds: while it stays the same,
  // every pointer to an object that was alive is still good, so a holder
  // of many Refs may skip checking each one again.
  static std::uint64_t EndedCount() { return ended_.load(std::memory_order_relaxed); }

 protected:
  std::string name_;

 private:
  int id_;
  std::shared_ptr<Life> life_;
  static inline std::atomic<std::uint64_t> ended_{0};
};

// A weak handle that turns null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace engine
