#include "backend/CityScripts.h"

namespace backend {

std::vector<std::pair<std::string, CityScripts::Handler>> CityScripts::Handlers(Database&,
                                                                                AccountScripts&) {
  return {};
}

}  // namespace backend
