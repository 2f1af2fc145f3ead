// How deep a reply may nest: arrays and objects count, brackets inside
// strings (escaped quotes and backslashes included) do not.
#include <gtest/gtest.h>

#include <string>

#include "game/common/JsonReader.h"

using namespace game;

namespace {

// depth arrays, or objects with the key "k", around the innermost value.
std::string Arrays(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string Objects(int depth, const std::string& inner = "1") {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"k":)";
    close += '}';
  }
  return open + inner + close;
}

// Objects and arrays taking turns, an object outside.
std::string Mixed(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += i % 2 ? "[" : R"({"k":)";
    close.insert(close.begin(), i % 2 ? ']' : '}');
  }
  return open + "1" + close;
}

// The text is made when its case runs: every test process lists the cases,
// and the 8 MiB one copied at each start cost more than the case itself.
struct DepthCase {
  const char* name;
  std::string (*text)();
  bool readable;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, NestingPastTheLimitIsNoReply) {
  const DepthCase& c = GetParam();
  const std::string text = c.text();
  const bool object = text.front() == '{';
  EXPECT_EQ(JsonReader::Parse(text).has_value(), c.readable);
  EXPECT_EQ(JsonReader::ParseObject(text).has_value(), c.readable && object);
  EXPECT_EQ(JsonReader::ParseOrderedObject(text).has_value(), c.readable && object);
}

constexpr int kMax = JsonReader::kMaxDepth;

INSTANTIATE_TEST_SUITE_P(
    Depths, JsonDepthTest,
    ::testing::Values(DepthCase{"ArraysAtTheLimit", [] { return Arrays(kMax); }, true},
                      DepthCase{"ArraysOnePast", [] { return Arrays(kMax + 1); }, false},
                      DepthCase{"ObjectsAtTheLimit", [] { return Objects(kMax); }, true},
                      DepthCase{"ObjectsOnePast", [] { return Objects(kMax + 1); }, false},
                      DepthCase{"MixedAtTheLimit", [] { return Mixed(kMax); }, true},
                      DepthCase{"MixedOnePast", [] { return Mixed(kMax + 1); }, false},
                      DepthCase{"OpenBracketsInAString",
                                [] { return Objects(kMax, '"' + std::string(1000, '[') + '"'); },
                                true},
                      DepthCase{"BracketsAfterAnEscapedQuote",
                                [] { return Arrays(kMax, R"("say \"[{[{\" twice")"); }, true},
                      // The string ends after an escaped backslash; what follows counts.
                      DepthCase{"BracketsAfterAnEscapedBackslash",
                                [] { return Arrays(kMax, R"("dir\\", [2])"); }, false},
                      DepthCase{"ClosingBracketsInAStringBeforeTheNesting",
                                [] { return "[\"]]]]\", " + Arrays(kMax) + "]"; }, false},
                      DepthCase{"ClosingBracketsOnlyInAString",
                                [] { return "[\"]]]]\", " + Arrays(kMax - 1) + "]"; }, true},
                      // What a broken server streamed: 8 MiB of "[".
                      DepthCase{"AStreamOfOpenBrackets",
                                [] { return std::string(size_t{8} << 20, '['); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonDepth, TheDeepestReadableValueIsReadWhole) {
  auto j = JsonReader::Parse(Arrays(kMax, R"("dir\\ [")"));
  ASSERT_TRUE(j);
  const Json* v = &*j;
  for (int i = 0; i < kMax; ++i) {
    ASSERT_TRUE(v->is_array() && v->size() == 1u) << "level " << i;
    v = &(*v)[0];
  }
  EXPECT_EQ(v->get<std::string>(), "dir\\ [");
}

}  // namespace
