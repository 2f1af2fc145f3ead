#include "ActionGameDescribers.h"

namespace trekvale {

void MilkshakeLines(std::vector<std::string>& /*lines*/) {}

void AddMilkshakeDescribers(TextView& /*view*/) {}

}  // namespace trekvale
