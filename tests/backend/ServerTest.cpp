// The loopback backend over real HTTP, seen through a bare libcurl client.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/HttpReplies.h"
#include "backend/Server.h"

namespace {

using backend::Fault;
using backend::Reply;
using backend::ScriptCall;
using namespace std::chrono_literals;

// Checks what the backend puts on the wire, from decoded form fields to broken transfers. Most
// tests install a handler on a running server, post through a Client and compare the returned
// Answer and the server's record of calls with what was sent. An injected fault takes the place of
// a handler's normal reply, or delays it, until its count is used up or the faults are cleared.
// BackendTest switches signing off and recording on, while the record tests near the end build
// their own servers to vary those two options. The curl code is looked at before the status,
// because a failed transfer has no status worth comparing.
struct Answer {
  CURLcode code = CURLE_OK;
  // A long because curl_easy_getinfo writes one through the pointer; it stays 0 when no response
  // line arrived.
  long status = 0;
  std::string body;
  std::string content_type;
  long connects = 0;  // new connections this transfer opened
};

// One easy handle: calls on the same Client reuse its connection.
class Client {
 public:
  Client() : curl_(curl_easy_init()) {}
  ~Client() { curl_easy_cleanup(curl_); }
  // The handle has one owner; a copy would clean it up a second time.
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Answer Post(const std::string& url, const std::string& body) {
    // Curl takes its own copy, so the caller's string may go away. The option also switches the
    // handle to POST, and as no size is set the body ends at its first zero byte.
    curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, body.c_str());
    return Perform(url);
  }

  Answer Get(const std::string& url) {
    // Puts the handle back to GET, since the options of an earlier Post stay on it.
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    return Perform(url);
  }

 private:
  // Static because curl wants a plain function pointer. It runs once per piece of the body, hence
  // the append, and must return the full byte count, or curl aborts the transfer with a write
  // error.
  static size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
  }

  Answer Perform(const std::string& url) {
    Answer answer;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    // Keeps proxy settings in the environment from catching the loopback requests.
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 10000L);  // nothing may hang a test
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Collect);
    // Points into this call's local answer, so it has to be set again for each transfer on the
    // reused handle.
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer.body);
    answer.code = curl_easy_perform(curl_);
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &answer.status);
    // 0 when the transfer went over a connection the handle already had, which is how the
    // keep-alive test counts.
    curl_easy_getinfo(curl_, CURLINFO_NUM_CONNECTS, &answer.connects);
    // Curl owns this string and leaves it null when the reply had no content type, so it is copied
    // before the handle is used again.
    const char* type = nullptr;
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_TYPE, &type);
    if (type) answer.content_type = type;
    return answer;
  }

  CURL* curl_;
};

// Binary mode keeps the bytes as served. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TCP_NODELAY of the server's ends of its open connections: the sockets in
// this process whose local side is the server's port and that have a peer.
std::vector<int> ServerSideNoDelay(int port) {
  std::vector<int> flags;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // Entry names in this directory are the descriptor numbers themselves.
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    // Files and pipes fail getsockname and drop out here. So does the client's end of a
    // connection, which lives in this process too but has the server's port as its peer and not as
    // its local side.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != port) {
      continue;
    }
    sockaddr_in peer{};
    // The calls write the actual size back into length, so it is reset before each of them.
    length = sizeof(peer);
    // The listening socket shares the port but has no peer, and getpeername fails on it.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    int flag = 0;
    length = sizeof(flag);
    if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, &length) == 0) flags.push_back(flag);
  }
  return flags;
}

// Also read by kFaultCases below. Globals in one source file are initialised from top to bottom,
// so this has to stay above that table.
const Reply kNormal = Reply::Json(backend::Envelope({{"normal", true}}));

// These cases are about transport and faults; signing has its own tests.
backend::ServerOptions Unsigned() {
  // Without the signature check a plain post with no "auth" reaches its script; the record is what
  // Received() and WaitForCalls() look at.
  backend::ServerOptions options;
  options.require_signature = false;
  options.record_calls = true;
  return options;
}

