/*
 * Turns finished replies, deliberate broken transfers and request bodies into httplib calls.
 * ReadBody judges the declared length first, then counts bytes as they arrive, and sends failures
 * through Refuse, which also closes the connection.
 */
#include "backend/HttpReplies.h"

#include "backend/HttpServer.h"

namespace backend {
namespace {
// A dropped reply announces this many bytes and sends none.
constexpr std::size_t kDroppedLength = 64;

// Returns false so that ReadBody can set the refusal and report failure in one statement.
bool Refuse(int status, httplib::Response& response) {
  response.status = status;
  response.body.clear();
  CloseAfterReply(response);
  return false;
}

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
              std::string& body, httplib::Response& response) {
  const auto declared = DeclaredLength(request);
  // httplib would read a body without a length until the connection closes;
  // in a request that means there is none.
  if (!declared && !request.has_header("Transfer-Encoding")) return true;
  // A body of exactly 4 MiB passes; one byte more is refused.
  if (declared && *declared > kMaxBodyBytes) return Refuse(413, response);
  std::size_t received = 0;
  bool over = false;
  const auto count = [&](std::size_t length) {
    received += length;
    over = received > kMaxBodyBytes;
    return !over;
  };
  const bool whole = request.is_multipart_form_data()
                         ? content([](const httplib::MultipartFormData&) { return true; },
                                   [&](const char*, std::size_t length) { return count(length); })
                         : content([&](const char* data, std::size_t length) {
                             // Counting comes before appending, so the stored body never grows
                             // past the cap, even for chunked requests that declare no length.
                             if (!count(length)) return false;
                             body.append(data, length);
                             return true;
                           });
  if (whole) return true;
  // Drops the partial body. The flag tells a reader stopped by the cap (413) from one that failed
  // by itself (400).
  body.clear();
  return Refuse(over ? 413 : 400, response);
}

}  // namespace backend
