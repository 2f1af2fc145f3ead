#pragma once
// The strict reading of a whole number sent as text (parameter bundles,
// form values): plain decimal digits with an optional minus sign that fit
// in T; anything else, the empty text included, is none.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace game {

template <class T = int64_t>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace game
