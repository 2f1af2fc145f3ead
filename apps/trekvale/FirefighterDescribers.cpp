#include "ActionGameDescribers.h"

namespace trekvale {

void FirefighterLines(std::vector<std::string>& /*lines*/) {}

void AddFirefighterDescribers(TextView& /*view*/) {}

}  // namespace trekvale
