#include "backend/HttpReplies.h"

namespace backend {
namespace {
// A dropped reply announces this many bytes and sends none.
constexpr std::size_t kDroppedLength = 64;
}  // namespace

void Send(const Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  response.set_content(reply.body, reply.content_type);
}

void Drop(httplib::Response& response, const char* contentType) {
  response.status = 200;
  response.set_content_provider(kDroppedLength, contentType,
                                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

bool ReadBody(const httplib::Request& request, const httplib::ContentReader& content,
              std::string& body) {
  if (request.is_multipart_form_data()) {
    return content([](const httplib::MultipartFormData&) { return true; },
                   [](const char*, std::size_t) { return true; });
  }
  return content([&body](const char* data, std::size_t length) {
    body.append(data, length);
    return body.size() <= kMaxBodyBytes;
  });
}

}  // namespace backend
