#pragma once
// Form and query fields as the client sent them. Order and repeated keys are
// kept: the client signs its fields in sending order, so a sorted map would
// hide exactly the faults these tests look for.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Decodes an application/x-www-form-urlencoded text ("a=1&b=x+y&c=%26").
// A key without '=' gets an empty value; empty pieces ("a=1&&b=2") are skipped.
Fields ParseUrlEncoded(std::string_view text);

// The first value for key, if any.
std::optional<std::string> FindField(const Fields& fields, std::string_view key);

// The text as valid UTF-8 of at most max_bytes, for storing what a client
// sent: each ill-formed sequence (its longest start that could have been a
// character) becomes one U+FFFD, and a longer result is cut at a character
// boundary.
std::string BoundedUtf8(std::string_view text, std::size_t max_bytes);

}  // namespace backend
