#pragma once
// What a script answers: status, body and content type.
#include <nlohmann/json.hpp>
#include <string>

namespace backend {

inline constexpr const char* kJsonType = "application/json";

struct Reply {
  int status = 200;
  std::string body;
  std::string content_type = kJsonType;

  static Reply Json(const nlohmann::ordered_json& value, int status = 200);
  static Reply Text(std::string body, std::string content_type = "text/plain", int status = 200);
};

// The game's reply envelope: {"success": ..., "code": ..., "data": ...}.
nlohmann::ordered_json Envelope(nlohmann::ordered_json data = nlohmann::ordered_json::object(),
                                bool success = true, int code = 0);

}  // namespace backend
