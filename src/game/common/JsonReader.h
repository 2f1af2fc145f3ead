#pragma once
// The one lenient reader of backend and remote JSON. Replies send numbers as
// text, flags as "1", and leave keys out; every feature reads fields through
// these calls instead of indexing the JSON itself, so a wrong type or a
// missing key gives the default, never an exception.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonReader {
 public:
  // The deepest nesting of arrays and objects read. Anything deeper is no
  // usable reply, and refusing it before parsing keeps a stream of "[" from
  // building millions of nested values.
  static constexpr int kMaxDepth = 256;

  // Parses text; none when it is not JSON or nests deeper than kMaxDepth.
  // Never throws.
  static std::optional<Json> Parse(std::string_view text);
  // Parses text that must be an object.
  static std::optional<Json> ParseObject(std::string_view text);
  // The same, keeping the members in the order they were sent.
  static std::optional<OrderedJson> ParseOrderedObject(std::string_view text);

  // The member, or null when absent or when obj is not an object.
  static const Json* Find(const Json& obj, std::string_view key);
  // The same, ignoring the case of the key's letters.
  static const Json* FindIgnoreCase(const Json& obj, std::string_view key);
  static bool Has(const Json& obj, std::string_view key) { return Find(obj, key) != nullptr; }

  // Values read leniently: numbers or numeric text; flags as true/false,
  // 1/0, "1"/"0", "true"/"false".
  static std::optional<int64_t> ToLong(const Json& v);
  static std::optional<double> ToDouble(const Json& v);
  static std::optional<bool> ToBool(const Json& v);
  // A flag as the backend sends one: true/false, 0/1, "0"/"1",
  // "true"/"false". Other numbers and texts are no flag, for a step that
  // must not guess.
  static std::optional<bool> ToFlag(const Json& v);
  // Strings as they are, numbers and flags as their text; null gives none.
  static std::optional<std::string> ToString(const Json& v);

  static int64_t Long(const Json& obj, std::string_view key, int64_t def = 0);
  static int Int(const Json& obj, std::string_view key, int def = 0);
  static double Double(const Json& obj, std::string_view key, double def = 0);
  static float Float(const Json& obj, std::string_view key, float def = 0);
  static bool Bool(const Json& obj, std::string_view key, bool def = false);
  static std::string String(const Json& obj, std::string_view key, const std::string& def = "");
  // The member when it is an object or an array, else null.
  static const Json* Object(const Json& obj, std::string_view key);
  static const Json* Array(const Json& obj, std::string_view key);
};

// The backend's reply envelope in typed form. Keys match regardless of
// letter case; missing keys leave false, 0 and an empty payload.
template <class T>
struct SimpleBackendResponse {
  bool Success = false;
  int Code = 0;
  std::optional<T> Data;
};

// Reads the envelope; the payload goes through read(const Json&) -> optional<T>.
template <class T, class ReadFn>
std::optional<SimpleBackendResponse<T>> ReadEnvelope(std::string_view text, ReadFn read) {
  auto root = JsonReader::ParseObject(text);
  if (!root) return std::nullopt;
  SimpleBackendResponse<T> r;
  if (const Json* s = JsonReader::FindIgnoreCase(*root, "success"))
    r.Success = JsonReader::ToBool(*s).value_or(false);
  if (const Json* c = JsonReader::FindIgnoreCase(*root, "code"))
    r.Code = static_cast<int>(JsonReader::ToLong(*c).value_or(0));
  if (const Json* d = JsonReader::FindIgnoreCase(*root, "data"); d && !d->is_null())
    r.Data = read(*d);
  return r;
}

}  // namespace game
