#pragma once
// httplib's server with connection handling that holds under load: a worker
// per connection from a pool that grows with the load, total deadlines for a
// request's head and body (httplib only times out each read on its own, so
// a client sending a byte now and then would keep its worker for ever), a
// bounded keep-alive wait, a larger listen backlog and the framing checks of
// HTTP/1.1. Routes are set up as on any httplib::Server.
#include <httplib.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "backend/HttpLimits.h"

namespace backend {

class HttpServer : public httplib::Server {
 public:
  explicit HttpServer(HttpLimits limits);

  // Paths matching pattern answer only POST: any other method gets 405 with
  // "Allow: POST". Every other path serves only GET and HEAD, so no request
  // body is read anywhere but on these routes.
  void PostOnly(const std::string& pattern);

  // Raises the listen backlog of the bound socket to the limit's; httplib
  // listens with a fixed backlog of 5. Call after binding.
  bool RaiseBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;
  HandlerResponse CheckRequest(const httplib::Request& request, httplib::Response& response) const;

  HttpLimits limits_;
  std::vector<std::regex> post_only_;
};

// The request's Content-Length, when it has one. A malformed or conflicting
// one never reaches a route: the server answers 400 first. A value past the
// range of the type reads as the largest one.
std::optional<std::uint64_t> DeclaredLength(const httplib::Request& request);

// The connection closes once this reply is written: the rest of the request
// cannot be read as the next one (a body cut short, or left unread).
void CloseAfterReply(httplib::Response& response);

}  // namespace backend