class BackendTest : public testing::Test {
 protected:
  // The server is already running when a test body begins, so handlers and faults are added to a
  // live server.
  void SetUp() override { server_.Start(); }

  std::string Api(const std::string& script) const { return server_.ApiUrl() + script; }
  void AnswerNormally(const std::string& script) {
    server_.Handle(script, [](const ScriptCall&) { return kNormal; });
  }

  // Declared before the client, so the client is destroyed first and closes its connection while
  // the server still exists.
  backend::Server server_{Unsigned()};
  Client client_;
};

TEST_F(BackendTest, FormFieldsReachTheScriptInSendingOrder) {
  server_.Handle("probe.php", [](const ScriptCall& call) {
    // An array of pairs and not an object, because an object could show neither the order nor the
    // repeated "e".
    auto fields = nlohmann::ordered_json::array();
    for (const auto& [key, value] : call.fields) fields.push_back({key, value});
    return Reply::Json(backend::Envelope(fields));
  });

  // Keys out of alphabetical order, a repeated key, an empty value and
  // encoded characters: a sorted map or a lazy decoder gets one of them wrong.
  const auto answer = client_.Post(Api("probe.php?auth=a%2Bb&v=2"),
                                   "c=42&z=%26%3D&a=hello+world&j=&e=1&e=2&l=%C3%A9t%C3%A9");

  ASSERT_EQ(answer.code, CURLE_OK);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.content_type, "application/json");
  const auto reply = nlohmann::json::parse(answer.body);
  EXPECT_EQ(reply["success"], true);
  EXPECT_EQ(reply["code"], 0);
  // Traces the decoding: %26%3D becomes "&=" without splitting the field, "+" becomes a space,
  // "j=" stays as an empty value and %C3%A9 becomes one é.
  EXPECT_EQ(reply["data"], nlohmann::json::parse(R"([["c","42"],["z","&="],["a","hello world"],
                                                      ["j",""],["e","1"],["e","2"],["l","été"]])"));

  const auto received = server_.Received();
  // Must hold before received[0] is touched below.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].script, "probe.php");
  EXPECT_EQ(received[0].fields.front(), (std::pair<std::string, std::string>{"c", "42"}));
  // The query is kept apart from the form fields and decoded the same way; %2B gives a real plus
  // sign where a bare one would give a space.
  EXPECT_EQ(received[0].query, (backend::Fields{{"auth", "a+b"}, {"v", "2"}}));
  // Curl sends this type by itself for a posted body. The lower-case name finds the header
  // although curl writes it as Content-Type.
  EXPECT_EQ(received[0].Header("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(BackendTest, UnknownScriptIsA404WithAJsonError) {
  AnswerNormally("known.php");

  const auto unknown = client_.Post(Api("unknown.php"), "c=1");
  const auto known = client_.Post(Api("known.php"), "c=1");

  ASSERT_EQ(unknown.code, CURLE_OK);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(nlohmann::json::parse(unknown.body), nlohmann::json({{"error", "unknown script"}}));
  EXPECT_EQ(known.status, 200);
  // The call that got the 404 is in the record as well, ahead of the known one.
  ASSERT_EQ(server_.Received().size(), 2u);
  EXPECT_EQ(server_.Received()[0].script, "unknown.php");
}

TEST_F(BackendTest, ServesTheConnectionTestPageAtTheRoot) {
  const auto answer = client_.Get(server_.BaseUrl() + "connection-test.html");

  ASSERT_EQ(answer.code, CURLE_OK);
  EXPECT_EQ(answer.status, 200);
  // rfind with position 0 is a prefix test, so a charset after the type is accepted.
  EXPECT_EQ(answer.content_type.rfind("text/html", 0), 0u) << answer.content_type;
  EXPECT_EQ(answer.body,
            ReadFile(std::filesystem::path(TREKVALE_STATIC_DIR) / "connection-test.html"));
  EXPECT_TRUE(server_.Received().empty()) << "static files are not script calls";
}

// The client's probe asks beside the scripts; there the page is the same,
// nothing else takes GET, and a test can break it like a script.
TEST_F(BackendTest, ServesTheConnectionTestPageBesideTheScripts) {
  const std::string page =
      ReadFile(std::filesystem::path(TREKVALE_STATIC_DIR) / "connection-test.html");
  const auto answer = client_.Get(Api("connection-test.html"));
  ASSERT_EQ(answer.code, CURLE_OK);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.content_type.rfind("text/html", 0), 0u) << answer.content_type;
  EXPECT_EQ(answer.body, page);
  EXPECT_TRUE(server_.Received().empty()) << "the page is not a script call";

  AnswerNormally("known.php");
  // One real script and two near misses of the page's name: a match by prefix or a looser rule
  // would let one of them through.
  for (const char* other : {"known.php", "connection-test.html.php", "connection-test.htm"})
    EXPECT_EQ(client_.Get(Api(other)).status, 405) << other;

  // The two faults queue up under the page's own name, one request each: first the 503, then the
  // dropped transfer, then the page again.
  server_.InjectFault("connection-test.html", Fault::HttpError(503), 1);
  server_.InjectFault("connection-test.html", Fault::Drop(), 1);
  EXPECT_EQ(client_.Get(Api("connection-test.html")).status, 503);
  // A dropped reply shows in the curl code, so the status is not asked for.
  EXPECT_NE(client_.Get(Api("connection-test.html")).code, CURLE_OK);
  EXPECT_EQ(client_.Get(Api("connection-test.html")).body, page);
}

