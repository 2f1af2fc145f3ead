/*
 * Keeps service calls in the order they were made, each with its arguments and frame number, and
 * answers searches by name with a linear scan.
 */
#include "platform/CallLog.h"

#include "engine/Time.h"

namespace platform {

std::string ServiceCall::Arg(std::string_view key) const {
  for (const auto& [k, v] : args)
    if (k == key) return v;
  // A missing key and an empty value look alike here; HasArg tells them apart. For a repeated key
  // the first value is returned.
  return {};
}

bool ServiceCall::HasArg(std::string_view key) const {
  for (const auto& a : args)
    if (a.first == key) return true;
  return false;
}

void CallLog::Record(std::string name, CallArgs args) {
  calls_.push_back({std::move(name), std::move(args), engine::Time::frameCount()});
}

std::vector<ServiceCall> CallLog::Named(std::string_view name) const {
  std::vector<ServiceCall> out;
  for (const auto& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

size_t CallLog::Count(std::string_view name) const {
  size_t n = 0;
  for (const auto& c : calls_)
    if (c.name == name) ++n;
  return n;
}

const ServiceCall* CallLog::Last(std::string_view name) const {
  // Searches from the back for the newest match and returns the log's own entry, not a copy as
  // Named does.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::vector<std::string> CallLog::Names() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& c : calls_) out.push_back(c.name);
  return out;
}

}  // namespace platform
