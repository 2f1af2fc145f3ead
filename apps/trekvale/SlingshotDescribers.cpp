#include "ActionGameDescribers.h"

namespace trekvale {

void SlingshotLines(std::vector<std::string>& /*lines*/) {}

void AddSlingshotDescribers(TextView& /*view*/) {}

}  // namespace trekvale