TEST_F(BackendTest, ATestCanReplaceAScriptsHandler) {
  AnswerNormally("city.php");
  const auto before = client_.Post(Api("city.php"), "");
  // Registering the same name again replaces the handler at once, with the server running and the
  // client's connection open.
  server_.Handle("city.php", [](const ScriptCall&) { return Reply::Text("scripted"); });
  const auto after = client_.Post(Api("city.php"), "");

  EXPECT_EQ(before.body, kNormal.body);
  EXPECT_EQ(after.body, "scripted");
}

TEST_F(BackendTest, AThrowingHandlerAnswers500AndTheServerGoesOn) {
  // The return type is spelled out because the body just throws, and the lambda would otherwise be
  // deduced to return void.
  server_.Handle("broken.php",
                 [](const ScriptCall&) -> Reply { throw std::runtime_error("boom"); });
  AnswerNormally("fine.php");

  const auto broken = client_.Post(Api("broken.php"), "");
  const auto fine = client_.Post(Api("fine.php"), "");

  EXPECT_EQ(broken.status, 500);
  // The exception's text is passed on to the caller in "error".
  EXPECT_EQ(nlohmann::json::parse(broken.body)["error"], "boom");
  EXPECT_EQ(fine.status, 200);
}

TEST_F(BackendTest, WaitForCallsSeesCallsFromAnotherThread) {
  AnswerNormally("ping.php");
  // Has a Client of its own, because one curl handle must not be used by two threads at once.
  std::thread sender([this] {
    Client client;
    for (int i = 0; i < 3; ++i) client.Post(Api("ping.php"), "n=" + std::to_string(i));
  });

  // An EXPECT, so that a time-out still reaches the join; leaving the test with a joinable thread
  // would terminate the process.
  EXPECT_TRUE(server_.WaitForCalls(3, 10s));
  sender.join();
  // The sender has finished, so a fourth call cannot come and the wait runs its full 50 ms before
  // it returns false.
  EXPECT_FALSE(server_.WaitForCalls(4, 50ms));
  EXPECT_EQ(server_.Received()[2].Field("n"), "2");

  server_.ClearReceived();
  EXPECT_TRUE(server_.Received().empty());
}

TEST_F(BackendTest, SequentialPostsShareOneKeptAliveConnection) {
  AnswerNormally("tick.php");
  long connects = 0;
  for (int i = 0; i < 200; ++i) {
    const auto answer = client_.Post(Api("tick.php"), "i=" + std::to_string(i));
    ASSERT_EQ(answer.code, CURLE_OK) << "request " << i;
    ASSERT_EQ(answer.status, 200) << "request " << i;
    // The first post adds 1 and the other 199 add 0 as long as the connection is reused.
    connects += answer.connects;
  }
  EXPECT_EQ(connects, 1) << "the server closed a kept-alive connection";
  EXPECT_EQ(server_.Received().size(), 200u);
}

