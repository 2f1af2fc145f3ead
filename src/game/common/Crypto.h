#pragma once
// Digests used for request signing and cache keys.
#include <string>
#include <string_view>

namespace game {

// SHA-1 of the UTF-8 text as 40 upper-case hexadecimal digits.
std::string CalculateSHA1(std::string_view text);

}  // namespace game
