/*
 * Reads members of JSON replies leniently: lookups go through JsonReader, and a missing or
 * unconvertible value turns into null, none, zero, a fallback or false. The 32-bit readers build
 * on the 64-bit one, so its refusal of booleans holds for both widths.
 */
#include "game/common/CurrencyReply.h"

#include <limits>

namespace game {

const Json* CurrencyReply::Present(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v && !v->is_null() ? v : nullptr;
}

std::optional<int64_t> CurrencyReply::WholeNumber(const Json& v) {
  if (v.is_boolean()) return std::nullopt;
  return JsonReader::ToLong(v);
}

std::optional<int32_t> CurrencyReply::Whole32(const Json& v) {
  const std::optional<int64_t> n = WholeNumber(v);
  // A number outside the 32-bit range is none rather than a cut-off value, so 2147483648 reads as
  // 0 through Lenient32.
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*n);
}

int64_t CurrencyReply::Lenient64(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v ? WholeNumber(*v).value_or(0) : 0;
}

int32_t CurrencyReply::Lenient32(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v ? Whole32(*v).value_or(0) : 0;
}

std::string CurrencyReply::TextOr(const Json& obj, const char* key, const std::string& fallback) {
  const Json* v = JsonReader::Find(obj, key);
  if (!v) return fallback;
  return JsonReader::ToString(*v).value_or(fallback);
}

bool CurrencyReply::SuccessTrue(const Json& json) {
  const Json* success = JsonReader::Find(json, kSuccessKey);
  return success && JsonReader::ToBool(*success).value_or(false);
}

}  // namespace game
