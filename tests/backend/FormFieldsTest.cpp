// Decoding of urlencoded form bodies and query strings, and making a
// client's text safe to store.
#include <gtest/gtest.h>

#include <string>

#include "backend/FormFields.h"

namespace {

// Two table-driven suites check text handling on plain strings, with no server involved. The first
// compares ParseUrlEncoded's whole field list with the expected one, so order and repeated keys
// count as much as the values. The second compares BoundedUtf8's output byte for byte, covering
// both the repair of malformed UTF-8 and the byte limit. Each table row becomes a test of its own,
// named after the row.
struct FormCase {
  const char* name;
  const char* text;
  backend::Fields fields;
};

class FormFieldsTest : public testing::TestWithParam<FormCase> {};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FormCase; a
// failure then shows the row's name.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

TEST_P(FormFieldsTest, Decodes) {
  EXPECT_EQ(backend::ParseUrlEncoded(GetParam().text), GetParam().fields);
}

// Splitting at & and = comes before unescaping, so %26%3D yields the value "&=" and "%4&" leaves a
// broken escape. %e9 becomes the bare byte E9, which is not valid UTF-8: decoding alone repairs
// nothing.
const FormCase kFormCases[] = {
    {"Empty", "", {}},
    {"OrderAndRepeats", "b=2&a=1&b=3", {{"b", "2"}, {"a", "1"}, {"b", "3"}}},
    {"PlusIsSpace", "t=a+b", {{"t", "a b"}}},
    {"PercentEscapes", "k%20x=%41%e9%2B", {{"k x", "A\xe9+"}}},
    {"EncodedSeparators", "q=%26%3D", {{"q", "&="}}},
    {"KeyWithoutValue", "flag&x=1", {{"flag", ""}, {"x", "1"}}},
    {"EmptyValueAndKey", "x=&=v", {{"x", ""}, {"", "v"}}},
    {"EqualsInValue", "x=a=b", {{"x", "a=b"}}},
    {"EmptyPiecesSkipped", "&&x=1&&", {{"x", "1"}}},
    {"BrokenEscapesKept", "x=%zz%4&y=%", {{"x", "%zz%4"}, {"y", "%"}}},
};

// gtest accepts only letters, digits and underscores in these names and needs them unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Texts, FormFieldsTest, testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Utf8Case {
  const char* name;
  std::string text;
  std::size_t max_bytes;
  std::string stored;
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

class BoundedUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(BoundedUtf8Test, GivesValidTextWithinTheBound) {
  EXPECT_EQ(backend::BoundedUtf8(GetParam().text, GetParam().max_bytes), GetParam().stored);
}

// U+FFFD in UTF-8, three bytes long. It must be defined above kUtf8Cases, whose initializers read
// it.
const std::string kFffd = "\xEF\xBF\xBD";

// The bound counts bytes and never splits a character: "ab" plus a three-byte character needs 5,
// so a bound of 4 leaves "ab". A cut-off but valid beginning such as E2 82 gives one replacement,
// while in ED A0 80 no byte can continue the one before, giving three. The literal "b" stands
// apart because \xFE would otherwise absorb it as a hex digit.
const Utf8Case kUtf8Cases[] = {
    {"PlainTextKept", "get_city_data.php", 64, "get_city_data.php"},
    {"EveryLengthOfCharacterKept", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 64,
     "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"CutAtTheBound", "abcdef", 4, "abcd"},
    {"CutBeforeASplitCharacter", "ab\xE2\x82\xAC", 4, "ab"},
    {"StrayBytesReplacedEach",
     "a\xFF\xFE"
     "b",
     64, "a" + kFffd + kFffd + "b"},
    {"LoneContinuationByte", "a\x80", 64, "a" + kFffd},
    {"TruncatedCharacterIsOneReplacement", "a\xE2\x82", 64, "a" + kFffd},
    {"InterruptedCharacter", "\xE2\x82z", 64, kFffd + "z"},
    {"OverlongForm", "\xC0\xAF", 64, kFffd + kFffd},
    {"OverlongThreeByteForm", "\xE0\x80\xAF", 64, kFffd + kFffd + kFffd},
    {"Surrogate", "\xED\xA0\x80", 64, kFffd + kFffd + kFffd},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", 64, kFffd + kFffd + kFffd + kFffd},
    // A replacement is three bytes, so the bound is checked after it.
    {"ReplacementCountsAgainstTheBound", "ab\xFF", 4, "ab"},
    {"Empty", "", 64, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, BoundedUtf8Test, testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
