#include "ActionGameDescribers.h"

namespace trekvale {

void SoccerLines(std::vector<std::string>& /*lines*/) {}

void AddSoccerDescribers(TextView& /*view*/) {}

}  // namespace trekvale
