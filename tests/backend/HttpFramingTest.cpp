// How the backend answers requests a real HTTP client would not send: wrong
// methods, broken or conflicting lengths, bodies that end short or are too
// large. Sent over a bare socket so every byte is as the case says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RawSocket.h"
#include "backend/Server.h"

namespace {

using raw_socket::Connection;

const backend::Fields kFields = {{"l", "en"}};

struct FramingCase {
  const char* name;
  const char* method;
  std::string headers;  // after the Host line, each ending in CRLF
  std::string body;
  bool finish_sending;  // the client sends nothing more after the body
  int status;
  const char* allow;  // the Allow header expected, or null for none
  bool closes;        // the server ends the connection after the reply
};

void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class HttpFramingTest : public testing::TestWithParam<FramingCase> {
 protected:
  HttpFramingTest() { server_.Start(); }

  static std::string Request(const std::string& method, const std::string& headers,
                             const std::string& body) {
    return method + " " + raw_socket::SignedTarget("get_locales.php", kFields) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
  }

  backend::Server server_;
};

TEST_P(HttpFramingTest, IsAnsweredAsHttpSays) {
  const FramingCase& c = GetParam();
  Connection connection(server_.Port());
  ASSERT_TRUE(connection.connected());
  ASSERT_TRUE(connection.Send(Request(c.method, c.headers, c.body)));
  if (c.finish_sending) connection.FinishSending();

  const auto reply = connection.ReadReply(std::string(c.method) != "HEAD");
  ASSERT_TRUE(reply.has_value()) << "no reply";
  EXPECT_EQ(reply->status, c.status) << reply->body;
  EXPECT_EQ(reply->Header("allow"), c.allow ? c.allow : "");
  if (c.closes) {
    EXPECT_EQ(reply->Header("connection"), "close");
    EXPECT_TRUE(connection.ClosedByServer());
  } else {
    // The connection is still in step: the next request on it is read whole.
    ASSERT_TRUE(connection.Send(Request("POST", "Content-Length: 4\r\n", "l=en")));
    const auto next = connection.ReadReply();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->status, 200) << next->body;
  }
}

const std::string kPlainLength = "Content-Length: 4\r\n";

const FramingCase kFramingCases[] = {
    {"Post", "POST", kPlainLength, "l=en", false, 200, nullptr, false},
    {"Get", "GET", "", "", false, 405, "POST", false},
    {"Head", "HEAD", "", "", false, 405, "POST", false},
    {"Delete", "DELETE", "", "", false, 405, "POST", false},
    // Its body is never read, so the connection cannot go on.
    {"PutWithABody", "PUT", kPlainLength, "l=en", false, 405, "POST", true},
    {"LengthInWords", "POST", "Content-Length: four\r\n", "l=en", false, 400, nullptr, true},
    {"NegativeLength", "POST", "Content-Length: -4\r\n", "l=en", false, 400, nullptr, true},
    {"SignedLength", "POST", "Content-Length: +4\r\n", "l=en", false, 400, nullptr, true},
    {"LengthWithJunk", "POST", "Content-Length: 4x\r\n", "l=en", false, 400, nullptr, true},
    {"LengthList", "POST", "Content-Length: 4, 5\r\n", "l=en", false, 400, nullptr, true},
    {"ConflictingLengths", "POST", "Content-Length: 4\r\nContent-Length: 5\r\n", "l=en", false, 400,
     nullptr, true},
    // The same value twice frames the body one way only.
    {"RepeatedLength", "POST", "Content-Length: 4\r\nContent-Length: 4\r\n", "l=en", false, 200,
     nullptr, false},
    {"LeadingZerosInLength", "POST", "Content-Length: 004\r\n", "l=en", false, 200, nullptr, false},
    {"BodyEndsShort", "POST", "Content-Length: 40\r\n", "l=en", true, 400, nullptr, true},
    // Refused from its length alone, before any of it is read.
    {"BodyOverTheCap", "POST", "Content-Length: 5242880\r\n", "", false, 413, nullptr, true},
    {"LengthPastAnyNumber", "POST", "Content-Length: 99999999999999999999999\r\n", "", false, 413,
     nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Requests, HttpFramingTest, testing::ValuesIn(kFramingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The server holds a reply's head to send it with the body; an interim
// reply must still go out while the client waits for it to send its body.
TEST_F(HttpFramingTest, AnInterimReplyComesBeforeTheBodyIsSent) {
  Connection connection(server_.Port());
  ASSERT_TRUE(connection.Send(Request("POST", "Expect: 100-continue\r\n" + kPlainLength, "")));
  const auto interim = connection.ReadReply(false);
  ASSERT_TRUE(interim.has_value()) << "no interim reply";
  EXPECT_EQ(interim->status, 100);
  ASSERT_TRUE(connection.Send("l=en"));
  const auto reply = connection.ReadReply();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 200) << reply->body;
}

// A reply far larger than the socket takes at once arrives whole and in order.
TEST(HttpLargeReplyTest, ArrivesWhole) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("trekvale-large-reply-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string content(6 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  std::ofstream(dir / "large.bin", std::ios::binary) << content;

  backend::ServerOptions options;
  options.static_dir = dir;
  backend::Server server(options);
  server.Start();
  Connection connection(server.Port());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(connection.Send("GET /large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const auto reply = connection.ReadReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(reply->body == content) << "got " << reply->body.size() << " bytes";
  }
  server.Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
