#pragma once
// Writing replies and reading bodies, shared by the backend's routes.
#include <httplib.h>

#include <string>

#include "backend/Reply.h"

namespace backend {

// Bodies are read through a content reader, which skips httplib's 8 KB limit
// on form bodies (a large user-data record must still arrive); this cap
// replaces it.
inline constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

void Send(const Reply& reply, httplib::Response& response);
// Headers promise a body, then the provider fails: httplib closes the
// connection and the client sees a truncated transfer.
void Drop(httplib::Response& response, const char* contentType = kJsonType);
// Reads the whole body into `body`. False when it cannot be had, with the
// refusal set on response: 413 for a body over the cap (refused unread when
// its length says so), 400 for one that ends or stalls before its length.
// The connection then closes after the reply. A request without a length or
// chunked framing has no body. Multipart bodies are read and dropped: no
// route takes them.
bool ReadBody(const httplib::Request& request, const httplib::ContentReader& content,
              std::string& body, httplib::Response& response);

}  // namespace backend
