#include "ActionGameDescribers.h"

namespace trekvale {

void SliceLines(std::vector<std::string>& /*lines*/) {}

void AddSliceDescribers(TextView& /*view*/) {}

}  // namespace trekvale
