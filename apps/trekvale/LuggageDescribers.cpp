#include "ActionGameDescribers.h"

namespace trekvale {

void LuggageLines(std::vector<std::string>& /*lines*/) {}

void AddLuggageDescribers(TextView& /*view*/) {}

}  // namespace trekvale