// Without TCP_NODELAY a reply's two writes wait for the client's delayed ACK:
// kept-alive requests still work, only at some 40 a second.
TEST_F(BackendTest, ConnectionsSendWithoutNagleDelay) {
  AnswerNormally("tick.php");
  ASSERT_EQ(client_.Post(Api("tick.php"), "").status, 200);  // the connection stays open

  // Runs while client_ still holds its connection open, since a closed socket would no longer be
  // listed.
  const auto flags = ServerSideNoDelay(server_.Port());
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(flags.empty()) << "no open connection found on the server side";
  // Compared with 0 because a set option is promised to be non-zero, not to be exactly 1.
  for (const int flag : flags) EXPECT_NE(flag, 0);
}

// Every fault as the client's transport reports it.
struct FaultCase {
  const char* name;
  Fault fault;
  CURLcode code;
  long status;  // unchecked when the transfer itself fails
  std::string body;
  // Set where comparing the whole body is not wanted; then body holds just its beginning.
  bool body_is_prefix = false;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultKindTest : public BackendTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultKindTest, ReachesTheClientUntilCleared) {
  const auto& expected = GetParam();
  AnswerNormally("target.php");
  // No count is given, which makes the fault last until ClearFaults.
  server_.InjectFault("target.php", expected.fault);

  // Without a count the fault stays for every call until cleared.
  for (int call = 0; call < 2; ++call) {
    const auto answer = client_.Post(Api("target.php"), "c=1");
    ASSERT_EQ(answer.code, expected.code) << curl_easy_strerror(answer.code) << ", call " << call;
    // A broken transfer has no status or body to compare, and the line above has already checked
    // its code.
    if (expected.code != CURLE_OK) continue;
    EXPECT_EQ(answer.status, expected.status);
    if (expected.body_is_prefix) {
      EXPECT_EQ(answer.body.rfind(expected.body, 0), 0u) << answer.body;
    } else {
      EXPECT_EQ(answer.body, expected.body);
    }
  }

  server_.ClearFaults();
  const auto answer = client_.Post(Api("target.php"), "c=1");
  EXPECT_EQ(answer.code, CURLE_OK);
  EXPECT_EQ(answer.body, kNormal.body);
  // Two faulted calls and the normal one after clearing make 3.
  EXPECT_EQ(server_.Received().size(), 3u) << "faulted calls are recorded too";
}

// One row per kind of fault, with what curl makes of it. The broken replies still count as
// successful transfers with status 200, so a client has to find those faults in the body; Drop is
// the one row where the transfer itself fails.
const FaultCase kFaultCases[] = {
    // Headers promise a body that never comes: curl calls the transfer partial.
    {"Drop", Fault::Drop(), CURLE_PARTIAL_FILE, 0, ""},
    {"HttpError", Fault::HttpError(), CURLE_OK, 500, "Internal Server Error"},
    {"HttpError503", Fault::HttpError(503), CURLE_OK, 503, "Internal Server Error"},
    {"EmptyBody", Fault::EmptyBody(), CURLE_OK, 200, ""},
    {"WhiteSpaceBody", Fault::WhiteSpaceBody(), CURLE_OK, 200, "  \n "},
    {"MalformedBody", Fault::MalformedBody(), CURLE_OK, 200, R"({"success": tr)"},
    {"NullBody", Fault::NullBody(), CURLE_OK, 200, "null"},
    {"HtmlPage", Fault::HtmlPage(), CURLE_OK, 200, "<!DOCTYPE html>", true},
    {"ErrorObject", Fault::ErrorObject("boom"), CURLE_OK, 200, R"({"error":"boom"})"},
    {"Body", Fault::Body(R"({"success":false,"code":7})"), CURLE_OK, 200,
     R"({"success":false,"code":7})"},
    {"DelayThenScript", Fault::Delay(20ms), CURLE_OK, 200, kNormal.body},
    {"DelayThenGivenReply", Fault::Delay(20ms, Reply::Text("late", "text/plain", 202)), CURLE_OK,
     202, "late"},
};

