#include "ActionGameDescribers.h"

namespace trekvale {

void RememberLines(std::vector<std::string>& /*lines*/) {}

void AddRememberDescribers(TextView& /*view*/) {}

}  // namespace trekvale
