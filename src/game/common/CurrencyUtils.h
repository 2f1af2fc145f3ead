#pragma once
// Currency symbols by ISO 4217 code, taken from the platform's specific
// cultures on first use.
#include <map>
#include <string>

namespace game {

class CurrencyUtils {
 public:
  // Adds the currency of every specific culture, in the platform's order;
  // the first culture of a currency decides its symbol.
  static void GetCurrencyCultures();
  // The symbol of the code, or "" when the code is unknown.
  static std::string GetCurrencySymbol(const std::string& currencyCode);
  static const std::map<std::string, std::string>& currencySymbols();
};

}  // namespace game
