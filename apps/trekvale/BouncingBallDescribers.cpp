#include "ActionGameDescribers.h"

namespace trekvale {

void BouncingBallLines(std::vector<std::string>& /*lines*/) {}

void AddBouncingBallDescribers(TextView& /*view*/) {}

}  // namespace trekvale
