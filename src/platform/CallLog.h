#pragma once
// The record of every call a stand-in received, oldest first, so a test can
// check what the game asked of a service. Keys and tokens the game passes
// are recorded as kRedacted; a stand-in keeps them in its own fields.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using CallArgs = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kRedacted = "<redacted>";

struct ServiceCall {
  std::string name;
  CallArgs args;
  long frame = 0;  // the frame the call came in

  // The first argument of that key, or "" when there is none.
  std::string Arg(std::string_view key) const;
  bool HasArg(std::string_view key) const;
};

class CallLog {
 public:
  void Record(std::string name, CallArgs args = {});
  const std::vector<ServiceCall>& All() const { return calls_; }
  std::vector<ServiceCall> Named(std::string_view name) const;
  size_t Count(std::string_view name) const;
  // The latest call of that name, or null.
  const ServiceCall* Last(std::string_view name) const;
  // The names in call order.
  std::vector<std::string> Names() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<ServiceCall> calls_;
};

}  // namespace platform
