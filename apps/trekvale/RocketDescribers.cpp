#include "ActionGameDescribers.h"

namespace trekvale {

void RocketLines(std::vector<std::string>& /*lines*/) {}

void AddRocketDescribers(TextView& /*view*/) {}

}  // namespace trekvale
