#pragma once
// How long and how much one connection may hold the server. Every open
// connection holds a worker thread, so a slow or silent client is cut off
// after these bounds instead of keeping its worker for as long as it likes.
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
  // Connections served at once; each has its own worker, started when
  // needed. More wait in the queue for a worker to come free.
  std::size_t workers = 256;
  // Connections the kernel completes and queues before they are accepted.
  int backlog = 256;
};

}  // namespace backend
