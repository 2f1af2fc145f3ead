#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {
namespace {

const char* ReasonPhrase(long code) {
  switch (code) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 422:
      return "Unprocessable Entity";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Unknown Error";
  }
}

// Percent-encodes as curl_easy_escape does (all but A-Z a-z 0-9 - . _ ~),
// straight into the body: one allocation per field adds up on every request.
void AppendEscaped(const std::string& s, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string TooLargeText(size_t limit) { return "reply over " + std::to_string(limit) + " bytes"; }

// Easy handles of finished transfers, kept for the next ones: making and
// freeing one per request costs more than the request's own work here.
class HandlePool {
 public:
  static constexpr size_t kKept = 8;
  ~HandlePool() {
    for (CURL* e : spare_) curl_easy_cleanup(e);
  }
  CURL* Take() {
    if (spare_.empty()) return curl_easy_init();
    CURL* e = spare_.back();
    spare_.pop_back();
    curl_easy_reset(e);
    return e;
  }
  void Give(CURL* e) {
    if (spare_.size() < kKept) {
      spare_.push_back(e);
    } else {
      curl_easy_cleanup(e);
    }
  }

 private:
  std::vector<CURL*> spare_;
};

}  // namespace

// The libcurl side of one request while it is in flight. Freeing it always
// takes the easy handle out of its multi first, so no path leaves a dangling
// handle there.
struct WebRequest::Transfer {
  WebRequest* request = nullptr;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;          // set while the handle is added
  std::weak_ptr<HandlePool> pool;  // where the handle goes back; gone with its client
  curl_slist* headers = nullptr;
  std::string postBody;  // curl reads it in place while the transfer runs
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;  // the write callback stopped the transfer

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (multi) curl_multi_remove_handle(multi, easy);
    if (easy) {
      if (auto kept = pool.lock()) {
        kept->Give(easy);
      } else {
        curl_easy_cleanup(easy);
      }
    }
    curl_slist_free_all(headers);
  }

  // Returning less than was given makes curl abort the transfer.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string& body = t->request->body_;
    const size_t n = size * count;
    if (n > t->request->maxBytes_ - body.size()) {
      t->tooLarge = true;
      return 0;
    }
    body.append(data, n);
    return n;
  }
};

