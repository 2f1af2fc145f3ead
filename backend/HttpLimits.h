#pragma once
// How long and how much one connection may hold the server. A slow or
// silent client is cut off after these bounds instead of keeping its
// connection, and the input held for it, for as long as it likes.
#include <chrono>
#include <cstddef>

namespace backend {

struct HttpLimits {
  // A kept-alive connection waits this long for the first byte of its next
  // request (a new connection for its first) before it is closed.
  std::chrono::milliseconds idle{2000};
  // From that first byte, the request line and headers must all arrive
  // within this time, and the body within `body` after them. These are
  // deadlines for the whole head and the whole body, not per read.
  std::chrono::milliseconds head{3000};
  std::chrono::milliseconds body{10000};
  // Each write of a reply must make progress within this time.
  std::chrono::milliseconds write{5000};
  // Workers that serve requests once they have arrived; 0 is one per core
  // the process may run on (at least 4).
  std::size_t threads = 0;
  // Requests whose bodies are read as they come (chunked, behind an interim
  // reply, or large) each wait on their client with a thread of their own,
  // started when needed; this many at once, more wait for one to come free.
  std::size_t workers = 256;
  // Connections the kernel completes and queues before they are accepted.
  int backlog = 256;
};

}  // namespace backend
