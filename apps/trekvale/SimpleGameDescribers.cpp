#include "ActionGameDescribers.h"

namespace trekvale {

void SimpleGameLines(std::vector<std::string>& /*lines*/) {}

void AddSimpleGameDescribers(TextView& /*view*/) {}

}  // namespace trekvale
