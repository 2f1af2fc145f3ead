/*
 * Looks up a call's values by name: body and query go through FindField, headers through a scan of
 * their own.
 */
#include "backend/ScriptCall.h"

#include <algorithm>
#include <cctype>

namespace backend {

std::optional<std::string> ScriptCall::Field(std::string_view key) const {
  return FindField(fields, key);
}

std::optional<std::string> ScriptCall::QueryField(std::string_view key) const {
  return FindField(query, key);
}

std::optional<std::string> ScriptCall::Header(std::string_view name) const {
  const auto same = [name](const std::string& candidate) {
    // Giving both ends makes names of different length unequal, so a mere prefix never matches;
    // unsigned char keeps std::tolower defined for bytes above 127.
    return std::equal(
        candidate.begin(), candidate.end(), name.begin(), name.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
  };
  // Of a repeated header the first one received wins.
  for (const auto& [k, v] : headers) {
    if (same(k)) return v;
  }
  return std::nullopt;
}

}  // namespace backend
