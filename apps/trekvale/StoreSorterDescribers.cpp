#include "ActionGameDescribers.h"

namespace trekvale {

void StoreSorterLines(std::vector<std::string>& /*lines*/) {}

void AddStoreSorterDescribers(TextView& /*view*/) {}

}  // namespace trekvale