WebRequest::WebRequest(std::string method, std::string url, Form form)
    : method_(std::move(method)), url_(std::move(url)), form_(std::move(form)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Form form) {
  return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(form)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
  auto self = shared_from_this();
  World::Current().web().Send(self);
  return self;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

// A request that was never sent has no client to run its callback, so it is
// only marked aborted.
void WebRequest::Abort() {
  if (isDone()) return;
  if (client_) {
    client_->Cancel(*this);
    return;
  }
  Complete(WebResult::Aborted, 0, "Request aborted");
  onComplete_ = nullptr;
}

float WebRequest::progress() const {
  if (isDone()) return 1.0f;
  if (!transfer_) return 0.0f;
  curl_off_t total = -1, now = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  curl_easy_getinfo(transfer_->easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
  if (total <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(now) / static_cast<float>(total));
}

// Records the outcome and lets go of the transfer; the callback runs later,
// from the client's Pump.
void WebRequest::Complete(WebResult r, long code, std::string error) {
  result_ = r;
  responseCode_ = code;
  error_ = std::move(error);
  transfer_.reset();
  client_ = nullptr;
}

struct WebClient::Impl {
  CURLM* multi = nullptr;
  std::shared_ptr<HandlePool> handles = std::make_shared<HandlePool>();
  // The client holds what is in flight, so a request whose caller dropped
  // its pointer still runs to completion and gets its callback.
  std::unordered_map<CURL*, std::shared_ptr<WebRequest>> live;
  // Finished (or failed to start, or aborted) and waiting for their
  // callback in the next Pump.
  std::vector<std::shared_ptr<WebRequest>> pending;

  void Fail(const std::shared_ptr<WebRequest>& r, std::string error) {
    r->Complete(WebResult::ConnectionError, 0, std::move(error));
    pending.push_back(r);
  }

  static void Fire(WebRequest& r) {
    auto fn = std::move(r.onComplete_);
    r.onComplete_ = nullptr;  // also breaks a cycle through a captured pointer
    if (!fn) return;
    try {
      fn(r);
    } catch (const std::exception& e) {
      Debug::LogError("WebRequest " + r.url_ + ": completion callback threw: " + e.what());
    } catch (...) {
      Debug::LogError("WebRequest " + r.url_ + ": completion callback threw");
    }
  }

  std::unique_ptr<WebRequest::Transfer> Prepare(WebRequest& r, CURL* e) {
    auto t = std::make_unique<WebRequest::Transfer>();
    t->request = &r;
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    // Proxy variables are ignored: nothing leaves loopback unless asked.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Refused up front when the Content-Length says too much.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes_));
    if (r.timeout_ > 0) {
      long ms = std::max(1L, std::lround(r.timeout_ * 1000.0));
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    }

    bool hasType = false;
    for (auto& [name, value] : r.headers_) {
      hasType = hasType || SameName(name, "Content-Type");
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = name;
      if (value.empty())
        line += ';';
      else
        line.append(": ").append(value);
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (r.method_ == "POST") {
      for (size_t i = 0; i < r.form_.size(); ++i) {
        if (i > 0) t->postBody += '&';
        AppendEscaped(r.form_[i].first, t->postBody);
        t->postBody += '=';
        AppendEscaped(r.form_[i].second, t->postBody);
      }
      if (!hasType)
        t->headers =
            curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
      // No "Expect: 100-continue" round trip for larger forms.
      t->headers = curl_slist_append(t->headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (globalInit != CURLE_OK)
    throw std::runtime_error(std::string("WebClient: curl_global_init failed: ") +
                             curl_easy_strerror(globalInit));
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("WebClient: curl_multi_init failed");
}

// What is still in flight ends as Aborted, but no callback runs: the client
// goes away with its world, and what the callbacks reach may be gone too.
WebClient::~WebClient() {
  auto live = std::move(impl_->live);
  auto pending = std::move(impl_->pending);
  for (auto& [easy, r] : live) {
    r->Complete(WebResult::Aborted, 0, "Request aborted");
    r->onComplete_ = nullptr;
  }
  for (auto& r : pending) r->onComplete_ = nullptr;
  live.clear();
  pending.clear();
  curl_multi_cleanup(impl_->multi);
}

namespace {

// Names under the top-level domain "invalid" never exist (RFC 6761), so
// they are not asked of the resolver: no lookup leaves the machine for them.
std::optional<std::string> ReservedHost(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return std::nullopt;
  std::optional<std::string> reserved;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
    std::string name(host);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!name.empty() && name.back() == '.') name.pop_back();
    static constexpr std::string_view kSuffix = ".invalid";
    if (name == kSuffix.substr(1) || (name.size() > kSuffix.size() && name.ends_with(kSuffix)))
      reserved = std::string(host);
  }
  curl_free(host);
  curl_url_cleanup(parsed);
  return reserved;
}

}  // namespace

void WebClient::Send(const std::shared_ptr<WebRequest>& r) {
  if (!r) return;
  if (r->sent_ || r->isDone()) {
    Debug::LogError("WebRequest " + r->method_ + " " + r->url_ + " was already sent; ignored");
    return;
  }
  r->sent_ = true;
  r->client_ = this;
  if (std::optional<std::string> host = ReservedHost(r->url_)) {
    impl_->Fail(r, "Could not resolve host: " + *host + " (a reserved name, not looked up)");
    return;
  }
  CURL* e = impl_->handles->Take();
  if (!e) {
    impl_->Fail(r, "curl_easy_init failed");
    return;
  }
  auto t = impl_->Prepare(*r, e);
  t->pool = impl_->handles;
  CURLMcode mc = curl_multi_add_handle(impl_->multi, e);
  if (mc != CURLM_OK) {
    impl_->Fail(r, curl_multi_strerror(mc));
    return;
  }
  t->multi = impl_->multi;
  r->transfer_ = std::move(t);
  impl_->live.emplace(e, r);
}

void WebClient::Pump() {
  Impl& d = *impl_;
  int running = 0;
  curl_multi_perform(d.multi, &running);
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(d.multi, &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    CURL* e = m->easy_handle;
    CURLcode rc = m->data.result;
    auto it = d.live.find(e);
    if (it == d.live.end()) continue;
    std::shared_ptr<WebRequest> r = std::move(it->second);
    d.live.erase(it);

    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    if (r->transfer_->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      std::string().swap(r->body_);
      r->Complete(WebResult::ConnectionError, code, TooLargeText(r->maxBytes_));
    } else if (rc != CURLE_OK) {
      const char* buf = r->transfer_->errorBuffer;
      r->Complete(WebResult::ConnectionError, code, buf[0] ? buf : curl_easy_strerror(rc));
    } else if (code >= 400) {
      r->Complete(WebResult::ProtocolError, code,
                  "HTTP/1.1 " + std::to_string(code) + " " + ReasonPhrase(code));
    } else {
      r->Complete(WebResult::Success, code, "");
    }
    d.pending.push_back(std::move(r));
  }

  // Callbacks run from a batch of our own: they may send, abort, or drop the
  // last outside pointer to their request without upsetting this loop.
  std::vector<std::shared_ptr<WebRequest>> batch;
  batch.swap(d.pending);
  for (auto& r : batch) Impl::Fire(*r);
}

void WebClient::Wait(int timeoutMs) {
  if (!impl_->pending.empty()) return;
  curl_multi_poll(impl_->multi, nullptr, 0, timeoutMs, nullptr);
}

bool WebClient::WaitForFinished(int timeoutMs) {
  Impl& d = *impl_;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (!d.pending.empty()) return true;
    int running = 0;
    curl_multi_perform(d.multi, &running);
    // A finished transfer stays listed until Pump reads its message.
    if (static_cast<size_t>(running) < d.live.size()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    curl_multi_poll(d.multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
  }
}

size_t WebClient::inFlight() const { return impl_->live.size(); }

void WebClient::Cancel(WebRequest& r) {
  if (r.client_ != this || r.isDone() || !r.transfer_) return;
  auto it = impl_->live.find(r.transfer_->easy);
  if (it == impl_->live.end()) return;
  std::shared_ptr<WebRequest> keep = std::move(it->second);
  impl_->live.erase(it);
  keep->Complete(WebResult::Aborted, 0, "Request aborted");
  impl_->pending.push_back(std::move(keep));
}

}  // namespace engine
