#pragma once
// Web requests over libcurl's multi interface, pumped once per frame on the
// main thread: no threads, completion is seen by the frame that pumps it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class WebClient;

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, Aborted };

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  // A form POST: application/x-www-form-urlencoded, UTF-8, fields in order.
  static std::shared_ptr<WebRequest> Post(std::string url, Form form);
  static std::shared_ptr<WebRequest> Get(std::string url);
  ~WebRequest() override;

  // Hands the request to the current world's client; returns itself so a
  // routine can co_await it.
  std::shared_ptr<WebRequest> SendWebRequest();
  // Seconds before the transfer fails as a transport error; 0 waits forever.
  void set_timeout(double seconds) { timeout_ = seconds; }
  double timeout() const { return timeout_; }
  // The largest reply body taken. A longer one (by its Content-Length or by
  // what has arrived) stops the transfer as a transport error, and nothing
  // of its body is kept: memory stays bounded whatever a server sends.
  static constexpr size_t kDefaultMaxBytes = size_t{8} << 20;
  void set_maxBytes(size_t bytes) { maxBytes_ = bytes; }
  size_t maxBytes() const { return maxBytes_; }
  void SetRequestHeader(std::string name, std::string value);
  // Called once on the main thread when the request is done.
  void OnComplete(std::function<void(WebRequest&)> fn) { onComplete_ = std::move(fn); }
  void Abort();

  bool isDone() const override { return result_ != WebResult::InProgress; }
  float progress() const override;
  WebResult result() const { return result_; }
  // The transport's error text; HTTP error statuses are errors too
  // ("HTTP/1.1 500 Internal Server Error"). Empty on success.
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  const std::string& text() const { return body_; }
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  const Form& form() const { return form_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  bool sent() const { return sent_; }

  // Used by WebClient.
  struct Transfer;
  Transfer* transfer() const { return transfer_.get(); }

 private:
  friend class WebClient;
  WebRequest(std::string method, std::string url, Form form);
  void Complete(WebResult r, long code, std::string error);

  std::string method_;
  std::string url_;
  Form form_;
  std::vector<std::pair<std::string, std::string>> headers_;
  double timeout_ = 0;
  size_t maxBytes_ = kDefaultMaxBytes;
  std::function<void(WebRequest&)> onComplete_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
  bool sent_ = false;
  WebClient* client_ = nullptr;
  std::unique_ptr<Transfer> transfer_;
};

class WebClient {
 public:
  WebClient();
  ~WebClient();  // aborts what is still in flight
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  void Send(const std::shared_ptr<WebRequest>& r);
  // Moves transfers on without blocking and completes the finished ones.
  void Pump();
  // Blocks up to the given milliseconds for socket activity (the program's
  // idle wait, and the tests' wait for loopback replies).
  void Wait(int timeoutMs);
  // Blocks up to the given milliseconds until a transfer in flight has
  // finished (the next Pump tells it); true when one has.
  bool WaitForFinished(int timeoutMs);
  size_t inFlight() const;
  void Cancel(WebRequest& r);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
