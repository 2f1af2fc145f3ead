#pragma once
// Culture data: number formats by culture name, and the currency symbol and
// ISO code of each specific culture's region. A small built-in table stands in
// for the device's culture database.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Culture {
  std::string name;  // language-region, such as "de-DE"; empty for the invariant culture
  std::string numberGroupSeparator;
  std::string numberDecimalSeparator;
  // Digits per group from the decimal point leftwards; the last size repeats,
  // and a last size of 0 leaves the remaining digits ungrouped.
  std::vector<int> numberGroupSizes;
  std::string negativeSign;
  std::string currencySymbol;
  int currencyPositivePattern = 0;  // 0 "$n", 1 "n$", 2 "$ n", 3 "n $"
  int currencyDecimalDigits = 2;
  std::string currencyGroupSeparator;
  std::string currencyDecimalSeparator;
  std::string isoCurrencySymbol;  // of the culture's region, such as "EUR"

  // The specific culture of that name (case-insensitive), or null.
  static const Culture* Find(std::string_view name);
  // Find, falling back to the invariant culture with a warning.
  static const Culture& Get(std::string_view name);
  static const Culture& Invariant();
  // Every specific culture, in a fixed order (by name).
  static const std::vector<Culture>& All();
};

// The value in the standard "N" format with that many decimals: the
// culture's group separators, rounding half away from zero, and a leading
// negative sign. A value that rounds to zero is written without a sign.
std::string FormatNumber(double value, int decimals, const Culture& culture);

}  // namespace platform