// The names become part of the test names, where GoogleTest wants them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, FaultKindTest, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, CountedFaultsApplyInTurnThenTheNormalReplyReturns) {
  AnswerNormally("save.php");
  AnswerNormally("other.php");
  // Faults for one script are used in the order they were added: calls 1 and 2 are dropped, call 3
  // gets the 503, and calls 4 and 5 reach the handler.
  server_.InjectFault("save.php", Fault::Drop(), 2);
  server_.InjectFault("save.php", Fault::HttpError(503), 1);

  std::vector<std::pair<CURLcode, long>> seen;
  for (int call = 0; call < 5; ++call) {
    const auto answer = client_.Post(Api("save.php"), "");
    // The status of a failed transfer is stored as 0, as its headers may have arrived before the
    // body went missing.
    seen.emplace_back(answer.code, answer.code == CURLE_OK ? answer.status : 0);
    // Another script in between is not touched and uses up nothing.
    EXPECT_EQ(client_.Post(Api("other.php"), "").status, 200);
  }

  const std::vector<std::pair<CURLcode, long>> expected = {{CURLE_PARTIAL_FILE, 0},
                                                           {CURLE_PARTIAL_FILE, 0},
                                                           {CURLE_OK, 503},
                                                           {CURLE_OK, 200},
                                                           {CURLE_OK, 200}};
  EXPECT_EQ(seen, expected);
}

TEST_F(BackendTest, DelayHoldsOnlyTheDelayedCall) {
  constexpr auto kDelay = 1000ms;
  AnswerNormally("slow.php");
  AnswerNormally("fast.php");
  server_.InjectFault("slow.php", Fault::Delay(kDelay), 1);

  // Atomic because the main thread reads it while the slow caller may be writing. The plain
  // variables beside it are read after the join.
  std::atomic<bool> slow_done{false};
  Answer slow;
  std::chrono::steady_clock::duration slow_took{};
  std::thread slow_caller([&] {
    Client client;
    const auto start = std::chrono::steady_clock::now();
    slow = client.Post(Api("slow.php"), "");
    slow_took = std::chrono::steady_clock::now() - start;
    // Set last, so a true value means the slow reply has been received in full.
    slow_done = true;
  });

  // A delayed call is recorded when it arrives, not when it is answered, so this returns while the
  // delay is still running and the fast post falls inside it.
  ASSERT_TRUE(server_.WaitForCalls(1, 10s));
  const auto fast = client_.Post(Api("fast.php"), "");
  // Has to be read before the join, after which it would be false in every run.
  const bool fast_finished_first = !slow_done;
  slow_caller.join();

  EXPECT_EQ(fast.status, 200);
  EXPECT_TRUE(fast_finished_first) << "a delay on one script held up another connection";
  ASSERT_EQ(slow.code, CURLE_OK);
  EXPECT_EQ(slow.body, kNormal.body);
  // The caller's clock started before the request was sent, so the measured time includes the
  // whole delay.
  EXPECT_GE(slow_took, kDelay);
}

