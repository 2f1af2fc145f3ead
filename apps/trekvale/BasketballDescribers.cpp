#include "ActionGameDescribers.h"

namespace trekvale {

void BasketballLines(std::vector<std::string>& /*lines*/) {}

void AddBasketballDescribers(TextView& /*view*/) {}

}  // namespace trekvale
