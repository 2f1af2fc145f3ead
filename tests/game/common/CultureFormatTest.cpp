/*
 * Checks how numbers and money are written for a culture, from the game's MathUtils and
 * CurrencyUtils down to the platform's culture table and its FormatNumber. Most tests name the
 * culture themselves and need no game world. DeviceCultureTest builds one, because formats without
 * a name take the culture from the world's device. The expected texts fix grouping, sign, rounding
 * and the place of the currency symbol, so a change to a table entry shows up here as a changed
 * string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "WorldTest.h"
#include "game/common/CurrencyUtils.h"
#include "game/common/MathUtils.h"
#include "platform/Culture.h"

namespace {

using game::CurrencyUtils;
using game::MathUtils;
using platform::Culture;

// Separators that look like plain spaces.
#define NBSP "\u00A0"
// Macros and not constants, because the compiler joins only neighbouring string literals: "1"
// NNBSP "234" becomes one text. French groups use this narrow space, Swedish and Russian ones the
// wider NBSP.
#define NNBSP "\u202F"

// Each row checks one whole number and one amount of money, which need not be the same value.
TEST(CultureFormatTest, WholeNumbersAndMoneyPerCulture) {
  struct Case {
    const char* culture;
    // A float holds whole numbers exactly up to 2^24 = 16,777,216. The largest value here,
    // 12,345,678, lies below that, so no digit is lost before formatting.
    float value;
    const char* n0;
    double money;
    const char* currency;
  };
  // Indian groups are three digits at the end and two before that, so 1234567 gives 12,34,567. Yen
  // and won have no decimals: 1234.5 becomes 1,235 and 1234.4 becomes 1,234. Swedish writes its
  // minus as U+2212, not as a hyphen.
  const Case cases[] = {
      {"en-US", 1234567, "1,234,567", 1234.567, "$1,234.57"},
      {"en-US", -1234567, "-1,234,567", 0.5, "$0.50"},
      {"en-GB", 999, "999", 1000, "\u00A31,000.00"},
      {"de-DE", 1234567, "1.234.567", 1234.567, "1.234,57 \u20AC"},
      {"de-DE", -1234, "-1.234", 0, "0,00 \u20AC"},
      {"fr-FR", 1234567, "1" NNBSP "234" NNBSP "567", 1234.567, "1" NNBSP "234,57 \u20AC"},
      {"es-ES", 1234, "1.234", 1234.567, "1.234,57 \u20AC"},
      {"nl-NL", 1234, "1.234", 1234.567, "\u20AC 1.234,57"},
      {"pt-BR", 1234567, "1.234.567", 1234.567, "R$ 1.234,57"},
      {"sv-SE", 1234567, "1" NBSP "234" NBSP "567", 1234.567, "1" NBSP "234,57 kr"},
      {"sv-SE", -1234, "\u22121" NBSP "234", 25, "25,00 kr"},
      {"ru-RU", 1000, "1" NBSP "000", 99.99, "99,99 \u20BD"},
      {"de-CH", 1234567, "1\u2019234\u2019567", 1234.567, "CHF 1\u2019234.57"},
      {"ja-JP", 1234567, "1,234,567", 1234.5, "\u00A51,235"},
      {"ko-KR", -1000, "-1,000", 1234.4, "\u20A91,234"},
      {"hi-IN", 1234567, "12,34,567", 1234567, "\u20B912,34,567.00"},
      {"en-IN", 12345678, "1,23,45,678", 123456, "\u20B91,23,456.00"},
      {"en-IN", -123456, "-1,23,456", 999, "\u20B9999.00"},
      {"tr-TR", 1234, "1.234", 1234.567, "\u20BA1.234,57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    EXPECT_EQ(MathUtils::GetNumberInCultureFormat(c.value, c.culture), c.n0) << c.value;
    EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(c.money, c.culture, ""), c.currency)
        << c.money;
  }
}

// Rounding goes by the value the double really holds. 0.125 is held exactly, a true half, and
// gives 0.13, while 1.005 is held slightly below the half and gives 1.00.
TEST(CultureFormatTest, RoundingIsHalfAwayFromZeroOnTheExactValue) {
  const Culture& us = *Culture::Find("en-US");
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // A result that rounds to zero loses its sign, so -0.4 gives "0". 1e21 is beyond any 64-bit
  // integer and must still come out with all its digits.
  const Case cases[] = {
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {999.5, 0, "1,000"},
      {-0.4, 0, "0"},
      {-0.0, 0, "0"},
      {0.125, 2, "0.13"},
      {1.005, 2, "1.00"},  // stored as 1.00499999999999989...
      {1234.5678, 3, "1,234.568"},
      {0, 2, "0.00"},
      {-1234567.891, 1, "-1,234,567.9"},
      {1e21, 0, "1,000,000,000,000,000,000,000"},
      {5e-324, 2, "0.00"},
      {std::nan(""), 0, "NaN"},
      {-std::numeric_limits<double>::infinity(), 0, "-\u221E"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::FormatNumber(c.value, c.decimals, us), c.text) << c.value;
}

TEST(CultureFormatTest, WholeNumbersAreTakenInSinglePrecision) {
  // 16777217 is 2^24 + 1, which a float cannot hold. It lies midway between two floats and goes to
  // the even one, 16777216.
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(int64_t{16777217}, "en-US"), "16,777,216");
  // Floats of this size are 8 apart, and the nearest to 123456789 is 123456792. The last digits
  // differ because of that, not because of the culture.
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(123456789, "de-DE"), "123.456.792");
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(int64_t{-1000}, "en-US"), "-1,000");
}

TEST(CultureFormatTest, CultureNamesAreFoundIgnoringCase) {
  ASSERT_NE(Culture::Find("DE-de"), nullptr);
  // The entry found carries the table's own spelling, not that of the caller.
  EXPECT_EQ(Culture::Find("DE-de")->name, "de-DE");
  // A language without a region matches no entry; there is no search by prefix.
  EXPECT_EQ(Culture::Find("de"), nullptr);
  EXPECT_EQ(Culture::Find(""), nullptr);
  EXPECT_EQ(Culture::Find("xx-XX"), nullptr);
}

TEST(CultureFormatTest, TableHoldsTheSpecificCulturesTheGameNeeds) {
  const char* names[] = {"en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "it-IT", "pt-BR", "pt-PT",
                         "nl-NL", "ru-RU", "pl-PL", "tr-TR", "sv-SE", "da-DK", "nb-NO", "fi-FI",
                         "cs-CZ", "hu-HU", "ro-RO", "el-GR", "ja-JP", "zh-CN", "ko-KR", "ar-SA",
                         "he-IL", "hi-IN", "de-CH", "fr-CH", "en-IN"};
  for (const char* name : names) EXPECT_NE(Culture::Find(name), nullptr) << name;
  // The set catches a name that is listed twice; insert() reports false for the second one.
  std::set<std::string> seen;
  for (const Culture& c : Culture::All()) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(seen.insert(c.name).second) << "listed twice";
    EXPECT_GE(c.currencyPositivePattern, 0);
    EXPECT_LE(c.currencyPositivePattern, 3);
    EXPECT_EQ(c.isoCurrencySymbol.size(), 3u);
    // Grouping takes its sizes from this list, so each culture needs at least one.
    EXPECT_FALSE(c.numberGroupSizes.empty());
    EXPECT_FALSE(c.currencySymbol.empty());
  }
}

// Codes are matched with their case, so "usd" finds nothing. An unknown code gives an empty symbol
// and not the code itself; "CHF" comes back as "CHF" because that is its symbol.
TEST(CurrencyUtilsTest, SymbolsByIsoCode) {
  struct Case {
    const char* code;
    const char* symbol;
  };
  const Case cases[] = {
      {"USD", "$"},   {"EUR", "\u20AC"}, {"GBP", "\u00A3"}, {"JPY", "\u00A5"},
      {"CHF", "CHF"}, {"INR", "\u20B9"}, {"SEK", "kr"},     {"BRL", "R$"},
      {"XYZ", ""},    {"usd", ""},       {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CurrencyUtils::GetCurrencySymbol(c.code), c.symbol) << c.code;
  // Calling the builder again changes nothing.
  size_t count = CurrencyUtils::currencySymbols().size();
  // The count was taken before this call, so entries added a second time would show.
  CurrencyUtils::GetCurrencyCultures();
  EXPECT_EQ(CurrencyUtils::currencySymbols().size(), count);
}

TEST(CultureFormatTest, MoneyInAnotherCurrencyKeepsTheCulturesLayout) {
  // Only the symbol is exchanged. Decimal comma, two decimals and the symbol's place behind the
  // number are still German.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(5, "de-DE", "USD"), "5,00 $");
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(5, "en-US", "EUR"), "\u20AC5.00");
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(5, "pt-BR", "GBP"), "\u00A3 5,00");
  // The culture's digits stay, even for a currency that has none.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(1500, "en-US", "JPY"), "\u00A51,500.00");
  // An unknown currency leaves the symbol out, and the number is written without it.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(5, "en-US", "XYZ"), "5.00");
  // No negative pattern exists: the sign goes in front.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(-5, "en-US", ""), "-$5.00");
  // The sign goes before the whole text even where the symbol stands at the end.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(-5, "de-DE", ""), "-5,00 \u20AC");
  // Rounded to two decimals the amount is zero, so no minus is written.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(-0.001, "en-US", ""), "$0.00");
}

// Gives these tests a world, whose device holds the culture name they change.
class DeviceCultureTest : public testing_support::WorldTest {};

TEST_F(DeviceCultureTest, FormatsWithoutANameUseTheDevicesCulture) {
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(1234567.0f), "1,234,567");  // en-US by default
  // Changing the name is enough for the next call to follow it, so the culture must not be kept
  // from an earlier call.
  world().device().cultureName = "de-DE";
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(1234567.0f), "1.234.567");
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(int64_t{-1234}), "-1.234");
  world().device().cultureName = "fr-FR";
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(12.5, ""), "12,50 \u20AC");
  // With two arguments the second is the currency and not the culture: the layout stays French and
  // only the symbol is the dollar's.
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(12.5, "USD"), "12,50 $");
}

TEST_F(DeviceCultureTest, UnknownCultureFallsBackToInvariantWithAWarning) {
  // An unknown name still gives usable text with commas between the groups. The warning names the
  // culture, so the cause can be found in the log.
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(1234567.0f, "CULTURE"), "1,234,567");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "CULTURE"));
  EXPECT_EQ(MathUtils::GetNumberInCurrencyCultureFormat(1234.5, "", ""), "\u00A41,234.50");
  // The same fallback holds when the unknown name comes from the device and not from the caller.
  world().device().cultureName = "tlh-KX";
  EXPECT_EQ(MathUtils::GetNumberInCultureFormat(-42.0f), "-42");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "tlh-KX"));
}

}  // namespace
