/*
 * Keeps one process-wide table from currency code to symbol, filled from the platform's cultures
 * by the first lookup.
 */
#include "game/common/CurrencyUtils.h"

#include "platform/Culture.h"

namespace game {
namespace {

std::map<std::string, std::string>& Table() {
  static std::map<std::string, std::string> table;
  return table;
}

// The table fills once, the first time anything here is used.
std::map<std::string, std::string>& BuiltTable() {
  // The initialiser of a function-local static runs once, even with several threads.
  // GetCurrencyCultures must therefore fill Table() directly: calling BuiltTable() there would
  // re-enter this initialisation.
  static const bool built = (CurrencyUtils::GetCurrencyCultures(), true);
  (void)built;
  return Table();
}

}  // namespace

void CurrencyUtils::GetCurrencyCultures() {
  auto& table = Table();
  for (const platform::Culture& c : platform::Culture::All())
    table.try_emplace(c.isoCurrencySymbol, c.currencySymbol);
}

std::string CurrencyUtils::GetCurrencySymbol(const std::string& currencyCode) {
  const auto& table = BuiltTable();
  auto it = table.find(currencyCode);
  return it == table.end() ? std::string() : it->second;
}

const std::map<std::string, std::string>& CurrencyUtils::currencySymbols() { return BuiltTable(); }

}  // namespace game
