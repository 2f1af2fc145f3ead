/*
 * Holds a fixed table of culture formats and writes numbers with them. The table is built on first
 * use and then kept, so the pointers and references handed out by the lookups stay valid while the
 * program runs. FormatNumber expands a double to its exact decimal digits, rounds on that text,
 * and has Group insert the separators before the sign is added. It reads only the number fields of
 * a culture, not the currency ones.
 */
#include "platform/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Debug.h"

namespace platform {
namespace {

constexpr const char* kUnknownCulture = "Unknown culture, using the invariant culture: ";
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "\u221E";

// Every culture here writes money with its number separators.
Culture Row(const char* name, const char* group, const char* decimal, std::vector<int> sizes,
            const char* negative, const char* symbol, int pattern, int digits, const char* iso) {
  Culture c;
  c.name = name;
  c.numberGroupSeparator = group;
  c.numberDecimalSeparator = decimal;
  c.numberGroupSizes = std::move(sizes);
  c.negativeSign = negative;
  c.currencySymbol = symbol;
  c.currencyPositivePattern = pattern;
  c.currencyDecimalDigits = digits;
  c.currencyGroupSeparator = group;
  c.currencyDecimalSeparator = decimal;
  c.isoCurrencySymbol = iso;
  return c;
}

// Separators that are easy to mistake for others when written literally.
constexpr const char* kNbsp = "\u00A0";
constexpr const char* kNarrowNbsp = "\u202F";
constexpr const char* kMinus = "\u2212";

// Rows stand in name order, which All() promises. The two numbers before the ISO code are the
// currency pattern and the decimal digits, in that order: 3, 2 for de-DE puts the symbol after the
// number with two decimals, and 0, 0 for ja-JP puts it in front with none.
std::vector<Culture> BuildTable() {
  const std::vector<int> three{3};
  const std::vector<int> indian{3, 2};
  return {
      Row("ar-SA", "\u066C", "\u066B", three, "\u061C-", "\u0631.\u0633.\u200F", 3, 2, "SAR"),
      Row("cs-CZ", kNbsp, ",", three, "-", "K\u010D", 3, 2, "CZK"),
      Row("da-DK", ".", ",", three, "-", "kr.", 3, 2, "DKK"),
      Row("de-CH", "\u2019", ".", three, "-", "CHF", 2, 2, "CHF"),
      Row("de-DE", ".", ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("el-GR", ".", ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("en-AU", ",", ".", three, "-", "$", 0, 2, "AUD"),
      Row("en-CA", ",", ".", three, "-", "$", 0, 2, "CAD"),
      Row("en-GB", ",", ".", three, "-", "\u00A3", 0, 2, "GBP"),
      Row("en-IN", ",", ".", indian, "-", "\u20B9", 0, 2, "INR"),
      Row("en-US", ",", ".", three, "-", "$", 0, 2, "USD"),
      Row("es-ES", ".", ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("es-MX", ",", ".", three, "-", "$", 0, 2, "MXN"),
      Row("fi-FI", kNbsp, ",", three, kMinus, "\u20AC", 3, 2, "EUR"),
      Row("fr-CA", kNbsp, ",", three, "-", "$", 3, 2, "CAD"),
      Row("fr-CH", kNarrowNbsp, ",", three, "-", "CHF", 3, 2, "CHF"),
      Row("fr-FR", kNarrowNbsp, ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("he-IL", ",", ".", three, "\u200E-", "\u20AA", 3, 2, "ILS"),
      Row("hi-IN", ",", ".", indian, "-", "\u20B9", 0, 2, "INR"),
      Row("hu-HU", kNbsp, ",", three, "-", "Ft", 3, 2, "HUF"),
      Row("id-ID", ".", ",", three, "-", "Rp", 0, 2, "IDR"),
      Row("it-IT", ".", ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("ja-JP", ",", ".", three, "-", "\u00A5", 0, 0, "JPY"),
      Row("ko-KR", ",", ".", three, "-", "\u20A9", 0, 0, "KRW"),
      Row("nb-NO", kNbsp, ",", three, kMinus, "kr", 3, 2, "NOK"),
      Row("nl-NL", ".", ",", three, "-", "\u20AC", 2, 2, "EUR"),
      Row("pl-PL", kNbsp, ",", three, "-", "z\u0142", 3, 2, "PLN"),
      Row("pt-BR", ".", ",", three, "-", "R$", 2, 2, "BRL"),
      Row("pt-PT", kNbsp, ",", three, "-", "\u20AC", 3, 2, "EUR"),
      Row("ro-RO", ".", ",", three, "-", "RON", 3, 2, "RON"),
      Row("ru-RU", kNbsp, ",", three, "-", "\u20BD", 3, 2, "RUB"),
      Row("sv-SE", kNbsp, ",", three, kMinus, "kr", 3, 2, "SEK"),
      Row("th-TH", ",", ".", three, "-", "\u0E3F", 0, 2, "THB"),
      Row("tr-TR", ".", ",", three, "-", "\u20BA", 0, 2, "TRY"),
      Row("uk-UA", kNbsp, ",", three, "-", "\u20B4", 3, 2, "UAH"),
      Row("vi-VN", ".", ",", three, "-", "\u20AB", 3, 0, "VND"),
      Row("zh-CN", ",", ".", three, "-", "\u00A5", 0, 2, "CNY"),
      Row("zh-TW", ",", ".", three, "-", "$", 0, 2, "TWD"),
  };
}

// Folds ASCII letters only, whatever the locale: "EN-us" matches "en-US", but "en_US" does not.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// With sizes 3, 2 the digits 12345678 lose 678, then 45, then 23, and 1 is left, giving
// 1,23,45,678. An empty size list returns the digits unchanged.
std::string Group(std::string_view digits, const std::vector<int>& sizes, const std::string& sep) {
  // Cut groups off the right end; the last size repeats, 0 stops.
  std::vector<std::string_view> groups;
  size_t end = digits.size();
  size_t which = 0;
  while (which < sizes.size() && sizes[which] > 0) {
    size_t size = static_cast<size_t>(sizes[which]);
    // Equality stops too, or 123 would come out with a separator in front.
    if (end <= size) break;
    groups.push_back(digits.substr(end - size, size));
    end -= size;
    if (which + 1 < sizes.size()) ++which;
  }
  std::string out(digits.substr(0, end));
  // The groups were collected from the right, so they are joined in reverse.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    out += sep;
    out += *it;
  }
  return out;
}

}  // namespace

const std::vector<Culture>& Culture::All() {
  static const std::vector<Culture> table = BuildTable();
  return table;
}

const Culture& Culture::Invariant() {
  // Not part of All(), so Find never returns it. Get("") therefore reaches it through the
  // fallback, with the warning.
  static const Culture invariant = Row("", ",", ".", {3}, "-", "\u00A4", 0, 2, "XDR");
  return invariant;
}

const Culture* Culture::Find(std::string_view name) {
  for (const Culture& c : All())
    if (EqualsIgnoreCase(c.name, name)) return &c;
  return nullptr;
}

const Culture& Culture::Get(std::string_view name) {
  if (const Culture* c = Find(name)) return *c;
  engine::Debug::LogWarning(std::string(kUnknownCulture) + "'" + std::string(name) + "'");
  return Invariant();
}

std::string FormatNumber(double value, int decimals, const Culture& culture) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value))
    return value > 0 ? std::string(kInfinity) : culture.negativeSign + kInfinity;
  decimals = std::clamp(decimals, 0, 99);
  // Also true for -0.0; the check for zero at the end drops that sign. Rounding works on the
  // magnitude, which makes rounding up mean away from zero.
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  // Write every digit of the exact binary value, so that rounding below sees
  // the true remainder and nothing is rounded twice.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // A double has 53 significant bits, so its lowest bit is worth at least 2^(exponent - 53) and 53
  // - exponent fraction digits write it exactly; 1074 covers the smallest subnormal. For 2.675 the
  // exponent is 2, and 51 digits show 2.67499..., which gives 2.67 at two decimals. The lower
  // bound of decimals + 1 ensures there is a point and a dropped digit to look at.
  const int precision = std::clamp(53 - exponent, decimals + 1, 1074);
  // The largest double has 309 digits before the point, so 320 extra characters leave room for
  // them and the point.
  std::string buffer(static_cast<size_t>(precision) + 320, '\0');
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                               std::chars_format::fixed, precision);
  std::string_view exact(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
  const size_t point = exact.find('.');
  std::string digits(exact.substr(0, point));
  const std::string_view fraction = exact.substr(point + 1);
  digits += fraction.substr(0, static_cast<size_t>(decimals));

  // Half away from zero: the first dropped digit decides.
  if (fraction[static_cast<size_t>(decimals)] >= '5') {
    // Carries through trailing nines. For 999.5 with no decimals, 999 turns to 000 and a 1 goes in
    // front, giving 1000.
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }

  // Measured after rounding, because a carry may have added an integer digit: 999.5 now has four
  // and is grouped as 1,000 in en-US.
  const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
  std::string out = Group(std::string_view(digits).substr(0, integerLength),
                          culture.numberGroupSizes, culture.numberGroupSeparator);
  if (decimals > 0) {
    out += culture.numberDecimalSeparator;
    out += digits.substr(integerLength);
  }
  // Judged on the rounded digits: -0.004 at two decimals leaves 000 and is written 0.00 without a
  // sign.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? culture.negativeSign + out : out;
}

}  // namespace platform
