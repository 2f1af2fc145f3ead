#pragma once
// The lenient readers of the currency scripts' replies: whole numbers sent
// as numbers or text (a flag is none), members missing or null, "success"
// as a flag.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

class CurrencyReply {
 public:
  static constexpr const char* kSuccessKey = "success";
  static constexpr const char* kDataKey = "data";
  // The currency object's ticket total, read by the render and by the
  // ticket change without a city.
  static constexpr const char* kTicketsMember = "tickets";

  // The member when it is present and not null.
  static const Json* Present(const Json& obj, const char* key);
  // A whole number through its text form: a flag (true/false) is none.
  static std::optional<int64_t> WholeNumber(const Json& v);
  static std::optional<int32_t> Whole32(const Json& v);
  // Missing or unreadable gives 0.
  static int64_t Lenient64(const Json& obj, const char* key);
  static int32_t Lenient32(const Json& obj, const char* key);
  static std::string TextOr(const Json& obj, const char* key, const std::string& fallback = "");
  static bool SuccessTrue(const Json& json);
};

}  // namespace game
