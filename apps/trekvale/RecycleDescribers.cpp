#include "ActionGameDescribers.h"

namespace trekvale {

void RecycleLines(std::vector<std::string>& /*lines*/) {}

void AddRecycleDescribers(TextView& /*view*/) {}

}  // namespace trekvale
