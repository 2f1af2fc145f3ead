#pragma once
// A bare TCP connection to the backend for the cases a real HTTP client will
// not produce: broken framing, bodies that stop short, clients that stall or
// send a byte at a time.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Signature.h"

namespace raw_socket {

struct HttpReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// Nothing waits longer than this for the server, so a fault cannot hang a test.
constexpr auto kPatience = std::chrono::seconds(20);

class Connection {
 public:
  explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ =
        fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~Connection() {
    if (fd_ >= 0) close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // No more bytes from this side; the server reads the end.
  void FinishSending() { shutdown(fd_, SHUT_WR); }

  // One reply: its head, then as many body bytes as it announces (none for
  // a reply to HEAD). Empty when the connection ends or nothing comes first.
  std::optional<HttpReply> ReadReply(bool has_body = true) {
    std::size_t end = 0;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive(Deadline())) return std::nullopt;
    }
    HttpReply reply;
    const std::string head = buffer_.substr(0, end + 2);
    buffer_.erase(0, end + 4);
    const auto line_end = head.find("\r\n");
    const std::string status_line = head.substr(0, line_end);
    if (status_line.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
    reply.status = std::atoi(status_line.c_str() + 9);
    for (std::size_t at = line_end + 2; at < head.size();) {
      const auto next = head.find("\r\n", at);
      const std::string line = head.substr(at, next - at);
      at = next + 2;
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const auto value_start = line.find_first_not_of(' ', colon + 1);
      reply.headers[name] = value_start == std::string::npos ? "" : line.substr(value_start);
    }
    const std::string announced = has_body ? reply.Header("content-length") : "0";
    const auto length = static_cast<std::size_t>(std::strtoull(announced.c_str(), nullptr, 10));
    const auto deadline = Deadline();
    while (buffer_.size() < length) {
      if (!Receive(deadline)) return std::nullopt;
    }
    reply.body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return reply;
  }

  // Whether the server ends the connection; bytes it sends first are dropped.
  bool ClosedByServer() {
    const auto deadline = Deadline();
    while (Receive(deadline)) buffer_.clear();
    return ended_;
  }

  // Still connected at this moment: the server has not ended it.
  bool Open() {
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, 0) <= 0) return !ended_;
    char byte;
    const ssize_t n = recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n > 0;
  }

 private:
  static std::chrono::steady_clock::time_point Deadline() {
    return std::chrono::steady_clock::now() + kPatience;
  }

  // Appends what arrives; false at the end of the connection, on an error
  // or at the deadline.
  bool Receive(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd entry{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  int fd_;
  bool connected_ = false;
  bool ended_ = false;
  std::string buffer_;
};

// A signed call of a script that needs no user, as raw request text: the
// script answers 200 when the framing lets its body through whole.
inline std::string SignedTarget(const std::string& script, const backend::Fields& fields) {
  return "/api/" + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey);
}

}  // namespace raw_socket
