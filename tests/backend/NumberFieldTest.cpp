// Numbers in form fields: one plain spelling each, so a check on the text
// and a check on the value can never disagree about what was sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "backend/AccountScripts.h"

namespace {

// A value of nullopt means the text must be refused, which keeps a refusal apart from a parsed 0.
struct DecimalCase {
  const char* text;
  std::optional<std::int64_t> value;
};

TEST(BackendParseDecimal, TakesOnlyThePlainSpelling) {
  // Both ends of the 64-bit range are taken, and one past the maximum is refused, not wrapped or
  // clamped. The minimum is listed because its magnitude does not fit a positive int64, which a
  // parser that negates last would get wrong.
  const DecimalCase cases[] = {
      {"0", 0},
      {"7", 7},
      {"-12", -12},
      {"1440", 1440},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"007", std::nullopt},
      {"00", std::nullopt},
      {"-07", std::nullopt},
      {"-0", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(backend::ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

struct FieldCase {
  const char* text;
  std::int64_t low;
  std::int64_t high;
  std::optional<std::int64_t> value;
};

// Both bounds are inclusive: in [-10, 10], -10 and 10 pass while -11 and 11 are refused. The "-0"
// row lies within 0 to 100 by value, so only its spelling can refuse it.
TEST(BackendNumberField, KeepsToItsRangeAndSign) {
  const FieldCase cases[] = {
      {"-5", -10, 10, -5},  // an offset such as "utc" may be negative
      {"-10", -10, 10, -10},
      {"-11", -10, 10, std::nullopt},
      {"10", -10, 10, 10},
      {"11", -10, 10, std::nullopt},
      {"0", 0, 100, 0},
      {"-5", 0, 100, std::nullopt},
      {"-0", 0, 100, std::nullopt},
      {"+5", 0, 100, std::nullopt},
      {"05", 0, 100, std::nullopt},
      {"", 0, 100, std::nullopt},
  };
  for (const auto& c : cases) {
    backend::ScriptCall call;
    call.fields = {{"n", c.text}};
    EXPECT_EQ(backend::NumberField(call, "n", c.low, c.high), c.value)
        << '"' << c.text << "\" in [" << c.low << ", " << c.high << "]";
  }
  // A field that is absent gives the same nullopt as an empty or malformed one, so callers cannot
  // tell them apart.
  EXPECT_EQ(backend::NumberField(backend::ScriptCall{}, "n", 0, 100), std::nullopt) << "missing";
}

}  // namespace
