/*
 * Turns JSON values and plain strings into replies, and wraps a payload in the envelope.
 */
#include "backend/Reply.h"

#include <utility>

namespace backend {

Reply Reply::Json(const nlohmann::ordered_json& value, int status) {
  // dump throws a type_error when a string inside value is not valid UTF-8.
  return Reply{status, value.dump(), kJsonType};
}

Reply Reply::Text(std::string body, std::string content_type, int status) {
  return Reply{status, std::move(body), std::move(content_type)};
}

nlohmann::ordered_json Envelope(nlohmann::ordered_json data, bool success, int code) {
  nlohmann::ordered_json envelope;
  envelope["success"] = success;
  envelope["code"] = code;
  envelope["data"] = std::move(data);
  return envelope;
}

}  // namespace backend