// What is posted, and what the server should have kept of it.
struct ReportCase {
  const char* name;
  std::string script_name;
  std::string error;
  std::string stored_name;
  std::string stored_error;
};

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string UrlEncoded(const std::string& text) {
  // The length is passed explicitly, so the text is not cut at a zero byte. The result belongs to
  // curl's allocator and goes back through curl_free once it is copied.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

// A report is kept in any case, cut to 256 bytes of script name and 16 KiB
// of error text, and always as valid UTF-8.
TEST_F(BackendTest, ErrorReportsAreStoredBoundedAndAsValidText) {
  // The UTF-8 form of U+FFFD, the replacement character that stands in for bytes that are not
  // valid text.
  const std::string kFffd = "\xEF\xBF\xBD";
  // The limits count bytes, but a cut falls between characters. The three-byte name repeated 100
  // times is 300 bytes; 85 of them make 255, and one more would make 258, past 256. A lone lead
  // byte turns into one replacement character, and the two stray bytes into one each.
  const ReportCase cases[] = {
      {"short", "get_city_data.php", "  ", "get_city_data.php", "  "},
      {"long error", "a.php", std::string(3 << 20, 'x'), "a.php", std::string(16384, 'x')},
      // 1 + 2 * 8191 bytes fit; the next two-byte character would not.
      {"error cut between characters", "a.php", "a" + Repeat("\xC3\xA9", 10000), "a.php",
       "a" + Repeat("\xC3\xA9", 8191)},
      {"long name", std::string(1000, 'n'), "e", std::string(256, 'n'), "e"},
      {"name cut between characters", Repeat("\xE2\x82\xAC", 100), "e", Repeat("\xE2\x82\xAC", 85),
       "e"},
      {"invalid bytes", "a\xC3", "ok\xFF\xFE end", "a" + kFffd, "ok" + kFffd + kFffd + " end"},
  };
  for (const auto& c : cases) {
    const auto answer =
        client_.Post(Api("error_reporting.php"),
                     "script_name=" + UrlEncoded(c.script_name) + "&error=" + UrlEncoded(c.error));
    EXPECT_EQ(answer.status, 200) << c.name;
  }
  const auto reports = server_.ErrorReports();
  // Stops before the loop, which pairs reports with cases by index and relies on them being kept
  // in order of arrival.
  ASSERT_EQ(reports.size(), std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].first, cases[i].stored_name) << cases[i].name;
    EXPECT_EQ(reports[i].second, cases[i].stored_error) << cases[i].name;
  }
}

// State in a data file outlives the server that wrote it.
class DataFileTest : public testing::Test {
 protected:
  // In WAL mode SQLite may leave two side files beside the database. Removing a file that is not
  // there is no error, so the order and the presence of the three do not matter.
  void TearDown() override {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::remove(path_.string() + suffix);
    }
  }

  backend::ServerOptions Options() const {
    backend::ServerOptions options = Unsigned();
    options.data_file = path_.string();
    return options;
  }

  // The process id keeps test programs that run at the same time out of each other's file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("trekvale-backend-test-" + std::to_string(getpid()) + ".db");
};

TEST_F(DataFileTest, StateSurvivesARestart) {
  {
    // The inner block ends this server's life, and with it its hold on the file, before the second
    // one opens the same path.
    backend::Server server(Options());
    // Capturing the server by reference works because the handler is stored in that server and not
    // called after it is gone.
    server.Handle("rename_city.php", [&server](const ScriptCall& call) {
      server.Db().Execute("UPDATE cities SET name = ? WHERE id = ?",
                          {call.Field("name").value(), std::stoll(call.Field("id").value())});
      return Reply::Json(backend::Envelope());
    });
    server.Start();
    Client client;
    // %C5%8D is the UTF-8 form of ō, so the restart also shows that text beyond ASCII comes back
    // from the file unchanged.
    ASSERT_EQ(client.Post(server.ApiUrl() + "rename_city.php", "id=2&name=Ky%C5%8Dto").status, 200);
  }

  // Has no rename handler; the new name can come from the file alone.
  backend::Server restarted(Options());
  restarted.Start();
  auto& db = restarted.Db();
  EXPECT_EQ(db.Query("SELECT name FROM cities WHERE id = ?", {2}).at(0)["name"], "Kyōto");
  // The seed is loaded once, when the file is new, not again on top.
  const auto seeded =
      nlohmann::json::parse(ReadFile(std::filesystem::path(TREKVALE_SEED_DIR) / "cities.json"));
  // Compared with the seed file itself, so the test follows when cities are added; a second load
  // on top would break the match.
  EXPECT_EQ(db.Query("SELECT COUNT(*) AS n FROM cities").at(0)["n"], seeded.size());
  EXPECT_EQ(db.Query("PRAGMA journal_mode").at(0)["journal_mode"], "wal");
}

}  // namespace

