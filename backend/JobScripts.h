#pragma once
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"

namespace backend {

class JobScripts {
 public:
  using Handler = AccountScripts::Handler;
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);
};

}  // namespace backend
