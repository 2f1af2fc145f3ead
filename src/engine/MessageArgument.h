#pragma once
// How a message's argument reaches a handler that takes another type. Only
// conversions that keep every value are made: an integer into a wider
// integer of the same signedness, an unsigned into a wider signed one, and
// a number into a floating type whose mantissa holds every value of it
// (so int -> double, but not int -> float: 16777217 has no float). Any other
// mismatch, a missing argument included, refuses the call with a warning:
// a handler never sees a made-up value.
#include <any>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine::message_detail {

template <class T>
constexpr bool kNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Every value of From is a value of To.
template <class From, class To>
constexpr bool Keeps() {
  if constexpr (!kNumber<From> || !kNumber<To> || std::is_same_v<From, To>) {
    return false;
  } else if constexpr (std::is_floating_point_v<From>) {
    return std::is_floating_point_v<To> &&
           std::numeric_limits<To>::digits >= std::numeric_limits<From>::digits &&
           std::numeric_limits<To>::max_exponent >= std::numeric_limits<From>::max_exponent;
  } else if constexpr (std::is_floating_point_v<To>) {
    return std::numeric_limits<To>::digits >= std::numeric_limits<From>::digits;
  } else {
    return (std::is_signed_v<To> || !std::is_signed_v<From>)&&std::numeric_limits<To>::digits >=
           std::numeric_limits<From>::digits;
  }
}

template <class To, class From, class... Rest>
bool ConvertFrom(const std::any& arg, To& out) {
  if constexpr (Keeps<From, To>()) {
    if (const From* v = std::any_cast<From>(&arg)) {
      out = static_cast<To>(*v);  // NOLINT(bugprone-signed-char-misuse): a number, sign kept
      return true;
    }
  }
  if constexpr (sizeof...(Rest) > 0) {
    return ConvertFrom<To, Rest...>(arg, out);
  } else {
    return false;
  }
}

// Sets out from a number of a type that keeps its value; false otherwise.
template <class To>
bool Convert(const std::any& arg, To& out) {
  if constexpr (kNumber<To>) {
    return ConvertFrom<To, char, signed char, unsigned char, short, unsigned short, int,
                       unsigned int, long, unsigned long, long long, unsigned long long, float,
                       double, long double>(arg, out);
  } else {
    return false;
  }
}

// A readable name of a type, for the warning.
std::string TypeName(const std::type_info& type);

}  // namespace engine::message_detail
