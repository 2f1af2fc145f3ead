#include "ActionGameDescribers.h"

namespace trekvale {

void PipeRunnerLines(std::vector<std::string>& /*lines*/) {}

void AddPipeRunnerDescribers(TextView& /*view*/) {}

}  // namespace trekvale
