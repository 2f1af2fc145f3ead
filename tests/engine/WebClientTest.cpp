/*
 * Drives WebClient over real loopback sockets and compares what both ends saw. The fixture runs an
 * HTTP server on a thread of its own, whose handlers note details of the requests under a mutex;
 * tests read a copy of those notes after the reply. The client is pumped from the test's thread,
 * and a flag raised around every pump tells whether a callback came from inside one. Most tests
 * build a request, attach the completion recorder, send, pump until the callback and then check
 * result and error. Tables of cases cover forms, outcomes and size limits, and single tests cover
 * addresses, aborts, lifetimes and connection reuse.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/WebRequest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Form decoding as a server does it: '+' is a space, %XX a byte.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      // Decoded characters go straight to the output and are not looked at again, so "%2B" yields
      // a real plus that is not turned into a space.
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size()) {
      // Reached only when two more characters follow, so a '%' at the very end is copied as it is.
      // In "100%25" the digits "25" are read as hexadecimal 37, which is '%', giving "100%".
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own step passes the '%'.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Returns the pairs in body order and keeps repeated names: "k=&k=again" gives {k, ""} and {k,
// "again"}.
Pairs ParseForm(const std::string& body) {
  Pairs out;
  // Without this an empty body would yield one pair of empty strings instead of no fields.
  if (body.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t end = body.find('&', start);
    std::string field =
        body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The split comes before unescaping, so escaped separators stay inside their name or value:
    // "a%26b%3Dc=x+y" gives {"a&b=c", "x y"}. A field without '=' becomes a name with an empty
    // value.
    size_t eq = field.find('=');
    out.emplace_back(Unescape(field.substr(0, eq)),
                     eq == std::string::npos ? "" : Unescape(field.substr(eq + 1)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A loopback port that refuses connections: bound, never listening, and
// held so nobody else takes it meanwhile.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind. getsockname then reads
    // back which one it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    EXPECT_EQ(getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len), 0);
    port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// What the server saw; written on its threads, read by the test.
struct Seen {
  std::string body;
  std::string contentType;
  Pairs params;  // the server's own form parse, sorted by key
  std::string trekHeader;
  bool acceptEncoding = false;
  // The client's source ports as seen by /port. Being a set, it holds one entry for as long as the
  // requests share a connection.
  std::set<int> ports;
  // Counted by /form and /text only.
  int hits = 0;
};

// Filled in by Track, which holds a reference to it, so it has to outlive the callback.
// outsidePump stays true once a single completion has come outside a pump.
struct Calls {
  int count = 0;
  bool outsidePump = false;
  std::vector<WebResult> results;
};

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() {
    // Takes the place of the library's own socket set-up. TCP_NODELAY lets small replies leave at
    // once instead of waiting for an earlier segment to be acknowledged.
    server_.set_socket_options([](socket_t s) {
      int on = 1;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    });
    // Has to stay above the 100 requests that SequentialRequestsReuseOneConnection sends, or the
    // server would close the connection midway and a second port would show up.
    server_.set_keep_alive_max_count(1000);
    server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mu_);
      ++seen_.hits;
      seen_.body = req.body;
      seen_.contentType = req.get_header_value("Content-Type");
      seen_.params.assign(req.params.begin(), req.params.end());
      res.set_content("ok", "text/plain");
    });
    server_.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mu_);
      ++seen_.hits;
      seen_.trekHeader = req.get_header_value("X-Trek");
      seen_.acceptEncoding = req.has_header("Accept-Encoding");
      res.set_content("hello, traveller\n", "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status body", "text/plain");
    });
    server_.Get("/port", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mu_);
      seen_.ports.insert(req.remote_port);
      res.set_content("p", "text/plain");
    });
    // n bytes with their Content-Length.
    server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // n bytes in chunks, so the length is known only by counting; the
    // client going away ends it early.
    server_.Get(R"(/stream/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "text/plain", [total](size_t offset, httplib::DataSink& sink) {
            // For 100001 bytes this makes a chunk of 65536 and then one of 34465, after which the
            // total is reached and done() ends the reply. A failed write returns false, which
            // stops the provider.
            const std::string chunk(std::min<size_t>(64 * 1024, total - offset), '[');
            if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
            if (offset + chunk.size() >= total) sink.done();
            return true;
          });
    });
    // Answers after a second, or at once when the test ends.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Tells the test that the request has really reached the server, so an abort or a teardown
      // that follows hits a transfer under way.
      slowStarted_ = true;
      for (int i = 0; i < 100 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so port_ is known to the test without any
    // synchronisation. The loop below then waits for the listener, with a bound so that a failed
    // start cannot hang the test here.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }

  ~WebClientTest() override {
    // The client goes first, while the server is still there to see its connections close.
    // released_ must be set before stop() and join(), or a /slow handler could hold up the
    // teardown for the rest of its second.
    client_.reset();
    released_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Hands out a copy made under the lock, so tests can compare it at leisure while server threads
  // go on writing.
  Seen seen() {
    std::lock_guard lock(mu_);
    return seen_;
  }

  // Pumps the client until done() holds, a bounded number of times.
  bool PumpUntil(const std::function<bool()>& done) {
    // Sleeps a millisecond between rounds, so a condition that never holds gives false after five
    // seconds or a little more.
    for (int i = 0; i < 5000; ++i) {
      pumping_ = true;
      client_->Pump();
      pumping_ = false;
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // Pumps without waiting for anything. Tests use it after a completion, to give a second callback
  // the chance to appear, or to show that a single pump is enough.
  void PumpFrames(int n) {
    for (int i = 0; i < n; ++i) {
      pumping_ = true;
      client_->Pump();
      pumping_ = false;
    }
  }

  // Records every completion and whether it came from outside a Pump.
  void Track(WebRequest& r, Calls& calls) {
    // The callback holds no shared pointer to the request; capturing one would make the request
    // own itself and spoil the lifetime checks.
    r.OnComplete([this, &calls](WebRequest& done) {
      ++calls.count;
      calls.outsidePump = calls.outsidePump || !pumping_;
      calls.results.push_back(done.result());
    });
  }

  std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> r, Calls& calls) {
    Track(*r, calls);
    // Tracking comes before sending, so no completion can slip by unrecorded. The three extra
    // pumps after the first callback would expose a repeated one. Failures are reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    client_->Send(r);
    EXPECT_TRUE(PumpUntil([&] { return calls.count > 0; })) << r->url();
    PumpFrames(3);
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(calls.outsidePump);
    return r;
  }

  std::mutex mu_;
  Seen seen_;
  // Both flags are shared with the server's threads outside the mutex, hence atomic; seen_ is the
  // part that mu_ guards.
  std::atomic<bool> slowStarted_{false};
  std::atomic<bool> released_{false};
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::unique_ptr<WebClient> client_ = std::make_unique<WebClient>();
  bool pumping_ = false;
};

struct FormCase {
  const char* name;
  WebRequest::Form form;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class WebFormTest : public WebClientTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(WebFormTest, FieldsArriveInOrderAndIntact) {
  const WebRequest::Form& form = GetParam().form;
  Calls calls;
  auto r = Run(WebRequest::Post(Url("/form"), form), calls);
  EXPECT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(r->text(), "ok");

  Seen s = seen();
  EXPECT_EQ(s.hits, 1);
  EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
  // Parsed from the raw body, because the server's own parse is sorted by key and could not show
  // the order in which fields were sent.
  EXPECT_EQ(ParseForm(s.body), Pairs(form.begin(), form.end())) << "raw body: " << s.body;
  Pairs sorted(form.begin(), form.end());
  // Stable, so repeated names keep their given order, as they do in the server's multimap: for
  // EmptyAndRepeated both keys are "k" and "" must stay ahead of "again".
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  EXPECT_EQ(s.params, sorted) << "raw body: " << s.body;
}

// The reserved characters appear in names as well as values, so both must be escaped. NoFields
// shows that an empty form still arrives as a POST with the form content type.
INSTANTIATE_TEST_SUITE_P(
    Forms, WebFormTest,
    ::testing::Values(FormCase{"KeptInGivenOrder", {{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}}},
                      FormCase{
                          "ReservedCharacters",
                          {{"q", "a b&c=d"}, {"sum", "1+1=2"}, {"a&b=c", "x y"}, {"pct", "100%"}}},
                      FormCase{"Utf8", {{"city", "Zürich"}, {"greeting", "こんにちは"}}},
                      FormCase{"EmptyAndRepeated", {{"k", ""}, {"k", "again"}}},
                      FormCase{"NoFields", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutcomeCase {
  const char* name;
  const char* path;  // nullptr: a port that refuses
  double timeout;
  WebResult result;
  // 0 where no status was received, as in the Refused and TimedOut rows.
  long code;
  ::testing::Matcher<const std::string&> error;
  const char* body;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class WebOutcomeTest : public WebClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WebOutcomeTest, ReportsTheTransportsResult) {
  const OutcomeCase& c = GetParam();
  // Made for every row but used only by the one without a path. It lives to the end of the test,
  // so the port keeps refusing throughout.
  RefusingPort refusing;
  std::string url =
      c.path ? Url(c.path) : "http://127.0.0.1:" + std::to_string(refusing.port()) + "/text";
  auto r = WebRequest::Get(url);
  r->set_timeout(c.timeout);
  Calls calls;
  Run(r, calls);
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), c.result);
  EXPECT_EQ(calls.results, std::vector<WebResult>{c.result});
  EXPECT_EQ(r->responseCode(), c.code);
  EXPECT_THAT(r->error(), c.error);
  EXPECT_EQ(r->text(), c.body);
  // Progress ends at 1 for failures too, so it tells that a request is over, not that it went
  // well.
  EXPECT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(client_->inFlight(), 0u);
}

// A 404 or 500 is a ProtocolError that keeps its body, while a transfer that got no reply is a
// ConnectionError with an empty one. TimedOut allows 0.2 seconds against a handler that takes
// about one.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, WebOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Ok", "/status/200", 0, WebResult::Success, 200, IsEmpty(), "status body"},
        OutcomeCase{"Created", "/status/201", 0, WebResult::Success, 201, IsEmpty(), "status body"},
        OutcomeCase{"NotFound", "/status/404", 0, WebResult::ProtocolError, 404,
                    Eq("HTTP/1.1 404 Not Found"), "status body"},
        OutcomeCase{"ServerError", "/status/500", 0, WebResult::ProtocolError, 500,
                    Eq("HTTP/1.1 500 Internal Server Error"), "status body"},
        OutcomeCase{"UnlistedStatus", "/status/599", 0, WebResult::ProtocolError, 599,
                    Eq("HTTP/1.1 599 Unknown Error"), "status body"},
        OutcomeCase{"Refused", nullptr, 0, WebResult::ConnectionError, 0,
                    HasSubstr("Failed to connect to 127.0.0.1 port"), ""},
        OutcomeCase{"TimedOut", "/slow", 0.2, WebResult::ConnectionError, 0, HasSubstr("timed out"),
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  const char* path;
  size_t limit;  // 0: the default
  bool fits;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class WebSizeTest : public WebClientTest, public ::testing::WithParamInterface<SizeCase> {};

// Too long a reply is a transport error that keeps nothing of the body,
// whether its length was announced or only counted.
TEST_P(WebSizeTest, ARepliesLimitIsItsLastByte) {
  const SizeCase& c = GetParam();
  auto r = WebRequest::Get(Url(c.path));
  if (c.limit) r->set_maxBytes(c.limit);
  // Read back from the request, so the same checks serve rows with their own limit and rows that
  // rely on the default.
  const size_t limit = r->maxBytes();
  Calls calls;
  Run(r, calls);
  if (c.fits) {
    EXPECT_EQ(r->result(), WebResult::Success) << r->error();
    EXPECT_EQ(r->text().size(), limit);
    return;
  }
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "reply over " + std::to_string(limit) + " bytes");
  EXPECT_EQ(r->text(), "");
  // Compared with a fresh string's capacity: the buffer itself must be given back, since merely
  // clearing the text would keep up to the limit allocated.
  EXPECT_EQ(r->text().capacity(), std::string().capacity());
  EXPECT_EQ(client_->inFlight(), 0u);
}

// Each limit is tried at its last allowed byte and one past it, both for /sized, which announces
// its length, and for /stream, which does not. The default is 8 * 1024 * 1024 = 8388608 bytes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WebSizeTest,
    ::testing::Values(SizeCase{"AnnouncedAtTheLimit", "/sized/1000", 1000, true},
                      SizeCase{"AnnouncedOneOver", "/sized/1001", 1000, false},
                      SizeCase{"CountedAtTheLimit", "/stream/100000", 100000, true},
                      SizeCase{"CountedOneOver", "/stream/100001", 100000, false},
                      SizeCase{"DefaultIsEightMiB", "/sized/8388608", 0, true},
                      SizeCase{"AnnouncedOverTheDefault", "/sized/8388609", 0, false},
                      // A server that would go on for 64 MiB.
                      SizeCase{"CountedOverTheDefault", "/stream/67108864", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, GetSendsHeadersAndReturnsText) {
  auto r = WebRequest::Get(Url("/text"));
  r->SetRequestHeader("X-Trek", "vale");
  EXPECT_EQ(r->progress(), 0.0f);
  Calls calls;
  Run(r, calls);
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), "hello, traveller\n");
  Seen s = seen();
  EXPECT_EQ(s.trekHeader, "vale");
  // With no Accept-Encoding the client does not ask for a compressed reply.
  EXPECT_FALSE(s.acceptEncoding);
}

TEST_F(WebClientTest, ProxyVariablesAreIgnored) {
  // The variables will point at a port that refuses, so honouring any of them would turn the
  // request into a connection error.
  RefusingPort proxy;
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
  const char* names[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // The value is copied because the setenv below may invalidate the pointer from getenv. nullopt
    // keeps "was not set" apart from "was set to nothing".
    saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    setenv(n, proxyUrl.c_str(), 1);
  }
  Calls calls;
  auto r = Run(WebRequest::Get(Url("/text")), calls);
  // The environment is put back before the checks, so a failure among them cannot leave the proxy
  // set for later tests.
  for (auto& [n, v] : saved) {
    if (v)
      setenv(n, v->c_str(), 1);
    else
      unsetenv(n);
  }
  EXPECT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(seen().hits, 1);
}

// A name under "invalid" fails in the first pump with the client's own
// answer, never the resolver's; ".invalid" elsewhere in an address is no name.
TEST_F(WebClientTest, NamesUnderInvalidAreNeverLookedUp) {
  struct Case {
    std::string url;
    const char* host;  // null: a real request
  };
  // The second address wraps the name in user info, capitals, a trailing dot and a port; the error
  // must quote just the host, spelled as given. The last one has the word only in its query and
  // must reach the server.
  const Case cases[] = {
      {"https://graph.social.invalid/1/picture?width=50", "graph.social.invalid"},
      {"http://user@Pics.INVALID.:8080/a.png", "Pics.INVALID."},
      {"http://invalid/", "invalid"},
      {Url("/text") + "?from=graph.social.invalid", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Calls calls;
    auto r = WebRequest::Get(c.url);
    Track(*r, calls);
    client_->Send(r);
    if (!c.host) {
      ASSERT_TRUE(PumpUntil([&] { return calls.count > 0; }));
      EXPECT_EQ(r->result(), WebResult::Success) << r->error();
      continue;
    }
    // One pump has to be enough, which leaves no room for waiting on a lookup.
    PumpFrames(1);
    ASSERT_EQ(calls.count, 1);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), std::string("Could not resolve host: ") + c.host +
                              " (a reserved name, not looked up)");
    EXPECT_EQ(client_->inFlight(), 0u);
  }
}

TEST_F(WebClientTest, AbortEndsTheTransferAndCallsBackOnceInTheNextPump) {
  auto r = WebRequest::Get(Url("/slow"));
  Calls calls;
  Track(*r, calls);
  client_->Send(r);
  ASSERT_TRUE(PumpUntil([&] { return slowStarted_.load(); }));

  // Abort settles result, error and inFlight at once but leaves the callback to the next pump, so
  // callers are never called back from within their own Abort.
  r->Abort();
  EXPECT_EQ(r->result(), WebResult::Aborted);
  EXPECT_EQ(r->error(), "Request aborted");
  EXPECT_EQ(client_->inFlight(), 0u);
  EXPECT_EQ(calls.count, 0);

  PumpFrames(1);
  EXPECT_EQ(calls.count, 1);
  // Aborting a finished request must not produce a second callback.
  r->Abort();
  PumpFrames(3);
  EXPECT_EQ(calls.count, 1);
  EXPECT_FALSE(calls.outsidePump);
  EXPECT_EQ(calls.results, std::vector<WebResult>{WebResult::Aborted});
}

TEST_F(WebClientTest, SendingTwiceIsIgnored) {
  auto r = WebRequest::Get(Url("/text"));
  Calls calls;
  Track(*r, calls);
  client_->Send(r);
  client_->Send(r);
  EXPECT_EQ(client_->inFlight(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return calls.count > 0; }));
  // The first repeat came while the request was in flight, this one after it completed. Neither
  // may start a transfer, which the single hit on the server confirms.
  client_->Send(r);
  EXPECT_EQ(client_->inFlight(), 0u);
  PumpFrames(3);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(seen().hits, 1);
}

// The caller may drop its pointer at once, and a callback may drop the last
// one or send the next request while the client is completing.
TEST_F(WebClientTest, RequestsLiveUntilTheirCallbackAndCallbacksMaySendMore) {
  std::shared_ptr<WebRequest> holder = WebRequest::Get(Url("/text"));
  std::weak_ptr<WebRequest> first = holder;
  std::weak_ptr<WebRequest> second;
  std::string firstText;
  Calls secondCalls;
  int firstCalls = 0;
  holder->OnComplete([&](WebRequest& r) {
    ++firstCalls;
    // Drops the last pointer outside the client while the callback runs. Reading r on the next
    // line works only because the client still holds the request at this point.
    holder.reset();
    firstText = r.text();
    auto next = WebRequest::Post(Url("/form"), {{"after", "first"}});
    Track(*next, secondCalls);
    second = next;
    // next is a local, so from here on the client alone keeps the second request alive until it
    // completes.
    client_->Send(next);
  });
  client_->Send(holder);
  ASSERT_TRUE(PumpUntil([&] { return secondCalls.count > 0; }));
  PumpFrames(3);

  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(firstText, "hello, traveller\n");
  EXPECT_EQ(secondCalls.count, 1);
  EXPECT_EQ(secondCalls.results, std::vector<WebResult>{WebResult::Success});
  EXPECT_FALSE(secondCalls.outsidePump);
  EXPECT_EQ(seen().body, "after=first");
  // Nothing keeps finished requests alive.
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(client_->inFlight(), 0u);
}

TEST_F(WebClientTest, DestroyingTheClientAbortsWithoutCallbacks) {
  auto r = WebRequest::Get(Url("/slow"));
  Calls calls;
  Track(*r, calls);
  client_->Send(r);
  ASSERT_TRUE(PumpUntil([&] { return slowStarted_.load(); }));

  // The request outlives its client: it must end up aborted, and the Abort below must cope with
  // the client being gone. No callback may run, as there will be no further pump to run it in.
  client_.reset();
  EXPECT_EQ(r->result(), WebResult::Aborted);
  EXPECT_EQ(r->error(), "Request aborted");
  r->Abort();
  EXPECT_EQ(calls.count, 0);
}

TEST_F(WebClientTest, SequentialRequestsReuseOneConnection) {
  for (int i = 0; i < 100; ++i) {
    auto r = WebRequest::Get(Url("/port"));
    client_->Send(r);
    // Each request finishes before the next is sent, so a connection is free for reuse every time.
    // There is no callback here; isDone() is polled instead.
    ASSERT_TRUE(PumpUntil([&] { return r->isDone(); })) << "request " << i;
    ASSERT_EQ(r->result(), WebResult::Success) << r->error();
  }
  EXPECT_EQ(seen().ports.size(), 1u);
}

}  // namespace
}  // namespace engine
