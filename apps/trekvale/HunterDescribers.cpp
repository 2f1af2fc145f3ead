#include "ActionGameDescribers.h"

namespace trekvale {

void HunterLines(std::vector<std::string>& /*lines*/) {}

void AddHunterDescribers(TextView& /*view*/) {}

}  // namespace trekvale