namespace {

// Resident memory of this process, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Leaves the signature check at its default, unlike Unsigned(); the 403 replies below depend on
// that.
backend::ServerOptions Recording() {
  backend::ServerOptions options;
  options.record_calls = true;
  return options;
}

// A stranger's posts that fail the signature are dropped at once: the record
// stays empty and memory where it was.
TEST(ServerRecordTest, UnsignedPostsLeaveNoRecordAndNoMemoryBehind) {
  constexpr int kPosts = 120;
  backend::Server server(Recording());
  server.Start();
  // "data=" takes the 5 bytes, so the body is exactly kMaxBodyBytes long and is refused for its
  // signature, not for its size.
  const std::string body = "data=" + std::string(backend::kMaxBodyBytes - 5, 'x');
  Client client;
  // One post goes ahead of the first measurement, so memory that the server and curl set up once
  // is not counted as growth.
  ASSERT_EQ(client.Post(server.ApiUrl() + "set_user_additional_info.php", body).status, 403);
  const std::size_t before = ResidentBytes();
  // Starts at 1 because the post above was the first of the 120.
  for (int i = 1; i < kPosts; ++i) {
    const auto answer = client.Post(server.ApiUrl() + "set_user_additional_info.php", body);
    ASSERT_EQ(answer.status, 403) << "post " << i;
  }
  const std::size_t after = ResidentBytes();

  EXPECT_TRUE(server.Received().empty());
  // Kept, the posts would be some 500 MB; a few bodies' worth of slack
  // covers the allocator, and under AddressSanitizer its quarantine of
  // freed blocks (256 MB) too.
  std::size_t slack = 64 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
  slack += 256 * 1024 * 1024;
#endif
  // A comparison with slack, as an allocator may hold on to freed memory; 120 kept bodies would
  // still be far beyond it.
  EXPECT_LT(after, before + slack) << "before " << before << ", after " << after;
}

TEST(ServerRecordTest, SecretValuesAreRedactedInTheRecord) {
  backend::ServerOptions options = Recording();
  // The posts below carry no signature and would otherwise be turned away without a record.
  options.require_signature = false;
  backend::Server server(options);
  server.Start();
  Client client;
  // Names and order of the fields stay as sent and just the secret values are replaced. Which
  // names are secret can depend on the script: "t" is hidden for the two token scripts and kept
  // for the app request.
  const struct {
    const char* script;
    const char* body;
    backend::Fields recorded;
  } cases[] = {
      {"login_email.php",
       "e=a%40b.c&p=hunter2&l=en",
       {{"e", "<redacted>"}, {"p", "<redacted>"}, {"l", "en"}}},
      {"login_facebook.php",
       "fb_id=42&id_token=n.abc&st=0123",
       {{"fb_id", "42"}, {"id_token", "<redacted>"}, {"st", "<redacted>"}}},
      {"save_firebase_token.php", "t=push-token", {{"t", "<redacted>"}}},
      {"unregister_firebase_token.php", "t=push-token", {{"t", "<redacted>"}}},
      // Elsewhere "t" is no secret: the recipients of an app request.
      {"sent_requests.php", "r=1&t=friend-1&a=5", {{"r", "1"}, {"t", "friend-1"}, {"a", "5"}}},
  };
  // The replies are not looked at, since the record is the same whether or not a script accepts
  // these values.
  for (const auto& c : cases) client.Post(server.ApiUrl() + c.script, c.body);
  const auto received = server.Received();
  // Guards the loop below, which matches records with cases by position.
  ASSERT_EQ(received.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(received[i].fields, cases[i].recorded) << cases[i].script;
}

TEST(ServerRecordTest, NothingIsRecordedUnlessAsked) {
  // record_calls is left alone here, so this pins its default to off.
  backend::ServerOptions options;
  options.require_signature = false;
  backend::Server server(options);
  server.Start();
  Client client;
  // The 200 shows that the call did reach a script, so the empty record is not just the result of
  // a failed post.
  EXPECT_EQ(client.Post(server.ApiUrl() + "get_locales.php", "l=en").status, 200);
  EXPECT_TRUE(server.Received().empty());
}

}  // namespace
