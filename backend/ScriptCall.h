#pragma once
// One call of a backend script as it arrived: what a handler reads and what
// the server records for tests.
#include <optional>
#include <string>
#include <string_view>

#include "backend/FormFields.h"

namespace backend {

struct ScriptCall {
  std::string script;        // "get_city_data.php"
  Fields fields;             // form body, in the order sent
  Fields query;              // query string (the client's "auth" travels here)
  Fields headers;            // header names as received
  std::string address = {};  // the caller's IP address, for the limits of calls without a session

  std::optional<std::string> Field(std::string_view key) const;
  std::optional<std::string> QueryField(std::string_view key) const;
  // Header names compare without case, as HTTP wants.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace backend
