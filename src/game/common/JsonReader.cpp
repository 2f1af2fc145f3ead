/*
 * Reads JSON in two stages. Text first passes a cheap nesting scan and then a parse that signals
 * failure through a discarded value, so bad input comes out as an empty optional. Fields are then
 * looked up by key and converted by the To functions, which give none when a value has no usable
 * reading; the keyed getters turn both that and a missing key into the caller's default. Nothing
 * here keeps state, and the pointers handed out refer into the caller's JSON.
 */
#include "game/common/JsonReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

// The casts to unsigned char matter: isspace is undefined for negative values, which the bytes of
// non-ASCII text can be. The result is a view of the input and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Whether the text's arrays and objects nest at most `limit` deep. Brackets
// inside strings do not count; the text is not checked otherwise (the parser
// does that).
bool NestsWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string and
      // expose the brackets behind it to the count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above zero: closers ahead of any opener must not drive the count negative, or
      // that many extra levels would pass the limit.
      --depth;
    }
  }
  return true;
}

template <class J>
std::optional<J> ParseAs(std::string_view text) {
  if (!NestsWithin(text, JsonReader::kMaxDepth)) return std::nullopt;
  J j = J::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text) { return ParseAs<Json>(text); }

std::optional<Json> JsonReader::ParseObject(std::string_view text) {
  auto j = Parse(text);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

std::optional<OrderedJson> JsonReader::ParseOrderedObject(std::string_view text) {
  auto j = ParseAs<OrderedJson>(text);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

// The pointer refers into obj, so it holds only while obj lives and the member stays in it.
const Json* JsonReader::Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// An exact match wins over other spellings. Without one the first match in iteration order is
// taken, and Json sorts its keys, so "DATA" comes before "Data".
const Json* JsonReader::FindIgnoreCase(const Json& obj, std::string_view key) {
  if (const Json* exact = Find(obj, key)) return exact;
  if (!obj.is_object()) return nullptr;
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (EqualsIgnoreCase(it.key(), key)) return &*it;
  return nullptr;
}

std::optional<int64_t> JsonReader::ToLong(const Json& v) {
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_unsigned()) return static_cast<int64_t>(v.get<uint64_t>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Out of range would be undefined; such a value is no usable number.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return std::nullopt;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(d);
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) {
    std::string_view s = Trim(v.get_ref<const std::string&>());
    // from_chars accepts no leading plus, so "+5" would fail without this.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up. "12.0" stops at the dot and goes on to the double path,
    // which gives 12. A text of twenty nines overflows here, then fails the range test below too,
    // and gives none.
    if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    // "12.0" style numbers.
    if (auto d = ToDouble(v); d && *d < 9.2e18 && *d > -9.2e18) return static_cast<int64_t>(*d);
  }
  return std::nullopt;
}

std::optional<double> JsonReader::ToDouble(const Json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    // strtod needs a terminated string, which a trimmed view is not, hence the copy.
    std::string s(Trim(v.get_ref<const std::string&>()));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // Turns down leftovers, as in "12px", and texts such as "inf" that strtod reads as infinite.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

// Any non-zero number is true, so 2 and -1 are too. Blank text is false, while other words such as
// "yes" give none.
std::optional<bool> JsonReader::ToBool(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) {
    std::string_view s = Trim(v.get_ref<const std::string&>());
    if (s == "1" || EqualsIgnoreCase(s, "true")) return true;
    if (s == "0" || EqualsIgnoreCase(s, "false") || s.empty()) return false;
  }
  return std::nullopt;
}

// Turns away what ToBool would accept too freely, numbers like 2 and blank text, before leaving
// the rest to it.
std::optional<bool> JsonReader::ToFlag(const Json& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (d == 0 || d == 1) return d == 1;
    return std::nullopt;
  }
  if (v.is_string() && Trim(v.get_ref<const std::string&>()).empty()) return std::nullopt;
  return ToBool(v);
}

std::optional<std::string> JsonReader::ToString(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::nullopt;
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Arrays and objects also end up here and come out as compact JSON text.
  return v.dump();
}

// The default covers an absent key, an obj that is no object, a JSON null and an unreadable value
// alike.
int64_t JsonReader::Long(const Json& obj, std::string_view key, int64_t def) {
  const Json* v = Find(obj, key);
  return v ? ToLong(*v).value_or(def) : def;
}

int JsonReader::Int(const Json& obj, std::string_view key, int def) {
  return static_cast<int>(Long(obj, key, def));
}

double JsonReader::Double(const Json& obj, std::string_view key, double def) {
  const Json* v = Find(obj, key);
  return v ? ToDouble(*v).value_or(def) : def;
}

float JsonReader::Float(const Json& obj, std::string_view key, float def) {
  return static_cast<float>(Double(obj, key, def));
}

bool JsonReader::Bool(const Json& obj, std::string_view key, bool def) {
  const Json* v = Find(obj, key);
  return v ? ToBool(*v).value_or(def) : def;
}

std::string JsonReader::String(const Json& obj, std::string_view key, const std::string& def) {
  const Json* v = Find(obj, key);
  return v ? ToString(*v).value_or(def) : def;
}

const Json* JsonReader::Object(const Json& obj, std::string_view key) {
  const Json* v = Find(obj, key);
  return v && v->is_object() ? v : nullptr;
}

const Json* JsonReader::Array(const Json& obj, std::string_view key) {
  const Json* v = Find(obj, key);
  return v && v->is_array() ? v : nullptr;
}

}  // namespace game
