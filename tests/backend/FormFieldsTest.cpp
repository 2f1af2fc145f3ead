// Decoding of urlencoded form bodies and query strings.
#include <gtest/gtest.h>

#include <string>

#include "backend/FormFields.h"

namespace {

struct FormCase {
  const char* name;
  const char* text;
  backend::Fields fields;
};

class FormFieldsTest : public testing::TestWithParam<FormCase> {};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

TEST_P(FormFieldsTest, Decodes) {
  EXPECT_EQ(backend::ParseUrlEncoded(GetParam().text), GetParam().fields);
}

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

INSTANTIATE_TEST_SUITE_P(Texts, FormFieldsTest, testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
