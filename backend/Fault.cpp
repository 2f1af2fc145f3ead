/*
 * Builds the broken answers a test can order and hands them out per script. The factories set a
 * Fault's kind together with the reply that goes with it; Drop carries none, and Delay only the
 * one it is given. FaultQueue keeps a first-in, first-out line for each script name, and one mutex
 * guards Inject, Clear and Take, so threads can share the queue.
 */
#include "backend/Fault.h"

#include <stdexcept>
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

// A fault without a count stays at the front until Clear, so those injected behind it for the same
// script are not reached. Counts below 1 must be refused here, because Take's countdown would step
// past zero and go on.
void FaultQueue::Inject(const std::string& script, Fault fault, std::optional<int> times) {
  if (times && *times <= 0) throw std::invalid_argument("a fault needs at least one call");
  std::lock_guard lock(mutex_);
  faults_[script].push_back({std::move(fault), times});
}

void FaultQueue::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultQueue::Take(const std::string& script) {
  std::lock_guard lock(mutex_);
  const auto it = faults_.find(script);
  if (it == faults_.end() || it->second.empty()) return std::nullopt;
  auto& pending = it->second.front();
  // Copied, because pop_front destroys the entry. With a count of 2, the first call leaves 1 and
  // the second reaches 0 and removes it.
  Fault fault = pending.fault;
  if (pending.remaining && --*pending.remaining == 0) it->second.pop_front();
  return fault;
}

}  // namespace backend
