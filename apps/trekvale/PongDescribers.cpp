#include "ActionGameDescribers.h"

namespace trekvale {

void PongLines(std::vector<std::string>& /*lines*/) {}

void AddPongDescribers(TextView& /*view*/) {}

}  // namespace trekvale
