#pragma once
// Writing replies and reading bodies, shared by the backend's routes.
#include <string>

#include <httplib.h>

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
// False when the body is over the cap. Multipart bodies are read and dropped:
// no route takes them, and the connection stays usable.
bool ReadBody(const httplib::Request& request, const httplib::ContentReader& content,
              std::string& body);

}  // namespace backend
