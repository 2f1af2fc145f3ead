#include "backend/Fault.h"

#include <utility>

namespace backend {
namespace {

Fault Answer(Fault::Kind kind, Reply reply) {
  Fault fault;
  fault.kind = kind;
  fault.reply = std::move(reply);
  return fault;
}

}  // namespace

Fault Fault::Delay(std::chrono::milliseconds wait, std::optional<Reply> reply) {
  Fault fault;
  fault.kind = Kind::Delay;
  fault.delay = wait;
  fault.reply = std::move(reply);
  return fault;
}

Fault Fault::Drop() {
  Fault fault;
  fault.kind = Kind::Drop;
  return fault;
}

Fault Fault::HttpError(int status) {
  return Answer(Kind::HttpError, Reply::Text("Internal Server Error", "text/plain", status));
}

Fault Fault::EmptyBody() { return Answer(Kind::EmptyBody, Reply{200, "", kJsonType}); }

Fault Fault::WhiteSpaceBody() {
  return Answer(Kind::WhiteSpaceBody, Reply{200, "  \n ", kJsonType});
}

Fault Fault::MalformedBody() {
  return Answer(Kind::MalformedBody, Reply{200, R"({"success": tr)", kJsonType});
}

Fault Fault::NullBody() { return Answer(Kind::NullBody, Reply{200, "null", kJsonType}); }

Fault Fault::HtmlPage() {
  return Answer(Kind::HtmlPage,
                Reply::Text("<!DOCTYPE html>\n<html><head><title>Maintenance</title></head>"
                            "<body><h1>Back soon</h1></body></html>\n",
                            "text/html"));
}

Fault Fault::ErrorObject(std::string message) {
  nlohmann::ordered_json body;
  body["error"] = std::move(message);
  return Answer(Kind::ErrorObject, Reply::Json(body));
}

Fault Fault::Body(std::string body, std::string content_type) {
  return Answer(Kind::Body, Reply{200, std::move(body), std::move(content_type)});
}

}  // namespace backend
