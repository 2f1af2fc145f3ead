#pragma once
// Flat, fixed-length arrays for the parallel jobs: allocated once,
// zero-filled, freed by Dispose (or the owner's end). A job holds a span of
// one, never a copy, so the main thread and the job see the same elements;
// the main thread keeps off them while a job that holds them runs.
//
// Every live allocation is counted, so an owner that forgets to free its
// arrays shows in NativeMemory::LiveAllocations.
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace engine {

class NativeMemory {
 public:
  // Native arrays and transform access arrays now allocated, over all
  // worlds and threads.
  static long LiveAllocations();

 private:
  template <class T>
  friend class NativeArray;
  friend class TransformAccessArray;
  static void Allocated();
  static void Freed();
};

template <class T>
class NativeArray {
  static_assert(std::is_trivially_copyable_v<T>, "native arrays hold plain values");

 public:
  NativeArray() = default;
  explicit NativeArray(int length) { Allocate(length); }
  ~NativeArray() { Dispose(); }
  NativeArray(const NativeArray&) = delete;
  NativeArray& operator=(const NativeArray&) = delete;
  NativeArray(NativeArray&& o) noexcept : data_(std::move(o.data_)), length_(o.length_) {
    o.length_ = 0;
  }
  NativeArray& operator=(NativeArray&& o) noexcept {
    if (this != &o) {
      Dispose();
      data_ = std::move(o.data_);
      length_ = o.length_;
      o.length_ = 0;
    }
    return *this;
  }

  // Replaces what it held by `length` zero elements.
  void Allocate(int length) {
    Dispose();
    if (length < 0) length = 0;
    data_ = std::make_unique<T[]>(static_cast<size_t>(length));  // value-initialised: zeros
    length_ = length;
    NativeMemory::Allocated();
  }
  void Dispose() {
    if (!data_) return;
    data_.reset();
    length_ = 0;
    NativeMemory::Freed();
  }

  bool IsCreated() const { return static_cast<bool>(data_); }
  int Length() const { return length_; }
  T& operator[](int i) { return data_[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return data_[static_cast<size_t>(i)]; }
  std::span<T> AsSpan() { return {data_.get(), static_cast<size_t>(length_)}; }
  std::span<const T> AsSpan() const { return {data_.get(), static_cast<size_t>(length_)}; }

 private:
  std::unique_ptr<T[]> data_;
  int length_ = 0;
};

}  // namespace engine
