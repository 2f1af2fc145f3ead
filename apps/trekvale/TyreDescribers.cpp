#include "ActionGameDescribers.h"

namespace trekvale {

void TyreLines(std::vector<std::string>& /*lines*/) {}

void AddTyreDescribers(TextView& /*view*/) {}

}  // namespace trekvale
