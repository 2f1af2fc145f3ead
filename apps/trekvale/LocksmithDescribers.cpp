#include "ActionGameDescribers.h"

namespace trekvale {

void LocksmithLines(std::vector<std::string>& /*lines*/) {}

void AddLocksmithDescribers(TextView& /*view*/) {}

}  // namespace trekvale
